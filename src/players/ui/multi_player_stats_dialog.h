// The "Multi-Player Statistics" dialog: the running totals of each place.
#pragma once

#include <QDialog>

namespace vellamor::controls {
class TSortGrid;
}

namespace vellamor::players {

class PlayersWindow;

class TfrmMultiPlayerStats : public QDialog {
    Q_OBJECT
public:
    TfrmMultiPlayerStats(QWidget* owner, PlayersWindow& window, char timeSeparator = ':');

    const controls::TSortGrid& grid() const { return *grid_; } // tests

private:
    controls::TSortGrid* grid_ = nullptr;
};

} // namespace vellamor::players
