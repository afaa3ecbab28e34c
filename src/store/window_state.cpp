#include "store/window_state.h"

#include "store/text_util.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <vector>

namespace vellamor::store {

namespace {

// Far beyond any desktop, and far from the ends of int: sums of two such
// values and a size stay exact in 64 bits.
constexpr long long kFar = 1'000'000'000;
constexpr long long kGripWidth = 64, kGripHeight = 24;

std::optional<long long> number(std::string_view text) {
    text = trimBlanks(text);
    long long v = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

// The length of the overlap of [a, a + la) and [b, b + lb).
long long overlap(long long a, long long la, long long b, long long lb) {
    return std::max(0LL, std::min(a + la, b + lb) - std::max(a, b));
}

int centred(int start, int room, int length) {
    return static_cast<int>(start + (static_cast<long long>(room) - length) / 2);
}

} // namespace

StoredWindow StoredWindow::fromText(std::string_view left, std::string_view top,
                                    std::string_view width, std::string_view height) {
    return {number(left), number(top), number(width), number(height)};
}

WindowPlace saneWindowPlace(const StoredWindow& stored, std::span<const ScreenArea> given,
                            const WindowSizes& sizes) {
    std::vector<ScreenArea> screens;
    for (const ScreenArea& s : given)
        if (s.width > 0 && s.height > 0) screens.push_back(s);
    if (screens.empty()) screens.push_back({0, 0, 1024, 768});

    // The size as stored or by default, before any screen is looked at; kept
    // in 64 bits (and within kFar) until it has been cut to a screen.
    auto size = [](const std::optional<long long>& v, int def, int least) {
        long long n = v && *v >= 1 ? std::min(*v, kFar) : def;
        return std::max<long long>(n, least);
    };
    const long long w = size(stored.width, sizes.defaultWidth, sizes.minWidth);
    const long long h = size(stored.height, sizes.defaultHeight, sizes.minHeight);

    // The screen that shows most of the window at the stored position.
    const ScreenArea* on = nullptr;
    const bool placed = stored.left && stored.top && *stored.left > -kFar &&
                        *stored.left<kFar&& * stored.top> - kFar && *stored.top < kFar;
    if (placed) {
        long long best = 0;
        for (const ScreenArea& s : screens) {
            const long long ox = overlap(*stored.left, w, s.left, s.width);
            const long long oy = overlap(*stored.top, h, s.top, s.height);
            const bool grip = ox >= std::min(w, kGripWidth) && oy >= std::min(h, kGripHeight);
            if (grip && ox * oy > best) {
                best = ox * oy;
                on = &s;
            }
        }
    }
    const ScreenArea& screen = on ? *on : screens.front();

    WindowPlace p;
    p.width = static_cast<int>(std::min<long long>(w, screen.width));
    p.height = static_cast<int>(std::min<long long>(h, screen.height));
    p.positioned = on != nullptr;
    if (p.positioned) {
        // Wholly on its screen.
        const long long right = static_cast<long long>(screen.left) + screen.width - p.width;
        const long long bottom = static_cast<long long>(screen.top) + screen.height - p.height;
        p.left = static_cast<int>(std::clamp<long long>(*stored.left, screen.left, right));
        p.top = static_cast<int>(std::clamp<long long>(*stored.top, screen.top, bottom));
    } else {
        p.left = centred(screen.left, screen.width, p.width);
        p.top = centred(screen.top, screen.height, p.height);
    }
    return p;
}

} // namespace vellamor::store
