// What the statistics dialogs work on: the store of the data folder, the games
// of the catalogue with their chance of winning, the players, the current game
// and player, and the window behind them (questions, messages, the commands a
// dialog starts). The window fills one of these when a dialog opens.
#pragma once

#include "stats/records.h"
#include "stats/stats_store.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace vellamor::stats::ui {

struct GameEntry {
    int id = 0;
    QString name;
    long long p501 = 0, p502 = 0; // sample games won and played
    GameSize size;
    bool custom() const { return id >= kFirstCustomGame; }
};

// The commands of the main window a statistics dialog can start.
enum class Command { NewGame, OpenGame, RestartGame, RandomGame, SelectGameNumber, Statistics };

class StatsUiHost {
public:
    virtual ~StatsUiHost() = default;
    virtual bool askYesNo(QWidget* parent, const QString& text, bool warning) = 0;
    virtual bool askOkCancel(QWidget* parent, const QString& text) = 0;
    virtual void inform(QWidget* parent, const QString& text) = 0;
    // Every dialog passes through here once built (the font fallback).
    virtual void prepareDialog(QDialog*) {}
    // Run after the dialogs have closed.
    virtual void runCommand(Command c) = 0;
    // Gives up the current game and deals `id` with `number` for the current player.
    virtual void playGame(int id, const QString& number) = 0;
    // This run's counters of the current game and player go back to zero.
    virtual void resetRunCounters() = 0;
    // Every player's progression file goes (Clear values).
    virtual void deleteProgressionFiles() = 0;
    virtual void playSound(const char* /*soundSetting*/) {}
    // "Don't show Hi-Scores dialog box again": ConfirmEnterHiScores = N.
    virtual void setConfirmEnterHiScores(bool on) = 0;
};

struct StatsContext {
    StatsStore* store = nullptr;
    StatsUiHost* host = nullptr;
    std::vector<GameEntry> games; // the catalogue's games, custom ones after
    QStringList players;          // the player list (the current player at least)
    QString player;               // the current player
    int gameId = 0;               // the current game
    RunCounters run;              // this run's counters of the current game and player
    bool showProgression = true;
    bool statisticsDisabled = false;
    QString scoreMode = QStringLiteral("01");

    // What a dialog started (a command, a game to play): run by the window
    // once every statistics dialog has closed.
    std::function<void()> pending;
    // Asks for the game (and game number, empty for a new one) to be played
    // once the dialogs have closed; false without a window to play it in.
    bool playLater(int game, const QString& number = QString());

    const GameEntry* game(int id) const;
    QString gameName(int id) const;
    // The catalogue's own games (no custom games), sorted by name.
    std::vector<const GameEntry*> standardGames() const;
    // Every game, sorted by name (the game lists of the dialogs).
    std::vector<const GameEntry*> sortedGames() const;
    RunCounters runOf(int id, const QString& player) const;
};

// A dialog that started a command closes with this result, and so do the
// dialogs it was opened from.
inline constexpr int kStartedCommand = 2;

// Creates, prepares and shows a dialog modally; the hourglass while it is built.
template <class D, class... Args>
int execDialog(StatsContext& ctx, QWidget* parent, Args&&... args);

// The percentage shown beside a count: "(33.3%)".
QString bracketPercent(double v);
// "h:mm:ss"; 100 hours or more: "99:99:99".
QString hoursMinutesSeconds(long long seconds);
// "yyyymmdd" in the user's short date format (the text as is when not a date).
QString shortDate(const QString& yyyymmdd);

// ---- implementation ----
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

template <class D, class... Args>
int execDialog(StatsContext& ctx, QWidget* parent, Args&&... args) {
    std::optional<D> d;
    {
        WaitCursor wait;
        d.emplace(ctx, parent, std::forward<Args>(args)...);
        if (ctx.host) ctx.host->prepareDialog(&*d);
    }
    return d->exec();
}

} // namespace vellamor::stats::ui
