#include "shell/pause_full_screen.h"

#include "shell/main_state.h"
#include "shell/table_view.h"
#include "shell/tool_bars.h"

#include "engine/end_game.h"
#include "engine/game_clock.h"
#include "store/settings.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

namespace vellamor::shell {

namespace {
// Pause stops the clock and keeps the time; the end of the pause goes on from it.
void pauseClock(Engine& e) {
    if (!e.flags.test(StateFlag::ClockRuns)) return;
    clockTick(e, Clock::now());
    e.flags.clear(StateFlag::ClockRuns);
}

void continueClock(Engine& e) {
    if (e.flags.test(StateFlag::ClockRuns)) return;
    resumeClock(e, e.elapsedSeconds, Clock::now());
}
} // namespace

PauseAndFullScreen::PauseAndFullScreen(TfrmMain& w, MainState& s) : QObject(&w), w_(w), s_(s), fullScreen_(&w) {
    // Esc leaves full screen as a shortcut of the window, not as a key of the
    // widget that has the keyboard: it works wherever the focus is.
    leave_ = new QAction(&w);
    leave_->setObjectName(QStringLiteral("actLeaveFullScreen"));
    leave_->setShortcut(QKeySequence(Qt::Key_Escape));
    leave_->setEnabled(false);
    w.addAction(leave_);
    connect(leave_, &QAction::triggered, this, [this] { setFullScreen(false); });
}

void PauseAndFullScreen::setPaused(bool on) {
    Engine& e = s_.engine;
    TableView* table = w_.table();
    QAction* command = w_.action("mnuPause");
    if (on == paused_) return;
    if (on && !e.flags.test(StateFlag::InProgress)) {
        command->setChecked(false);
        return;
    }
    paused_ = on;
    command->setChecked(on);
    s_.pileInfo->hidePanels();
    if (on) {
        pauseClock(e);
        // Only the background shows: pure green, faded, and the two pictures.
        const QSize size = table->size();
        pausedImage_ = QImage(size, QImage::Format_RGB32);
        render::paintFade(pausedImage_, render::platformColour(render::kDefaultGreen), size.height());
        QPainter p(&pausedImage_);
        const QImage* a = s_.icon("BMP_PAUSE_1");
        const QImage* b = s_.icon("BMP_PAUSE_2");
        if (a && b) {
            // Places in window coordinates, drawn in the table's.
            const int top = table->mapTo(&w_, QPoint(0, 0)).y();
            const int w = w_.width(), h = w_.height();
            const int x1 = std::max(5, (w - a->width()) / 2);
            const int y1 = std::max(100, (h - a->height() - b->height() - 45) / 2);
            const int x2 = std::max(5, (w - b->width()) / 2);
            p.drawImage(x1, y1 - top, *a);
            p.drawImage(x2, y1 + a->height() + 15 - top, *b);
        }
        p.end();
        table->clearDrag();
        table->setPausedImage(&pausedImage_);
        qApp->installEventFilter(this);
    } else {
        qApp->removeEventFilter(this);
        table->setPausedImage(nullptr);
        if (e.flags.test(StateFlag::InProgress) && !e.flags.test(StateFlag::Won)) continueClock(e);
        w_.redrawTable();
    }
    table->update();
    w_.showTime();
    w_.updateTimer();
}

void PauseAndFullScreen::refreshPause() {
    if (!paused_) return;
    setPaused(false);
    setPaused(true);
}

bool PauseAndFullScreen::eventFilter(QObject* watched, QEvent* ev) {
    if (paused_ && (ev->type() == QEvent::MouseButtonPress || ev->type() == QEvent::KeyPress)) {
        // While paused any click or key ends the pause and does nothing else.
        QTimer::singleShot(0, this, [this] { setPaused(false); });
        return true;
    }
    return QObject::eventFilter(watched, ev);
}

void PauseAndFullScreen::setFullScreen(bool on) {
    if (on == fullScreen()) return;
    w_.hide();
    w_.action("mnuFullScreen")->setChecked(on);
    leave_->setEnabled(on);
    w_.menuBar()->setVisible(!on);
    fullScreen_.setFullscreen(on);
    w_.toolBars().setFullScreen(on);
    w_.show();
    w_.raise();
    takeKeyboard();
    w_.layoutTable();
    w_.redrawTable();
    if (on)
        store::confirmOnce(s_.settingsPath(), s_.host,
                           "To turn off full-screen mode and switch to the regular view, press F11 or Esc.",
                           store::key::Full_Screen_Help.name, false);
    if (on) takeKeyboard(); // the advice box had it
}

void PauseAndFullScreen::takeKeyboard() {
    // Hiding the window told the widgets that no window is active, while the
    // window system still gives the keyboard to this window: no "focus
    // changed" comes to correct it, so no shortcut (F11, Esc) would work
    // until a click. The window takes the activation back (also from the
    // advice box), and the table the keyboard.
    w_.activateWindow();
    if (QGuiApplication::focusWindow() == w_.windowHandle() && QApplication::activeWindow() != &w_) {
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QApplication::setActiveWindow(&w_);
        QT_WARNING_POP
    }
    w_.table()->setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace vellamor::shell
