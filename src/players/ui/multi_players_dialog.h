// The "Multi-Players Mode" dialog: two or three players, the same game number
// per turn cycle or not. Accepted only with a valid choice, which it writes.
#pragma once

#include "players/multi_player.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace vellamor::players {

class PlayersWindow;

class TfrmMultiPlayers : public QDialog {
    Q_OBJECT
public:
    TfrmMultiPlayers(QWidget* owner, PlayersWindow& window);

    MultiPlayerChoice choice() const;
    void setChoice(const MultiPlayerChoice& c); // tests
    void playClick();

private:
    void countChanged();

    PlayersWindow& window_;
    QRadioButton* rbTwo_ = nullptr;
    QRadioButton* rbThree_ = nullptr;
    std::array<QComboBox*, 3> cbPlayers_{};
    QCheckBox* cbSameNumber_ = nullptr;
};

} // namespace vellamor::players
