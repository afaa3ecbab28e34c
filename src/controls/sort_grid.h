// TSortGrid: the program's one list control. A table whose rows sort when a
// column header is clicked (numbers, dates and texts each by their own rule,
// equal rows keeping their order), painted in alternating tints, aligned per
// column, with several rows selectable and a text search or filter.
//
// The rows live in the grid's own model in their sorted order (a sort really
// reorders them, so a later sort by another column keeps this order among
// equal cells); a filter proxy in front of it hides the rows a search or the
// owner's predicate leaves out. Rows are filled in one step.
#pragma once

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <QTableView>
#include <QVariant>
#include <functional>
#include <vector>

namespace vellamor::controls {

class SortGridModel;
class SortGridFilter;

class TSortGrid : public QTableView {
    Q_OBJECT
public:
    enum TSortStyle { ssAutomatic, ssNormal, ssNumeric, ssExtended, ssDateTime, ssTime };
    enum TSortDirection { sdAscending, sdDescending };
    struct TSortOptions {
        int SortCol = 0;
        TSortStyle SortStyle = ssAutomatic;
        TSortDirection SortDirection = sdAscending;
        bool SortCaseSensitive = false;
    };
    struct TSearchOptions {
        QString SearchText;
        int SearchCol = -1; // -1: every column
        bool CaseSensitive = false;
        bool Filtered = false;
    };
    // One row: its cells and a value of the owner's (a game id, a place...).
    struct Row {
        QStringList cells;
        QVariant tag;
    };

    explicit TSortGrid(QWidget* parent = nullptr);
    ~TSortGrid() override;

    // ---- content ----
    void setHeaders(const QStringList& headers);
    QStringList headers() const;
    // Replaces every row at once (the model is reset once).
    void setRows(std::vector<Row> rows);
    void clearRows() { setRows({}); }
    int rowCountAll() const;     // rows held
    int visibleRowCount() const; // rows the filter lets through
    // Cells in the grid's current order (row of every held row, filtered or not).
    QString cell(int col, int row) const;
    QVariant tag(int row) const;
    // The visible rows from top to bottom, as rows of the model.
    std::vector<int> visibleRows() const;

    // ---- look ----
    // 0 plain, 1 alternate rows, 2 checkerboard (default), 3 alternate yellow.
    int m_CellsColor = 2;
    void setCellsColor(int mode);
    // One letter per column: "L", "R" or "C"; overrides AlignmentHorz.
    void setCellsAlignment(const QString& letters);
    void setAlignmentHorz(Qt::Alignment a);
    void setAlignmentVert(Qt::Alignment a);
    static QColor cellColor(int mode, int row, int col); // 0-based row and column
    void setMultiSelect(bool on);
    bool MultiSelect() const;

    // ---- sorting ----
    TSortOptions SortOptions;
    // Further sort keys: comma-separated column numbers.
    QString SecondaryIndex;
    // Sorts by `col` with SortOptions' style, direction and case rule.
    void sortByColumn(int col);
    // Decides ssAutomatic for a column: numeric, else date, else normal.
    static TSortStyle automaticStyle(const QStringList& column);
    // <0, 0, >0; ascending order.
    static int compareCells(const QString& a, const QString& b, TSortStyle style,
                            bool caseSensitive);

    // ---- search and filter ----
    TSearchOptions SearchOptions;
    // Without Filtered: the first matching row from `startRow` down becomes the
    // current row, its number returned (-1: none). With Filtered: only the
    // matching rows stay visible; the count is returned.
    int search(int startRow = 0);
    // The owner's own filter (a "Show" choice), on top of the search.
    void setRowFilter(std::function<bool(int row)> accept);
    void refilter();

    // ---- selection ----
    int currentRowIndex() const; // model row of the current row, -1 without one
    QVariant currentTag() const;
    bool selectRowIndex(int row); // makes a model row current and shows it
    std::vector<int> selectedRows() const;

signals:
    void OnBeginSort();
    void OnEndSort(int col);
    void rowActivated(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void headerClicked(int col, bool rightButton);

    SortGridModel* model_;
    SortGridFilter* filter_;
};

} // namespace vellamor::controls
