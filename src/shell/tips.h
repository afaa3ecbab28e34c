// TfrmTips: the tip of the day. A note book of 28 pages, one tip each, with
// "Show tips at startup" and the buttons to turn the pages. Each opening shows
// the tip after the one seen last (Tips_Num); the check box is Tips_StartUp.
#pragma once

#include "shell/advanced_form.h"

#include <QStringList>

class QCheckBox;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace vellamor::store {
class Settings;
}

namespace vellamor::shell {

// The 28 tips, in page order.
const QStringList& tipTexts();

class TfrmTips : public C_TAdvancedForm {
    Q_OBJECT
public:
    // `lastSeen` is Tips_Num: the page shown is the one after it, the first
    // page after the last or for any value out of range.
    TfrmTips(QWidget* owner, int lastSeen, bool showAtStartup);

    int page() const;
    bool showAtStartup() const;
    void nextTip();
    void previousTip();

    QPushButton* btnPrevious() const { return btnPrevious_; }
    QPushButton* btnNext() const { return btnNext_; }
    QCheckBox* chkStartUp() const { return chkStartUp_; }

private:
    QStackedWidget* nbkTips_ = nullptr;
    QLabel* lblPage_ = nullptr;
    QCheckBox* chkStartUp_ = nullptr;
    QPushButton* btnPrevious_ = nullptr;
    QPushButton* btnNext_ = nullptr;
    void showPage(int page);
};

// Shows the dialog modally from the settings and writes back Tips_Num and
// Tips_StartUp when it closes.
void showTipOfTheDay(QWidget* owner, store::Settings& settings);

} // namespace vellamor::shell
