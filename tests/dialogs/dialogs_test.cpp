// The tip of the day turns its pages round and keeps the last one seen and the
// start-up choice in the settings; the hold-and-exit dialog reports the button
// chosen; the about box names the program.
#include "shell/about_box.h"
#include "shell/hold_and_exit.h"
#include "shell/tips.h"
#include "store/settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace vellamor::shell {
namespace {

// With VELLAMOR_DIALOG_SHOTS set, the dialog's picture goes to that folder.
void shot(QWidget& w, const char* name) {
    const char* folder = std::getenv("VELLAMOR_DIALOG_SHOTS");
    if (!folder) return;
    w.show();
    QApplication::processEvents();
    w.grab().save(QString::fromUtf8(folder) + QLatin1Char('/') + QLatin1String(name) + ".png");
    w.hide();
}

TEST(Tips, PagesGoRoundFromTheOneAfterTheLastSeen) {
    ASSERT_EQ(tipTexts().size(), 28);
    struct Case {
        int lastSeen, shown;
    } cases[] = {{0, 1}, {3, 4}, {26, 27}, {27, 0}, {-5, 0}, {400, 0}};
    for (const Case& c : cases) {
        TfrmTips tips(nullptr, c.lastSeen, true);
        EXPECT_EQ(tips.page(), c.shown) << c.lastSeen;
    }
    TfrmTips tips(nullptr, 26, false);
    EXPECT_FALSE(tips.showAtStartup());
    tips.btnNext()->click();
    EXPECT_EQ(tips.page(), 0);
    tips.btnPrevious()->click();
    EXPECT_EQ(tips.page(), 27);
    shot(tips, "tips");
}

TEST(Tips, ClosingWritesThePageAndTheStartUpChoice) {
    const auto dir = std::filesystem::temp_directory_path() / "vellamor-tips-test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "Cfg.dat").string();
    std::filesystem::remove(path);
    {
        store::Settings cfg(path, nullptr);
        cfg.setInteger(store::key::Tips_Num, 27);
        cfg.setFlag(store::key::Tips_StartUp, true);
        cfg.commit();
    }
    QTimer::singleShot(50, [] {
        auto* tips = qobject_cast<TfrmTips*>(QApplication::activeModalWidget());
        ASSERT_NE(tips, nullptr);
        EXPECT_EQ(tips->page(), 0); // after the last page comes the first
        tips->btnNext()->click();
        tips->chkStartUp()->setChecked(false);
        tips->accept();
    });
    {
        store::Settings cfg(path, nullptr);
        showTipOfTheDay(nullptr, cfg);
    }
    store::Settings after(path, nullptr);
    EXPECT_EQ(after.integer(store::key::Tips_Num), 1);
    EXPECT_FALSE(after.flag(store::key::Tips_StartUp));
    std::filesystem::remove_all(dir);
}

TEST(HoldAndExit, ReportsTheButtonChosen) {
    using Choice = TfrmHoldAndExit::Choice;
    const auto choose = [](auto button) {
        TfrmHoldAndExit form(nullptr);
        (form.*button)()->click();
        return std::pair(form.choice(), form.result());
    };
    EXPECT_EQ(choose(&TfrmHoldAndExit::btnHold), std::pair(Choice::Hold, int(QDialog::Accepted)));
    EXPECT_EQ(choose(&TfrmHoldAndExit::btnExit),
              std::pair(Choice::ExitAndPostLoss, int(QDialog::Accepted)));
    EXPECT_EQ(choose(&TfrmHoldAndExit::btnCancel),
              std::pair(Choice::Cancel, int(QDialog::Rejected)));
    TfrmHoldAndExit form(nullptr);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Vellamor 2003"));
    shot(form, "hold_and_exit");
}

TEST(About, NamesTheProgramAndItsVersion) {
    TfrmAbout about(nullptr);
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Vellamor 2003"));
    shot(about, "about");
}

} // namespace
} // namespace vellamor::shell
