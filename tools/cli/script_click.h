// The driver's `click CARD`: one single click on a card, as the table receives it.
#pragma once

#include <string>

namespace vellamor {
class Engine;
}

namespace vellamor::cli {

// Presses and releases the left button on the card's visible corner (the
// table must be laid out). Returns "done" when the click changed the position,
// the score or the won flag, "nothing" when it did not, or an error text
// starting with "error: " when the card is not on the table.
std::string clickCard(Engine& engine, int card);

} // namespace vellamor::cli
