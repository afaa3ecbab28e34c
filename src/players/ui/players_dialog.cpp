#include "players/ui/players_dialog.h"

#include "players/multi_player.h"
#include "players/ui/players_window.h"
#include "stats/stats_store.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vellamor::players {

namespace {
QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The statistics dialogs' ui for the deletion: nothing to ask there.
class QuietStatsUi final : public stats::StatsUi {
public:
    void integrityFailure(std::string_view) override {}
    void newHiScore(stats::HiScoreKind, int, int, std::string_view) override {}
    bool confirmOverallChange(std::string_view, long long, long long) override { return false; }
};
} // namespace

TfrmPlayers::TfrmPlayers(QWidget* owner, PlayersWindow& window)
    : QDialog(owner), window_(window) {
    setObjectName(QStringLiteral("frmPlayers"));
    setWindowTitle(QStringLiteral("Players"));
    {
        store::Settings cfg(window_.folder(), &window_.host());
        list_ = PlayerList::read(cfg);
        current_ = currentPlayer(cfg);
    }
    auto* grid = new QGridLayout(this);
    lstPlayers_ = new QListWidget(this);
    lstPlayers_->setObjectName(QStringLiteral("lstPlayers"));
    lstPlayers_->setMinimumSize(220, 260);
    grid->addWidget(lstPlayers_, 0, 0, 6, 1);
    struct Button {
        const char* name;
        const char* caption;
        void (TfrmPlayers::*run)();
    } buttons[] = {{"btnSelect", "&Select", &TfrmPlayers::selectClick},
                   {"btnAdd", "&Add...", &TfrmPlayers::addClick},
                   {"btnRename", "&Rename...", &TfrmPlayers::renameClick},
                   {"btnDelete", "&Delete", &TfrmPlayers::deleteClick}};
    int row = 0;
    for (const Button& b : buttons) {
        auto* btn = new QPushButton(QString::fromLatin1(b.caption), this);
        btn->setObjectName(QString::fromLatin1(b.name));
        connect(btn, &QPushButton::clicked, this, [this, run = b.run] { (this->*run)(); });
        grid->addWidget(btn, row++, 1);
    }
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    grid->addWidget(close, 5, 1, Qt::AlignBottom);
    auto* working = new QHBoxLayout;
    lblWorking_ = new QLabel(qs(msg::kWorking), this);
    lblCounter_ = new QLabel(this);
    lblCounter_->setObjectName(QStringLiteral("lblCounter"));
    working->addWidget(lblWorking_);
    working->addWidget(lblCounter_);
    working->addStretch();
    grid->addLayout(working, 6, 0, 1, 2);
    lblWorking_->hide();
    lblCounter_->hide();
    connect(lstPlayers_, &QListWidget::itemDoubleClicked, this, [this] { selectClick(); });
    fill(current_);
}

void TfrmPlayers::fill(std::string_view select) {
    lstPlayers_->clear();
    for (const std::string& n : list_.names()) lstPlayers_->addItem(qs(n));
    if (const std::optional<std::size_t> i = list_.indexOf(select))
        lstPlayers_->setCurrentRow(static_cast<int>(*i));
}

std::string TfrmPlayers::selected() const {
    const QListWidgetItem* item = lstPlayers_->currentItem();
    return item ? item->text().toStdString() : std::string();
}

void TfrmPlayers::saveList() {
    store::Settings cfg(window_.folder(), &window_.host());
    list_.write(cfg);
    cfg.setText(store::key::UserDefault, current_);
    cfg.commit();
}

std::optional<std::string> TfrmPlayers::askName(
    std::string_view caption, std::string_view initial,
    const std::function<std::string(const std::string&)>& check) {
    std::string text(initial);
    for (;;) {
        if (!nextNames_.empty()) {
            text = nextNames_.front();
            nextNames_.erase(nextNames_.begin());
        } else {
            bool ok = false;
            const QString got = QInputDialog::getText(this, qs(caption), QStringLiteral("Name:"),
                                                      QLineEdit::Normal, qs(text), &ok);
            if (!ok) return std::nullopt;
            text = got.toStdString();
        }
        const std::string problem = check(text);
        if (problem.empty()) return trimmed(text);
        window_.message(this, problem);
    }
}

void TfrmPlayers::selectClick() {
    const std::string name = selected();
    if (name.empty()) {
        window_.message(this, msg::kSelectAPlayer);
        return;
    }
    if (const std::optional<std::string> bad = list_.firstForbidden()) {
        window_.message(this, std::string(msg::kForbiddenCharacters) + "\n" +
                                  std::string(msg::kPleaseRename) + *bad);
        fill(*bad);
        renameClick();
        return;
    }
    const bool changed = name != current_;
    if (changed && !window_.leaveGame(msg::startNewGameFor(name))) return;
    current_ = name;
    saveList();
    window_.currentPlayerSet(name);
    accept();
    if (changed) window_.playerChanged();
}

void TfrmPlayers::addClick() {
    const std::optional<std::string> name = askName(
        msg::kAddCaption, "", [this](const std::string& n) { return list_.addProblem(n); });
    if (!name) return;
    list_.add(*name);
    saveList();
    fill(*name);
}

bool TfrmPlayers::renameTo(const std::string& from, const std::string& to) {
    lblWorking_->show();
    lblCounter_->show();
    const bool ok = renameInFiles(window_.folder(), window_.host(), from, to, [this](long n) {
        lblCounter_->setText(QString::number(n));
        lblCounter_->repaint();
    });
    lblWorking_->hide();
    lblCounter_->hide();
    return ok;
}

void TfrmPlayers::renameClick() {
    const std::string from = selected();
    if (from.empty()) {
        window_.message(this, msg::kSelectAPlayer);
        return;
    }
    const std::optional<std::string> to =
        askName(msg::kEditCaption, from,
                [this, &from](const std::string& n) { return list_.renameProblem(from, n); });
    if (!to) return;
    // The files first, the list last: a rename cut short is finished by
    // renaming the same player again.
    if (!renameTo(from, *to)) return; // the failure was shown; the list keeps the old name
    list_.rename(from, *to);
    const bool wasCurrent = from == current_;
    if (wasCurrent) current_ = *to;
    {
        store::Settings cfg(window_.folder(), &window_.host());
        renameInPlaces(cfg, from, *to);
        cfg.commit();
    }
    saveList();
    if (wasCurrent) window_.currentPlayerSet(*to);
    fill(*to);
    window_.message(this, msg::kRenamed);
}

void TfrmPlayers::deleteClick() {
    const std::string name = selected();
    if (name.empty()) {
        window_.message(this, msg::kSelectAPlayer);
        return;
    }
    if (const std::string problem = deleteProblem(name, current_); !problem.empty()) {
        window_.message(this, problem);
        return;
    }
    if (!window_.confirm(this, msg::kConfirmDelete)) return;
    QuietStatsUi ui;
    stats::StatsStore stats(window_.folder(), window_.host(), ui);
    deletePlayer(list_, name, stats);
    saveList();
    fill(current_);
}

} // namespace vellamor::players
