// JPEG pictures from outside the program: streams that lie about their size or
// end early are refused, large genuine ones are scaled down on decoding, and a
// background picture is decoded once, not at every layout.
#include "render/image_packs.h"
#include "render/jpeg_codec.h"
#include "render/resource_names.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace vellamor::render;

namespace {

// A picture with some detail, so that its stream is not trivially short.
RgbImage pattern(int w, int h) {
    RgbImage img;
    img.width = w;
    img.height = h;
    img.pixels.resize(std::size_t(w) * std::size_t(h) * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &img.pixels[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 3];
            p[0] = std::uint8_t(x * 7 + y);
            p[1] = std::uint8_t((x ^ y) * 13);
            p[2] = std::uint8_t(y * 5);
        }
    return img;
}

// Writes width and height into the frame header (SOF0) of a baseline stream.
Bytes withFrameSize(Bytes data, int width, int height) {
    for (std::size_t i = 0; i + 8 < data.size(); ++i)
        if (data[i] == 0xFF && data[i + 1] == 0xC0) {
            data[i + 5] = std::uint8_t(height >> 8);
            data[i + 6] = std::uint8_t(height);
            data[i + 7] = std::uint8_t(width >> 8);
            data[i + 8] = std::uint8_t(width);
            return data;
        }
    ADD_FAILURE() << "no frame header";
    return data;
}

struct NullHost final : ImageHost {
    std::vector<std::string> messages;
    void message(std::string_view t) override { messages.emplace_back(t); }
    void writeSetting(std::string_view, std::string_view) override {}
};

struct TempDir {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("vellamor_jpeg_" + std::to_string(::getpid()));
    TempDir() { std::filesystem::create_directories(path); }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::string write(const char* name, const Bytes& data) const {
        const std::string file = (path / name).string();
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
        return file;
    }
};

} // namespace

// A small stream whose frame header claims a huge picture, a real stream cut
// short, and a stream with damaged data are refused at once, without
// allocating what the header claims.
TEST(JpegHostile, LyingAndDamagedStreamsAreRefused) {
    const Bytes small = encodeJpeg(pattern(64, 48), 90);
    const Bytes real = encodeJpeg(pattern(1200, 900), 90);
    ASSERT_FALSE(small.empty());
    ASSERT_GT(real.size(), 8000u);
    Bytes extraneous = real; // junk bytes before the end marker
    extraneous.insert(extraneous.end() - 2, {0x12, 0x34, 0x56});
    Bytes damaged = real; // entropy-coded bytes replaced by a marker that ends the data
    damaged[real.size() / 2] = 0xFF;
    damaged[real.size() / 2 + 1] = 0xD9;

    const struct {
        const char* what;
        Bytes data;
    } cases[] = {
        {"header says 16384 x 16384", withFrameSize(small, 16384, 16384)},
        {"header says 65535 x 65535", withFrameSize(small, 65535, 65535)},
        {"header says 3000 x 2000", withFrameSize(small, 3000, 2000)},
        {"first 4 KB of a real picture", Bytes(real.begin(), real.begin() + 4096)},
        {"real picture without its end", Bytes(real.begin(), real.end() - 300)},
        {"extraneous bytes", extraneous},
        {"end marker in the data", damaged},
    };
    const auto start = std::chrono::steady_clock::now();
    for (const auto& c : cases) {
        EXPECT_FALSE(decodeJpeg(c.data.data(), c.data.size())) << c.what;
        EXPECT_TRUE(decodeJpegImage(c.data).isNull()) << c.what;
    }
    // Refusing is quick (the lying stream used to decode for seconds).
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

    const auto whole = decodeJpeg(real.data(), real.size());
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->width, 1200);
    EXPECT_EQ(whole->height, 900);
}

// A picture above the pixel budget is decoded at the largest of 1/2, 1/4, 1/8
// that fits, and refused when not even 1/8 fits.
TEST(JpegHostile, LargePicturesAreScaledIntoTheBudget) {
    const Bytes data = encodeJpeg(pattern(400, 300), 90);
    const struct {
        std::uint64_t budget;
        int width, height; // 0: refused
    } cases[] = {
        {120000, 400, 300}, {119999, 200, 150}, {30000, 200, 150},
        {29999, 100, 75},   {1900, 50, 38},     {1899, 0, 0},
    };
    for (const auto& c : cases) {
        const auto img = decodeJpeg(data.data(), data.size(), c.budget);
        if (c.width == 0) {
            EXPECT_FALSE(img) << c.budget;
            continue;
        }
        ASSERT_TRUE(img) << c.budget;
        EXPECT_EQ(img->width, c.width) << c.budget;
        EXPECT_EQ(img->height, c.height) << c.budget;
        EXPECT_EQ(img->pixels.size(), std::size_t(c.width) * std::size_t(c.height) * 3);
        const QImage q = decodeJpegImage(data, c.budget);
        EXPECT_EQ(q.size(), QSize(c.width, c.height)) << c.budget;
    }
    // Picture files of other formats keep to the budget too.
    TempDir dir;
    QImage big(400, 300, QImage::Format_RGB32);
    big.fill(Qt::red);
    const std::string png = (dir.path / "big.png").string();
    ASSERT_TRUE(big.save(QString::fromStdString(png)));
    EXPECT_EQ(loadPictureFile(png, 120000).size(), QSize(400, 300));
    const QImage scaled = loadPictureFile(png, 30000);
    EXPECT_FALSE(scaled.isNull());
    EXPECT_LE(std::uint64_t(scaled.width()) * std::uint64_t(scaled.height()), 30000u);
    EXPECT_GE(pictureBudget(), 8'000'000u);
    EXPECT_LE(pictureBudget(), 32'000'000u);
}

// The background is asked for at every layout; its picture is decoded once
// while the file stays the same, again when it changes, and a bad picture is
// not decoded again either.
TEST(JpegHostile, BackgroundPicturesAreDecodedOnce) {
    NullHost host;
    const auto packs = ImagePacks::open(VELLAMOR_PROGRAM_DIR, host);
    ASSERT_TRUE(packs);
    TempDir dir;
    const std::string file = dir.write("sea.jpg", encodeJpeg(pattern(80, 60), 90));
    const std::string lying =
        dir.write("lie.jpg", withFrameSize(encodeJpeg(pattern(64, 48)), 16384, 16384));

    const std::size_t before = packs->pictureCache().decodes();
    for (int layout = 0; layout < 5; ++layout) {
        EXPECT_EQ(packs->picture(file).size(), QSize(80, 60));
        EXPECT_TRUE(packs->picture(lying).isNull());
    }
    EXPECT_EQ(packs->pictureCache().decodes() - before, 2u);

    dir.write("sea.jpg", encodeJpeg(pattern(40, 30), 90)); // the player replaced the file
    EXPECT_EQ(packs->picture(file).size(), QSize(40, 30));
    EXPECT_EQ(packs->pictureCache().decodes() - before, 3u);

    QImage bg;
    for (int layout = 0; layout < 3; ++layout)
        EXPECT_TRUE(packs->loadAddonJpeg(bg, "bg_walnut", kBackgroundPack));
    EXPECT_FALSE(packs->loadAddonJpeg(bg, "bg_nothing_like_it", kBackgroundPack));
    EXPECT_FALSE(packs->loadAddonJpeg(bg, "bg_nothing_like_it", kBackgroundPack));
    EXPECT_EQ(packs->pictureCache().decodes() - before, 5u);
    EXPECT_TRUE(host.messages.empty());
}
