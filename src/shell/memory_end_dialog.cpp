#include "shell/memory_end_dialog.h"

#include "shell/main_window.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vellamor::shell {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

QLabel* label(QWidget* parent, const QString& text, const QString& name = {}, bool bold = false) {
    auto* l = new QLabel(text, parent);
    if (!name.isEmpty()) l->setObjectName(name);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// The round mark beside the total: green for a won game, red for a lost one.
QPixmap resultMark(bool won) {
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(won ? QColor(0, 170, 0) : QColor(210, 0, 0));
    p.drawEllipse(QRectF(1.5, 1.5, 17, 17));
    return pm;
}

} // namespace

TfrmMemoryEnd::TfrmMemoryEnd(QWidget* owner, const families::MemoryResult& r, bool canOpen, bool canRestart)
    : C_TAdvancedForm(owner) {
    setObjectName(QStringLiteral("frmMemoryEnd"));
    setWindowTitle(r.won ? QStringLiteral("Game Won") : QStringLiteral("Game Lost"));
    auto* top = new QVBoxLayout(this);

    auto* title = label(this, qs(r.title), QStringLiteral("lblTitle"), true);
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 4);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);
    top->addWidget(title);
    if (!r.subtitle.empty()) {
        auto* sub = label(this, qs(r.subtitle), QStringLiteral("lblSubtitle"));
        sub->setAlignment(Qt::AlignCenter);
        top->addWidget(sub);
    }

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    const auto right = [](QLabel* l) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    const QString x = QStringLiteral("x"), eq = QStringLiteral("=");
    grid->addWidget(label(this, QStringLiteral("Start score")), 0, 0);
    grid->addWidget(right(label(this, QString::number(r.start), QStringLiteral("lblStart"))), 0, 5);
    const struct {
        const char* name;
        const char* id;
        int count, value;
    } rows[] = {{"Matches", "Matches", r.matches, r.perMatch}, {"Misses", "Misses", r.misses, r.perMiss}};
    int row = 1;
    for (const auto& line : rows) {
        grid->addWidget(label(this, QString::fromLatin1(line.name)), row, 0);
        grid->addWidget(right(label(this, QString::number(line.count), QStringLiteral("lbl%1").arg(line.id))), row, 1);
        grid->addWidget(label(this, x), row, 2);
        grid->addWidget(right(label(this, QString::number(line.value), QStringLiteral("lblPer%1").arg(line.id))), row,
                        3);
        grid->addWidget(label(this, eq), row, 4);
        grid->addWidget(right(label(this, QString::number(static_cast<long long>(line.count) * line.value),
                                    QStringLiteral("lbl%1Points").arg(line.id))),
                        row, 5);
        ++row;
    }
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    grid->addWidget(rule, row++, 0, 1, 7);
    grid->addWidget(label(this, QStringLiteral("Total"), {}, true), row, 0);
    grid->addWidget(right(label(this, QString::number(r.total), QStringLiteral("lblTotal"), true)), row, 5);
    auto* mark = label(this, {}, r.won ? QStringLiteral("imgWon") : QStringLiteral("imgLost"));
    mark->setPixmap(resultMark(r.won));
    grid->addWidget(mark, row, 6);
    ++row;
    auto* target = label(this, qs(r.target), QStringLiteral("lblTarget"));
    target->setAlignment(Qt::AlignCenter);
    grid->addWidget(target, row, 0, 1, 7);
    top->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    const struct {
        const char* text;
        const char* name;
        int result;
        bool enabled;
    } keys[] = {{"OK", "btnOK", QDialog::Accepted, true},
                {"New...", "btnNew", NewGame, true},
                {" Open...", "btnOpen", OpenGame, canOpen},
                {"Restart...", "btnRestart", RestartGame, canRestart}};
    for (const auto& k : keys) {
        auto* b = new QPushButton(QString::fromLatin1(k.text), this);
        b->setObjectName(QString::fromLatin1(k.name));
        b->setEnabled(k.enabled);
        if (k.result == QDialog::Accepted) b->setDefault(true);
        const int result = k.result;
        connect(b, &QPushButton::clicked, this, [this, result] { done(result); });
        buttons->addWidget(b);
    }
    top->addLayout(buttons);
    setFixedSize(sizeHint());
}

QString TfrmMemoryEnd::shown(const QString& name) const {
    const auto* l = findChild<QLabel*>(name);
    return l ? l->text() : QString();
}

void showMemoryResult(TfrmMain& w, bool won) {
    // A game the player leaves (a new game, Quit game) ends without the page.
    if (!won && !families::memoryGameOver(w.engine())) return;
    const auto result = families::memoryResult(w.engine(), won);
    if (!result) return;
    QAction* open = w.action("mnuOpen");
    QAction* restart = w.action("mnuRestart");
    const int choice = openDialog<TfrmMemoryEnd>(&w, *result, open && open->isEnabled(),
                                                 restart && restart->isEnabled());
    const char* command = choice == TfrmMemoryEnd::NewGame       ? "mnuNew"
                          : choice == TfrmMemoryEnd::OpenGame    ? "mnuOpen"
                          : choice == TfrmMemoryEnd::RestartGame ? "mnuRestart"
                                                                 : nullptr;
    if (!command) return;
    // The game in play ends first; the command runs once that is over.
    QTimer::singleShot(0, &w, [window = &w, command] {
        if (QAction* a = window->action(command); a && a->isEnabled()) a->trigger();
    });
}

} // namespace vellamor::shell
