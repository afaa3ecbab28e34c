// Where a remembered window goes: the stored left, top, width and height of a
// window (as the settings file gives them, 64-bit or text) checked against the
// screens there are now. A stored size larger than the screen is cut to it, a
// position that would put the window off every screen is ignored, and values
// that do not fit in int are never narrowed. No Qt: the window passes in its
// screens' available rectangles.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace vellamor::store {

// A screen's available rectangle (without task bars), in desktop pixels.
struct ScreenArea {
    int left = 0, top = 0, width = 0, height = 0;
};

// The values as stored; nullopt where a value is missing or is no number.
struct StoredWindow {
    std::optional<long long> left, top, width, height;

    // From the texts of the settings file; a text that is not a whole decimal
    // number (blanks around it allowed) counts as missing.
    static StoredWindow fromText(std::string_view left, std::string_view top,
                                 std::string_view width, std::string_view height);
};

// What the window should be: size, and the position when the stored one is
// usable (else `positioned` is false and left and top centre the window on
// the first screen).
struct WindowPlace {
    int left = 0, top = 0, width = 0, height = 0;
    bool positioned = false;
    friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

// The size the window gets when nothing usable is stored, and the least it
// may be (both cut to the screen when the screen is smaller).
struct WindowSizes {
    int defaultWidth = 0, defaultHeight = 0;
    int minWidth = 1, minHeight = 1;
};

// The sane place of a stored window on these screens (the first is the
// primary one; none at all counts as one screen of 1024 x 768):
// - a width or height that is missing or below 1 is the default; one below
//   the least is the least; one larger than the screen is the screen's;
// - the stored position is kept when the window, at that size, shows at least
//   a grip of 64 x 24 pixels (or all of itself when smaller) on some screen;
//   it is then moved just enough to lie wholly on that screen;
// - otherwise the window is centred on the first screen.
WindowPlace saneWindowPlace(const StoredWindow& stored, std::span<const ScreenArea> screens,
                            const WindowSizes& sizes);

} // namespace vellamor::store
