// The Hi-Scores dialog: the twenty places of a game's list. In new-entry mode
// (a result just entered) the new place is selected, the congratulation is the
// caption and the pop-up offers to stop showing the dialog.
#pragma once

#include "stats/ui/stats_context.h"

#include <QDialog>

class QComboBox;
class QLabel;

namespace vellamor::controls {
class TSortGrid;
}

namespace vellamor::stats::ui {

class HiScoresDialog : public QDialog {
    Q_OBJECT
public:
    enum Mode { View, NewEntry };
    HiScoresDialog(StatsContext& ctx, QWidget* parent, int gameId, Mode mode, int place,
                   const QString& message);

    controls::TSortGrid* grid() const { return grid_; }
    QComboBox* games() const { return game_; }
    Mode mode() const { return mode_; }
    // The texts of the pop-up menu.
    QStringList popupTexts() const;
    void dontShowAgain();

private:
    void showGame();

    StatsContext& ctx_;
    Mode mode_;
    int place_;
    QString message_;
    QComboBox* game_;
    QLabel* picture_;
    controls::TSortGrid* grid_;
};

// Draws the picture beside the list: a cup, gold with a star for a new entry.
QPixmap hiScoresPicture(bool newEntry, qreal ratio);

// The cells of one place: "N.", "Player", "Score", "Time", "W/L", "Date", "Game number".
QStringList hiScoreCells(int place, const std::string& entry);

} // namespace vellamor::stats::ui
