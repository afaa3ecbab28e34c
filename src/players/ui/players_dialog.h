// The Players dialog: the list of players with Select, Add, Rename and Delete.
#pragma once

#include "players/players.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace vellamor::players {

class PlayersWindow;

class TfrmPlayers : public QDialog {
    Q_OBJECT
public:
    TfrmPlayers(QWidget* owner, PlayersWindow& window);

    // The buttons, for the window tests.
    void selectClick();
    void addClick();
    void renameClick();
    void deleteClick();
    // The name dialog's answer for the next Add or Rename (tests); empty:
    // the dialog is shown.
    void setNextNames(std::vector<std::string> names) { nextNames_ = std::move(names); }

private:
    // Shows the name dialog until the name is accepted; nullopt on Cancel.
    std::optional<std::string> askName(std::string_view caption, std::string_view initial,
                                       const std::function<std::string(const std::string&)>& check);
    bool renameTo(const std::string& from, const std::string& to);
    void fill(std::string_view select);
    std::string selected() const;
    void saveList();

    PlayersWindow& window_;
    PlayerList list_;
    std::string current_;
    QListWidget* lstPlayers_ = nullptr;
    QLabel* lblWorking_ = nullptr;
    QLabel* lblCounter_ = nullptr;
    std::vector<std::string> nextNames_;
};

} // namespace vellamor::players
