// JPEG decoding on any bytes: a picture or nullopt, within the pixel budget,
// never more memory than the budget and libjpeg's working-memory bound allow.
#include "render/jpeg_codec.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace vellamor::render;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A small budget keeps each run quick; the scaling paths still run.
    constexpr std::uint64_t kBudget = 1'000'000;
    const auto img = decodeJpeg(data, size, kBudget);
    if (img) {
        const bool sane =
            img->width > 0 && img->height > 0 &&
            std::uint64_t(img->width) * std::uint64_t(img->height) <= kBudget &&
            img->pixels.size() == std::size_t(img->width) * std::size_t(img->height) * 3;
        if (!sane) {
            std::fprintf(stderr, "fuzz check failed: a decoded picture keeps to its budget\n");
            std::abort();
        }
    }
    return 0;
}
