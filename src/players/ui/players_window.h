// What the players' dialogs need of the main window: its boxes, the data
// folder, and the change of the current player with the game in play.
#pragma once

#include "store/data_folder.h"
#include "store/store_host.h"

#include <string>
#include <string_view>

class QWidget;

namespace vellamor::players {

class PlayersWindow {
public:
    virtual ~PlayersWindow() = default;
    virtual const store::DataFolder& folder() const = 0;
    virtual store::StoreHost& host() = 0;
    virtual void message(QWidget* parent, std::string_view text) = 0;
    virtual bool confirm(QWidget* parent, std::string_view text) = 0; // OK / Cancel, warning
    // Asks the question as before giving up a game (with the series dialog
    // during a series); on yes ends the game in play under the player who
    // played it and resets the run counters. False: the player refused.
    virtual bool leaveGame(std::string_view question) = 0;
    // The current player has a new name (the settings are written): the state
    // record and the caption follow.
    virtual void currentPlayerSet(std::string_view name) = 0;
    // After a change of player: repaint the table, open the open-game dialog.
    virtual void playerChanged() = 0;
};

} // namespace vellamor::players
