// The "Multi-Player Statistics" dialog: the running totals of each place.
#pragma once

#include <QDialog>

class QStandardItemModel;
class QTableView;

namespace vellamor::players {

class PlayersWindow;

class TfrmMultiPlayerStats : public QDialog {
    Q_OBJECT
public:
    TfrmMultiPlayerStats(QWidget* owner, PlayersWindow& window, char timeSeparator = ':');

    const QStandardItemModel* model() const { return model_; } // tests

private:
    QStandardItemModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
};

} // namespace vellamor::players
