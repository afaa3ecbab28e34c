#include "shell/hold_and_exit.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace vellamor::shell {

TfrmHoldAndExit::TfrmHoldAndExit(QWidget* owner) : C_TAdvancedForm(owner) {
    setObjectName(QStringLiteral("frmHoldAndExit"));
    setWindowTitle(replacePlaceholders(QStringLiteral("[Program]")));
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    top->addWidget(icon);
    auto* texts = new QVBoxLayout;
    auto* unfinished = new QLabel(QStringLiteral("The current game is unfinished."), this);
    QFont bold = unfinished->font();
    bold.setBold(true);
    unfinished->setFont(bold);
    texts->addWidget(unfinished);
    texts->addWidget(new QLabel(
        QStringLiteral("Do you want to exit or \"hold\" this game to play it later?"), this));
    texts->addSpacing(8);
    auto* note = new QLabel(QStringLiteral("Note"), this);
    note->setFont(bold);
    texts->addWidget(note);
    auto* noteText = new QLabel(
        QStringLiteral(
            "If you \"hold\" the current game you can exit without affecting statistics."),
        this);
    noteText->setWordWrap(true);
    texts->addWidget(noteText);
    top->addLayout(texts, 1);
    layout->addLayout(top);
    layout->addSpacing(8);

    auto* buttons = new QHBoxLayout;
    btnExit_ = new QPushButton(QStringLiteral("&Exit and post a loss"), this);
    btnHold_ = new QPushButton(QStringLiteral(" &Hold the game and exit"), this);
    btnCancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    auto* btnHelp = new QPushButton(QStringLiteral("&?"), this);
    btnHelp->setFixedWidth(btnHelp->fontMetrics().horizontalAdvance(QStringLiteral("  ?  ")) + 16);
    btnHold_->setDefault(true);
    buttons->addWidget(btnExit_);
    buttons->addWidget(btnHold_);
    buttons->addWidget(btnCancel_);
    buttons->addWidget(btnHelp);
    layout->addLayout(buttons);

    connect(btnExit_, &QPushButton::clicked, this, [this] {
        choice_ = Choice::ExitAndPostLoss;
        accept();
    });
    connect(btnHold_, &QPushButton::clicked, this, [this] {
        choice_ = Choice::Hold;
        hide();
        accept();
    });
    connect(btnCancel_, &QPushButton::clicked, this, [this] {
        choice_ = Choice::Cancel;
        reject();
    });
    connect(btnHelp, &QPushButton::clicked, this, [this] {
        if (onHelp) onHelp();
    });
    setFixedSize(sizeHint());
}

} // namespace vellamor::shell
