// Draws what the special families show on the table (families/table_labels.h):
// white boxes with black text, the font fitted to each box so that the labels
// stay readable at every card size.
#pragma once

#include "families/table_labels.h"

#include <vector>

class QPainter;

namespace vellamor::render {

// Draws the labels with their boxes; `scrollY` is subtracted from every y.
void drawFamilyLabels(QPainter& painter, const std::vector<families::TableLabel>& labels,
                      int scrollY = 0);

} // namespace vellamor::render
