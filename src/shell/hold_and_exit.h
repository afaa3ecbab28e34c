// TfrmHoldAndExit: asked by the close query while a game is unfinished. The
// player exits and the game is posted as lost, holds the game for the next
// start (nothing is counted), or stays.
#pragma once

#include "shell/advanced_form.h"

#include <functional>

class QPushButton;

namespace vellamor::shell {

class TfrmHoldAndExit : public C_TAdvancedForm {
    Q_OBJECT
public:
    enum class Choice { Cancel, ExitAndPostLoss, Hold };

    explicit TfrmHoldAndExit(QWidget* owner);

    Choice choice() const { return choice_; }
    // "&?": the help topic of the dialog.
    std::function<void()> onHelp;

    QPushButton* btnExit() const { return btnExit_; }
    QPushButton* btnHold() const { return btnHold_; }
    QPushButton* btnCancel() const { return btnCancel_; }

private:
    Choice choice_ = Choice::Cancel;
    QPushButton* btnExit_ = nullptr;
    QPushButton* btnHold_ = nullptr;
    QPushButton* btnCancel_ = nullptr;
};

} // namespace vellamor::shell
