// The players on the main window: the commands, and the multi-player mode's
// turns, game numbers and totals through real new games.
#include "program_fixture.h"

#include "engine/engine.h"
#include "store/settings.h"

#include <gtest/gtest.h>

#include <QAction>

using namespace vellamor;
using vellamor::shell::testing::answerBox;
using vellamor::shell::testing::normalWindow;
using vellamor::shell::testing::pressOk;
using vellamor::shell::testing::ProgramFixture;

TEST(PlayersWindow, MultiPlayerTurnsNumbersAndTotals) {
    ProgramFixture fx;
    fx.writeSettings(normalWindow(900, 700, "ConfirmQuitGame=N\r\n") +
                     "[Multi_Player_Mode]\r\nNum_Players=2\r\nPlayer_1=Ann\r\nPlayer_2=Bob\r\n"
                     "Same_Game_Num=Y\r\n");
    auto w = fx.start();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->action("mnuPlayers")->isEnabled());
    EXPECT_EQ(w->action("mnuPlayers")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
    EXPECT_TRUE(w->action("mnuStartMultiPlayer")->isCheckable());
    EXPECT_FALSE(w->action("mnuQuitMultiPlayer")->isEnabled());
    EXPECT_FALSE(w->action("mnuMultiPlayerStatistics")->isEnabled());

    // What the "Play" button leaves behind: the first place plays next.
    w->engine().game.playerTurn = 1;
    w->commandsChanged();
    EXPECT_TRUE(w->action("mnuQuitMultiPlayer")->isEnabled());

    const StateRecord& st = w->engine().state;
    EXPECT_EQ(answerBox([&] { w->startGame(18); }, pressOk), QStringLiteral("Now play: Ann"));
    EXPECT_EQ(st.read(field::PlayerName), "Ann");
    const std::string first = st.read(field::GameNumber);
    EXPECT_EQ(answerBox([&] { w->startGame(18); }, pressOk), QStringLiteral("Now play: Bob"));
    EXPECT_EQ(st.read(field::PlayerName), "Bob");
    EXPECT_EQ(st.read(field::GameNumber), first); // the same number for the turn cycle
    EXPECT_TRUE(w->windowTitle().contains(QStringLiteral("[Bob]")));
    EXPECT_EQ(answerBox([&] { w->startGame(18); }, pressOk), QStringLiteral("Now play: Ann"));

    // The games of Ann and Bob ended at the next new game: one each.
    store::Settings cfg(fx.dataFolder() + "Cfg.dat", nullptr);
    EXPECT_EQ(cfg.integer(store::key::Stat_Played_1), 1);
    EXPECT_EQ(cfg.integer(store::key::Stat_Played_2), 1);
    EXPECT_EQ(cfg.text(store::key::UserDefault), "Ann");
}
