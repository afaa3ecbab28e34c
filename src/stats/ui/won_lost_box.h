// The won / lost figures of a game (or of all games): counts, total, both
// percentages and the pie of the won share, or the no-values picture when
// nothing was played. Used by the Statistics, Session and Game won dialogs.
#pragma once

#include <QGroupBox>

class QLabel;
class QStackedWidget;

namespace vellamor::controls {
class C_TPieChart;
}

namespace vellamor::stats::ui {

class NoValuesPicture;

class WonLostBox : public QGroupBox {
    Q_OBJECT
public:
    explicit WonLostBox(const QString& caption, QWidget* parent = nullptr);
    void setCounts(long long won, long long lost);
    // Statistics disabled: the page without values.
    void setNoValues();

    QString wonPercentText() const;
    QString lostPercentText() const;
    bool showsPie() const;
    controls::C_TPieChart* pie() const { return pie_; }

private:
    QLabel *won_, *lost_, *total_, *wonPct_, *lostPct_;
    controls::C_TPieChart* pie_;
    QStackedWidget* picture_;
};

// A grey pie outline with a dash: there is nothing to show yet.
class NoValuesPicture : public QWidget {
    Q_OBJECT
public:
    explicit NoValuesPicture(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {135, 75}; }

protected:
    void paintEvent(QPaintEvent*) override;
};

} // namespace vellamor::stats::ui
