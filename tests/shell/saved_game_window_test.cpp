// The saved-game commands of the window: their enabled states, a bookmark that
// the end of the game removes, hold and exit, and the held game that the next
// start puts on the table once.
#include "program_fixture.h"
#include "shell/hold_and_exit.h"
#include "store/file_util.h"
#include "store/game_files.h"

#include <QAction>
#include <QPushButton>
#include <gtest/gtest.h>

namespace vellamor::shell {
namespace {

using namespace testing;

TEST(SavedGameWindow, CommandsFollowTheGameAndTheBookmark) {
    ProgramFixture fx;
    fx.writeSettings("[Preference]\r\nGame=0\r\n");
    auto w = fx.start();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->startGame(0, 31337));
    for (const char* name : {"mnuSave", "mnuHoldAndExit", "mnuRestart", "mnuInsertBookmark",
                             "mnuAbout", "mnuTipOfTheDay"})
        EXPECT_TRUE(w->action(name)->isEnabled()) << name;
    EXPECT_FALSE(w->action("mnuGoToBookmark")->isEnabled());

    EXPECT_EQ(answerBox([&] { w->action("mnuInsertBookmark")->trigger(); }, pressOk),
              QStringLiteral("Insert bookmark?"));
    const auto bookmark = store::bookmarkPath(w->engine());
    ASSERT_TRUE(bookmark);
    EXPECT_TRUE(store::fileExists(*bookmark));
    EXPECT_TRUE(w->action("mnuGoToBookmark")->isEnabled());

    // The game ends: the bookmark goes, and its command with it.
    answerBox([&] { w->action("mnuQuitGame")->trigger(); }, pressOk);
    EXPECT_FALSE(w->action("mnuGoToBookmark")->isEnabled());
    EXPECT_FALSE(store::fileExists(*bookmark));
    EXPECT_FALSE(w->action("mnuSave")->isEnabled());
}

void choose(QWidget* box, TfrmHoldAndExit::Choice choice) {
    auto* form = qobject_cast<TfrmHoldAndExit*>(box);
    ASSERT_NE(form, nullptr);
    (choice == TfrmHoldAndExit::Choice::Hold ? form->btnHold() : form->btnCancel())->click();
}

TEST(SavedGameWindow, HeldGameComesBackOnceAtTheNextStart) {
    ProgramFixture fx;
    fx.writeSettings("[Preference]\r\nGame=0\r\nConfirmSaveAndExit=Y\r\n");
    const std::string held = fx.dataFolder() + "Stat_e01.dat";
    {
        auto w = fx.start();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->startGame(0, 4242));
        bool closed = true;
        answerBox([&] { closed = w->close(); },
                  [](QWidget* b) { choose(b, TfrmHoldAndExit::Choice::Cancel); });
        EXPECT_FALSE(closed);
        EXPECT_FALSE(store::fileExists(held));
        answerBox([&] { closed = w->close(); },
                  [](QWidget* b) { choose(b, TfrmHoldAndExit::Choice::Hold); });
        EXPECT_TRUE(closed);
        EXPECT_TRUE(store::fileExists(held));
    }
    fx.writeSettings("[Preference]\r\nGame=0\r\n");
    {
        auto w = fx.start();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->engine().state.read(field::GameNumber), "0000000004242");
        EXPECT_FALSE(store::fileExists(held));
    }
    auto w = fx.start();
    ASSERT_NE(w, nullptr);
    EXPECT_NE(w->engine().state.read(field::GameNumber), "0000000004242");
}

} // namespace
} // namespace vellamor::shell
