// TfrmMemoryEnd: the end of a memory game ("Game Won" / "Game Lost"): the start
// score, the matches and misses with their values and products, the total and
// the score to win, and a green or red mark beside the total. Its buttons close
// it, or start a new game, the open-game dialog or a restart.
#pragma once

#include "shell/advanced_form.h"

#include "families/memory.h"

class QLabel;

namespace vellamor::shell {

class TfrmMain;

class TfrmMemoryEnd : public C_TAdvancedForm {
    Q_OBJECT
public:
    // What the player chose; OK is QDialog::Accepted.
    enum Choice { NewGame = 2, OpenGame = 3, RestartGame = 4 };

    TfrmMemoryEnd(QWidget* owner, const families::MemoryResult& result, bool canOpen = false,
                  bool canRestart = false);

    // The texts as shown, for the tests: "Start score", "Matches", "Misses",
    // "Total" rows and the title.
    QString shown(const QString& name) const;
};

// The end dialog of the memory game in play when play has finished it (won, or
// nothing left to turn), then what its button asks for (after the end of the
// game is over). Nothing for other games, nor for a game the player leaves.
void showMemoryResult(TfrmMain& window, bool won);

} // namespace vellamor::shell
