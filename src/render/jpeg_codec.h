// JPEG streams through libjpeg: decoding at best quality into 24-bit pixels, and
// the encoder the pack generator uses for the background pictures. No Qt.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vellamor::render {

struct RgbImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels; // R, G, B per pixel, rows top to bottom, no padding
};

// The most pixels a decoded picture may hold when the caller names no budget:
// 16 million, 48 MB of RGB.
inline constexpr std::uint64_t kDefaultPixelBudget = 16'000'000;

// nullopt when the data is not a JPEG stream libjpeg can decode whole: damaged
// or truncated streams are refused (libjpeg's corrupt-data and premature-end
// warnings count as errors), and so are streams whose decoding would need more
// than a fixed amount of working memory or more scans than any real picture has.
// A picture larger than `maxPixels` is decoded at 1/2, 1/4 or 1/8 of its size
// (libjpeg's own scaling), the largest that fits; nullopt when not even 1/8 fits.
std::optional<RgbImage> decodeJpeg(const std::uint8_t* data, std::size_t size,
                                   std::uint64_t maxPixels = kDefaultPixelBudget);
std::optional<RgbImage> decodeJpegFile(const std::string& path,
                                       std::uint64_t maxPixels = kDefaultPixelBudget);
// Empty when the image is empty or encoding fails.
std::vector<std::uint8_t> encodeJpeg(const RgbImage& image, int quality = 90);

// A file is read as JPEG when its lower-cased name contains ".jpg", ".jpe" or ".jpeg".
bool isJpegName(const std::string& path);

} // namespace vellamor::render
