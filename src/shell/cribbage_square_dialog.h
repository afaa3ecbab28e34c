// TfrmCribbage_Square: the score of a finished cribbage square, line by line
// (rows 1-4, columns 1-4) and category by category, with the totals and the
// score to win. Its place on the screen is kept in the settings.
#pragma once

#include "shell/advanced_form.h"

#include "families/cribbage.h"

#include <QPoint>

namespace vellamor::shell {

class TfrmMain;

class TfrmCribbage_Square : public C_TAdvancedForm {
    Q_OBJECT
public:
    TfrmCribbage_Square(QWidget* owner, const families::CribbageSquare& square, int target);

    // The text of a cell: line 0-7 (rows then columns) or 8 for the totals;
    // category 0-4 (Fifteen, Pair, Run, Flush, His Nobs) or 5 for the line total.
    QString cell(int line, int category) const;
};

// Where a dialog of `size` goes from its stored place: centred when either
// stored value is 0 or less; moved back so that at least a third of it stays
// on `screen` in each direction.
QPoint storedDialogPlace(QPoint stored, QSize size, QRect screen);

// At the end of a cribbage square game with all sixteen places and the starter
// on the table: the table is drawn, then the score dialog is shown; its place
// is written when it closes. Nothing for other games.
void showCribbageSquareResult(TfrmMain& window);

} // namespace vellamor::shell
