#include "shell/tips.h"

#include "store/settings.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace vellamor::shell {

const QStringList& tipTexts() {
    static const QStringList tips = {
        QStringLiteral(
            "Ctrl+F2 deals the current game again from its first card, with the same game number."),
        QStringLiteral("Every move can be taken back: Ctrl+Z undoes the last one, and pressing it "
                       "again goes further back."),
        QStringLiteral("Changed your mind after an undo? Ctrl+Y plays the move again."),
        QStringLiteral("F2 starts a new game of the same kind with a fresh game number."),
        QStringLiteral("The same game number always deals the same cards. Press F3 to play a "
                       "number a friend gave you."),
        QStringLiteral("F4 opens your statistics: games won and lost, streaks and percentages for "
                       "every game you have played."),
        QStringLiteral("F9 shows the best scores and the fastest wins of the current game."),
        QStringLiteral("F8 opens the card counter, which shows which cards are still hidden."),
        QStringLiteral(
            "Double-click a face-up card and it goes to the first pile that will take it."),
        QStringLiteral("A right click on a card sends it to a foundation when one accepts it."),
        QStringLiteral(
            "Turn on Autoplay and every card that can go up to a foundation goes there by itself."),
        QStringLiteral("Stuck? Press M and the program shows a move you can make. Press it again "
                       "for another one."),
        QStringLiteral(
            "Game Demo lets the program play the current game while you watch how it is done."),
        QStringLiteral("F1 shows the rules of the game on the table."),
        QStringLiteral("Point at a pile and the status bar tells you what it is, how many cards it "
                       "holds and how it is built."),
        QStringLiteral(
            "Shift+Ctrl+F12 saves the game in a file, so that you can finish it another day."),
        QStringLiteral("Before a risky move, insert a bookmark. Go to bookmark brings the game "
                       "back to that moment."),
        QStringLiteral("When you exit during a game you can hold it: it is on the table again the "
                       "next time you start, and your statistics are not touched."),
        QStringLiteral(
            "Ctrl+P pauses the game and its clock; the table is hidden until you go on."),
        QStringLiteral("Ctrl+Q gives up the current game. It counts as lost."),
        QStringLiteral("Ctrl+U opens Customize, where you choose the cards, their backs, the table "
                       "and the sounds."),
        QStringLiteral(
            "The card size follows the window. Make the window larger to get larger cards."),
        QStringLiteral(
            "F11 switches full screen on and off and gives the cards all the room there is."),
        QStringLiteral("Several people play on this computer? Give each one a player name and "
                       "everyone keeps their own statistics."),
        QStringLiteral("Tool-bar buttons tell you what they do when the pointer rests on them."),
        QStringLiteral(
            "The time and the score in the status bar can be hidden with a right click on them."),
        QStringLiteral("The Open dialog lists every game by kind; a game you like can go into your "
                       "favourite games."),
        QStringLiteral("Untick \"Show tips at startup\" below and these tips will only come when "
                       "you ask for them in the Help menu."),
    };
    return tips;
}

TfrmTips::TfrmTips(QWidget* owner, int lastSeen, bool showAtStartup) : C_TAdvancedForm(owner) {
    setWindowTitle(QStringLiteral("Tip of the Day"));
    setObjectName(QStringLiteral("frmTips"));
    auto* layout = new QVBoxLayout(this);

    auto* heading = new QLabel(QStringLiteral("Did you know..."), this);
    QFont big = heading->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    heading->setFont(big);
    layout->addWidget(heading);

    nbkTips_ = new QStackedWidget(this);
    nbkTips_->setObjectName(QStringLiteral("nbkTips"));
    nbkTips_->setFrameShape(QFrame::StyledPanel);
    for (const QString& tip : tipTexts()) {
        auto* label = new QLabel(tip, nbkTips_);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setMargin(12);
        nbkTips_->addWidget(label);
    }
    nbkTips_->setMinimumSize(380, 110);
    layout->addWidget(nbkTips_, 1);
    lblPage_ = new QLabel(this);
    lblPage_->setAlignment(Qt::AlignRight);
    layout->addWidget(lblPage_);

    auto* bottom = new QHBoxLayout;
    chkStartUp_ = new QCheckBox(QStringLiteral("Show tips at startup"), this);
    chkStartUp_->setObjectName(QStringLiteral("chkStartUp"));
    chkStartUp_->setChecked(showAtStartup);
    bottom->addWidget(chkStartUp_);
    bottom->addStretch(1);
    btnPrevious_ = new QPushButton(QStringLiteral("&Previous Tip"), this);
    btnNext_ = new QPushButton(QStringLiteral("&Next Tip"), this);
    auto* btnClose = new QPushButton(QStringLiteral("&Close"), this);
    btnClose->setDefault(true);
    bottom->addWidget(btnPrevious_);
    bottom->addWidget(btnNext_);
    bottom->addWidget(btnClose);
    layout->addLayout(bottom);
    connect(btnPrevious_, &QPushButton::clicked, this, &TfrmTips::previousTip);
    connect(btnNext_, &QPushButton::clicked, this, &TfrmTips::nextTip);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);

    const int count = static_cast<int>(tipTexts().size());
    showPage(lastSeen >= 0 && lastSeen + 1 < count ? lastSeen + 1 : 0);
}

int TfrmTips::page() const {
    return nbkTips_->currentIndex();
}
bool TfrmTips::showAtStartup() const {
    return chkStartUp_->isChecked();
}

void TfrmTips::showPage(int page) {
    nbkTips_->setCurrentIndex(page);
    lblPage_->setText(QStringLiteral("%1 / %2").arg(page + 1).arg(nbkTips_->count()));
}

void TfrmTips::nextTip() {
    showPage((page() + 1) % nbkTips_->count());
}
void TfrmTips::previousTip() {
    showPage((page() + nbkTips_->count() - 1) % nbkTips_->count());
}

void showTipOfTheDay(QWidget* owner, store::Settings& settings) {
    auto form =
        createDialog<TfrmTips>(owner, static_cast<int>(settings.integer(store::key::Tips_Num)),
                               settings.flag(store::key::Tips_StartUp));
    form->exec();
    settings.setInteger(store::key::Tips_Num, form->page());
    settings.setFlag(store::key::Tips_StartUp, form->showAtStartup());
    settings.commit();
}

} // namespace vellamor::shell
