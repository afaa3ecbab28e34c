#include "controls/sort_grid.h"

#include <QHeaderView>
#include <gtest/gtest.h>

using namespace vellamor::controls;

namespace {
std::vector<TSortGrid::Row> rowsOf(const std::vector<QStringList>& cells) {
    std::vector<TSortGrid::Row> rows;
    int i = 0;
    for (const QStringList& c : cells)
        rows.push_back({c, i++});
    return rows;
}

QStringList column(const TSortGrid& g, int col) {
    QStringList out;
    for (int r = 0; r < g.rowCountAll(); ++r)
        out << g.cell(col, r);
    return out;
}

std::vector<int> tags(const TSortGrid& g) {
    std::vector<int> out;
    for (int r = 0; r < g.rowCountAll(); ++r)
        out.push_back(g.tag(r).toInt());
    return out;
}
} // namespace

TEST(SortGrid, AutomaticStyleSortsNumbersByValueAndMixedColumnsAsText) {
    const struct {
        QStringList in, ascending;
    } cases[] = {
        {{"10", "9", "100"}, {"9", "10", "100"}},
        {{"10", "9", "x", "100"}, {"10", "100", "9", "x"}},
        {{"2.5", "", "-1", "12"}, {"", "-1", "2.5", "12"}}, // an empty number counts as very low
        {{"b", "A", "c", "a"}, {"A", "a", "b", "c"}},       // case-insensitive, stable
        {{"2003-03-05", "1999-12-31", "2010-01-01"}, {"1999-12-31", "2003-03-05", "2010-01-01"}},
    };
    for (const auto& c : cases) {
        TSortGrid g;
        g.setHeaders({"A"});
        std::vector<QStringList> cells;
        for (const QString& s : c.in)
            cells.push_back({s});
        g.setRows(rowsOf(cells));
        g.sortByColumn(0);
        EXPECT_EQ(column(g, 0), c.ascending) << c.in.join(',').toStdString();
    }
    EXPECT_EQ(TSortGrid::automaticStyle({"1", "", "3"}), TSortGrid::ssNumeric);
    EXPECT_EQ(TSortGrid::automaticStyle({"1", "b"}), TSortGrid::ssNormal);
    EXPECT_EQ(TSortGrid::compareCells("1:00:00", "0:59:59", TSortGrid::ssTime, false), 1);
    EXPECT_EQ(TSortGrid::compareCells("abc", "ABC", TSortGrid::ssNormal, true) != 0, true);
}

TEST(SortGrid, HeaderClicksAlternateAndEqualRowsKeepTheirOrderBothWays) {
    TSortGrid g;
    g.setHeaders({"Name", "Won"});
    g.setRows(rowsOf({{"a", "1"}, {"b", "2"}, {"c", "1"}, {"d", "2"}, {"e", "1"}}));
    g.resize(300, 200);
    g.show();
    auto* header = g.horizontalHeader();
    // Same column clicked three times: ascending, descending, ascending.
    emit header->sectionClicked(1);
    EXPECT_EQ(g.SortOptions.SortDirection, TSortGrid::sdAscending);
    EXPECT_EQ(tags(g), (std::vector<int>{0, 2, 4, 1, 3}));
    emit header->sectionClicked(1);
    EXPECT_EQ(g.SortOptions.SortDirection, TSortGrid::sdDescending);
    EXPECT_EQ(tags(g), (std::vector<int>{1, 3, 0, 2, 4}));
    emit header->sectionClicked(1);
    EXPECT_EQ(g.SortOptions.SortDirection, TSortGrid::sdAscending);
    EXPECT_EQ(tags(g), (std::vector<int>{0, 2, 4, 1, 3}));
    // A sort by the name then by "Won" keeps the name order among equal counts.
    emit header->sectionClicked(0);
    emit header->sectionClicked(1);
    EXPECT_EQ(tags(g), (std::vector<int>{0, 2, 4, 1, 3}));
}

TEST(SortGrid, SecondaryIndexAndCurrentRowFollowTheSort) {
    TSortGrid g;
    g.setHeaders({"Game", "Won", "Lost"});
    g.setRows(rowsOf({{"x", "1", "5"}, {"y", "2", "1"}, {"z", "1", "3"}}));
    g.SecondaryIndex = "2";
    g.selectRowIndex(0); // "x"
    g.sortByColumn(1);
    EXPECT_EQ(column(g, 0), (QStringList{"z", "x", "y"}));
    EXPECT_EQ(g.cell(0, g.currentRowIndex()), "x");
    // A single row does not sort.
    TSortGrid one;
    one.setHeaders({"A"});
    one.setRows(rowsOf({{"b"}}));
    one.sortByColumn(0);
    EXPECT_EQ(one.cell(0, 0), "b");
}

TEST(SortGrid, SearchFindsOrFiltersAndTheOwnersFilterCombines) {
    TSortGrid g;
    g.setHeaders({"Game", "Player"});
    g.setRows(rowsOf(
        {{"Spider", "Ann"}, {"Klondike", "Bob"}, {"Spiderette", "Bob"}, {"FreeCell", "Ann"}}));
    g.SearchOptions.SearchText = "spider";
    EXPECT_EQ(g.search(0), 0);
    EXPECT_EQ(g.search(1), 2);
    EXPECT_EQ(g.search(3), -1);
    g.SearchOptions.Filtered = true;
    EXPECT_EQ(g.search(), 2);
    g.SearchOptions.SearchCol = 1;
    g.SearchOptions.SearchText = "BOB";
    EXPECT_EQ(g.search(), 2);
    g.setRowFilter([&](int row) { return g.cell(0, row).startsWith("S"); });
    EXPECT_EQ(g.visibleRowCount(), 1);
    EXPECT_EQ(g.visibleRows(), (std::vector<int>{2}));
}

TEST(SortGrid, TintsFollowTheModes) {
    const QColor white(Qt::white), cyan(222, 255, 255), yellow(255, 255, 200), green(204, 255, 204);
    EXPECT_EQ(TSortGrid::cellColor(0, 1, 1), white);
    EXPECT_EQ(TSortGrid::cellColor(1, 0, 3), white);
    EXPECT_EQ(TSortGrid::cellColor(1, 1, 3), cyan);
    EXPECT_EQ(TSortGrid::cellColor(2, 0, 0), white);
    EXPECT_EQ(TSortGrid::cellColor(2, 0, 1), yellow);
    EXPECT_EQ(TSortGrid::cellColor(2, 1, 0), cyan);
    EXPECT_EQ(TSortGrid::cellColor(2, 1, 1), green);
    EXPECT_EQ(TSortGrid::cellColor(3, 1, 0), yellow);
    TSortGrid g;
    g.setHeaders({"A", "B", "C"});
    g.setCellsAlignment("LRC");
    g.setRows(rowsOf({{"1", "2", "3"}}));
    const auto* m = g.model();
    EXPECT_TRUE(m->index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
    EXPECT_TRUE(m->index(0, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
                Qt::AlignHCenter);
    EXPECT_EQ(m->index(0, 1).data(Qt::BackgroundRole).value<QColor>(), yellow);
}
