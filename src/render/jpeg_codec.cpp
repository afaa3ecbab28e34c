#include "render/jpeg_codec.h"

#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <jpeglib.h>

// jerror.h needs jpeglib.h before it.
#include <jerror.h>

namespace vellamor::render {

namespace {

// libjpeg's working memory for one picture (a progressive picture keeps all its
// coefficients: about 3 bytes a pixel); more is refused instead of allocated.
constexpr long kWorkingMemory = 256L << 20;
// Real pictures have a few scans (progressive ones about ten); a stream of
// thousands of tiny scans only costs time.
constexpr int kMaxScans = 500;
// Larger files are not read at all.
constexpr std::uintmax_t kMaxFileSize = 256u << 20;

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void onError(j_common_ptr info) {
    auto* err = reinterpret_cast<ErrorManager*>(info->err);
    std::longjmp(err->jump, 1);
}
void onMessage(j_common_ptr) {}

// Warnings (level -1) of damaged data end the decoding; the few that say
// nothing about the pixels pass. Trace messages are ignored.
void onEmit(j_common_ptr info, int level) {
    if (level >= 0) return;
    switch (info->err->msg_code) {
    case JWRN_ADOBE_XFORM:
    case JWRN_JFIF_MAJOR:
    case JWRN_BOGUS_ICC: return;
    default: onError(info);
    }
}

void onProgress(j_common_ptr info) {
    if (info->is_decompressor &&
        reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxScans)
        onError(info);
}

} // namespace

std::optional<RgbImage> decodeJpeg(const std::uint8_t* data, std::size_t size,
                                   std::uint64_t maxPixels) {
    if (!data || size < 4 || size > 0x7fffffffu || maxPixels == 0) return std::nullopt;
    jpeg_decompress_struct info{};
    ErrorManager err{};
    jpeg_progress_mgr progress{};
    info.err = jpeg_std_error(&err.base);
    err.base.error_exit = onError;
    err.base.output_message = onMessage;
    err.base.emit_message = onEmit;
    progress.progress_monitor = onProgress;
    // Everything that must survive a longjmp lives outside this frame's registers.
    auto* image = new RgbImage;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        delete image;
        return std::nullopt;
    }
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = kWorkingMemory;
    info.progress = &progress;
    jpeg_mem_src(&info, const_cast<unsigned char*>(data), static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    info.dct_method = JDCT_ISLOW;
    info.do_fancy_upsampling = TRUE;
    // The largest of 1/1, 1/2, 1/4, 1/8 that keeps within the budget.
    bool fits = false;
    for (unsigned denom = 1; denom <= 8 && !fits; denom *= 2) {
        info.scale_num = 1;
        info.scale_denom = denom;
        jpeg_calc_output_dimensions(&info);
        fits = std::uint64_t(info.output_width) * info.output_height <= maxPixels;
    }
    if (!fits || info.output_width == 0 || info.output_height == 0 || info.output_width > 0x7fff ||
        info.output_height > 0x7fff) {
        jpeg_destroy_decompress(&info);
        delete image;
        return std::nullopt;
    }
    jpeg_start_decompress(&info);
    if (info.output_components != 3) {
        jpeg_destroy_decompress(&info);
        delete image;
        return std::nullopt;
    }
    image->width = static_cast<int>(info.output_width);
    image->height = static_cast<int>(info.output_height);
    const std::size_t stride = std::size_t(image->width) * 3;
    image->pixels.resize(stride * std::size_t(image->height));
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image->pixels.data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    RgbImage out = std::move(*image);
    delete image;
    return out;
}

std::optional<RgbImage> decodeJpegFile(const std::string& path, std::uint64_t maxPixels) {
    std::error_code ec;
    const auto fileSize = std::filesystem::file_size(path, ec);
    if (ec || fileSize > kMaxFileSize) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    return decodeJpeg(bytes.data(), bytes.size(), maxPixels);
}

std::vector<std::uint8_t> encodeJpeg(const RgbImage& image, int quality) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != std::size_t(image.width) * std::size_t(image.height) * 3)
        return {};
    jpeg_compress_struct info{};
    ErrorManager err{};
    info.err = jpeg_std_error(&err.base);
    err.base.error_exit = onError;
    err.base.output_message = onMessage;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return {};
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(image.width);
    info.image_height = static_cast<JDIMENSION>(image.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const std::size_t stride = std::size_t(image.width) * 3;
    while (info.next_scanline < info.image_height) {
        auto* row = const_cast<JSAMPROW>(image.pixels.data() + stride * info.next_scanline);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<std::uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

bool isJpegName(const std::string& path) {
    std::string s = path;
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s.find(".jpg") != std::string::npos || s.find(".jpe") != std::string::npos;
}

} // namespace vellamor::render
