// Remembered window places from hand-edited or copied settings: huge sizes,
// positions off every screen and values beyond int.
#include "store/window_state.h"

#include <climits>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace vellamor::store {
namespace {

constexpr WindowSizes kMain{800, 600, 320, 240};

} // namespace

void PrintTo(const WindowPlace& p, std::ostream* out) {
    *out << p.left << ',' << p.top << ' ' << p.width << 'x' << p.height
         << (p.positioned ? " placed" : " centred");
}

namespace {

TEST(WindowState, StoredPlacesAreMadeSane) {
    // A 1920 x 1080 screen (its task bar leaves 1040) and one to its right.
    const std::vector<ScreenArea> two{{0, 0, 1920, 1040}, {1920, 0, 1280, 1024}};
    const std::vector<ScreenArea> one{{0, 0, 1920, 1040}};
    struct Case {
        const char* what;
        StoredWindow stored;
        const std::vector<ScreenArea>& screens;
        WindowPlace expected;
    };
    const Case cases[] = {
        {"as stored", {50, 60, 900, 700}, one, {50, 60, 900, 700, true}},
        {"nothing stored", {}, one, {560, 220, 800, 600, false}},
        {"30000 x 30000 is cut to the screen",
         {50, 50, 30000, 30000},
         one,
         {0, 0, 1920, 1040, true}},
        {"100000 wide", {0, 0, 100000, 500}, one, {0, 0, 1920, 500, true}},
        {"beyond int", {0, 0, 1LL << 31, 1LL << 40}, one, {0, 0, 1920, 1040, true}},
        {"LLONG_MAX and LLONG_MIN",
         {LLONG_MIN, LLONG_MAX, LLONG_MAX, LLONG_MIN},
         one,
         {0, 220, 1920, 600, false}},
        {"2^32 + 50 is not 50", {(1LL << 32) + 50, 50, 800, 600}, one, {560, 220, 800, 600, false}},
        {"below the least", {10, 10, 5, -7}, one, {10, 10, 320, 600, true}},
        {"off every screen to the right", {5000, 100, 800, 600}, two, {560, 220, 800, 600, false}},
        {"off every screen above", {100, -700, 800, 600}, one, {560, 220, 800, 600, false}},
        {"only a sliver shows", {1900, 100, 800, 600}, one, {560, 220, 800, 600, false}},
        {"a grip shows: moved onto the screen",
         {1800, -10, 800, 600},
         one,
         {1120, 0, 800, 600, true}},
        {"on the second screen", {2000, 100, 800, 600}, two, {2000, 100, 800, 600, true}},
        {"cut to the second screen", {2000, 0, 5000, 5000}, two, {1920, 0, 1280, 1024, true}},
        {"mostly on the second screen", {1800, 100, 1000, 600}, two, {1920, 100, 1000, 600, true}},
        {"no screens at all", {50, 50, 2000, 900}, {}, {0, 0, 1024, 768, true}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(saneWindowPlace(c.stored, c.screens, kMain), c.expected) << c.what;

    // A screen smaller than the least size: the screen wins.
    const std::vector<ScreenArea> tiny{{0, 0, 300, 200}};
    EXPECT_EQ(saneWindowPlace({0, 0, 100, 100}, tiny, kMain), (WindowPlace{0, 0, 300, 200, true}));
}

TEST(WindowState, StoredTextsAreCheckedBeforeTheyAreNumbers) {
    const StoredWindow w = StoredWindow::fromText(" 50 ", "-20", "99999999999999999999", "12x");
    EXPECT_EQ(w.left, 50);
    EXPECT_EQ(w.top, -20);
    EXPECT_FALSE(w.width);
    EXPECT_FALSE(w.height);
    const std::vector<ScreenArea> one{{0, 0, 1024, 768}};
    EXPECT_EQ(saneWindowPlace(w, one, kMain), (WindowPlace{50, 0, 800, 600, true}));
    EXPECT_EQ(saneWindowPlace(StoredWindow::fromText("", "", "", ""), one, kMain),
              (WindowPlace{112, 84, 800, 600, false}));
}

} // namespace
} // namespace vellamor::store
