#include "players/ui/multi_players_dialog.h"

#include "players/players.h"
#include "players/ui/players_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vellamor::players {

namespace {
QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
} // namespace

TfrmMultiPlayers::TfrmMultiPlayers(QWidget* owner, PlayersWindow& window)
    : QDialog(owner), window_(window) {
    setObjectName(QStringLiteral("frmMultiPlayers"));
    setWindowTitle(QStringLiteral("Multi-Players Mode"));
    auto* column = new QVBoxLayout(this);
    auto* count = new QGroupBox(QStringLiteral("Number of Players "), this);
    auto* countRow = new QHBoxLayout(count);
    rbTwo_ = new QRadioButton(QStringLiteral("Two Players"), count);
    rbThree_ = new QRadioButton(QStringLiteral("Three Players"), count);
    countRow->addWidget(rbTwo_);
    countRow->addWidget(rbThree_);
    column->addWidget(count);

    auto* form = new QFormLayout;
    PlayerList list;
    MultiPlayerChoice c;
    {
        store::Settings cfg(window_.folder(), &window_.host());
        list = PlayerList::read(cfg);
        c = readChoice(cfg);
    }
    for (std::size_t i = 0; i < cbPlayers_.size(); ++i) {
        auto* box = new QComboBox(this);
        box->setObjectName(QStringLiteral("cbPlayer%1").arg(i + 1));
        box->addItem(QString());
        for (const std::string& n : list.names()) box->addItem(qs(n));
        box->setMinimumWidth(200);
        cbPlayers_[i] = box;
        form->addRow(QStringLiteral("Player %1:").arg(i + 1), box);
    }
    column->addLayout(form);
    cbSameNumber_ = new QCheckBox(QStringLiteral("Play the same Game Number"), this);
    column->addWidget(cbSameNumber_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* play = new QPushButton(QStringLiteral("&Play"), this);
    play->setObjectName(QStringLiteral("btnPlay"));
    play->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addWidget(play);
    buttons->addWidget(cancel);
    column->addLayout(buttons);
    connect(play, &QPushButton::clicked, this, &TfrmMultiPlayers::playClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(rbThree_, &QRadioButton::toggled, this, &TfrmMultiPlayers::countChanged);
    setChoice(c);
}

void TfrmMultiPlayers::setChoice(const MultiPlayerChoice& c) {
    (c.count == 3 ? rbThree_ : rbTwo_)->setChecked(true);
    for (std::size_t i = 0; i < cbPlayers_.size(); ++i) {
        const int at = cbPlayers_[i]->findText(qs(c.players[i]), Qt::MatchExactly);
        cbPlayers_[i]->setCurrentIndex(at < 0 ? 0 : at);
    }
    cbSameNumber_->setChecked(c.sameNumber);
    countChanged();
}

void TfrmMultiPlayers::countChanged() {
    cbPlayers_[2]->setEnabled(rbThree_->isChecked());
}

MultiPlayerChoice TfrmMultiPlayers::choice() const {
    MultiPlayerChoice c;
    c.count = rbThree_->isChecked() ? 3 : 2;
    for (std::size_t i = 0; i < cbPlayers_.size(); ++i)
        c.players[i] = cbPlayers_[i]->currentText().toStdString();
    if (c.count == 2) c.players[2].clear();
    c.sameNumber = cbSameNumber_->isChecked();
    return c;
}

void TfrmMultiPlayers::playClick() {
    const MultiPlayerChoice c = choice();
    if (const std::string problem = choiceProblem(c); !problem.empty()) {
        window_.message(this, problem);
        return;
    }
    store::Settings cfg(window_.folder(), &window_.host());
    startMultiPlayer(cfg, c);
    cfg.commit();
    accept();
}

} // namespace vellamor::players
