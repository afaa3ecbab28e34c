// Pause and full screen of the main window. Pause stops the game clock and
// shows only the green background with the two pause pictures until the next
// click or key; full screen takes the menu bar and the frame away and keeps
// F11 and Esc working whichever child has the keyboard.
#pragma once

#include "controls/full_screen.h"

#include <QImage>
#include <QObject>

class QAction;

namespace vellamor::shell {

class TfrmMain;
struct MainState;

class PauseAndFullScreen : public QObject {
public:
    PauseAndFullScreen(TfrmMain& w, MainState& s);

    bool paused() const { return paused_; }
    void setPaused(bool on);
    // The table changed size while paused: the pictures are placed anew.
    void refreshPause();

    bool fullScreen() const { return fullScreen_.fullscreen(); }
    void setFullScreen(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* ev) override;

private:
    // The window active for its widgets and the keyboard on the table.
    void takeKeyboard();

    TfrmMain& w_;
    MainState& s_;
    bool paused_ = false;
    QImage pausedImage_;
    controls::C_TFullScreen fullScreen_;
    QAction* leave_ = nullptr; // Esc while in full screen
};

} // namespace vellamor::shell
