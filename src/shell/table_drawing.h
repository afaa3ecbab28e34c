// The table on the main window: its layout for the size of the table area,
// the whole-table redraw through the renderer, the vertical scroll bar of a
// tall table, and what is drawn over the table for a moment (the labels of
// "Show piles' info", a card shown whole).
#pragma once

namespace vellamor::shell {

class TfrmMain;
struct MainState;

class TableDrawing {
public:
    TableDrawing(TfrmMain& w, MainState& s) : w_(w), s_(s) {}

    void layout();
    void redraw();
    // Scrolls to `offset` pixels from the table's top (kept inside the bar's range).
    void scrollTo(int offset);
    void showPileLabels();
    void hidePileLabels();
    void revealCard(int card);

private:
    void updateScrollBar();

    TfrmMain& w_;
    MainState& s_;
};

} // namespace vellamor::shell
