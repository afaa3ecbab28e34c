// The pack index files of the add-on packs: CR LF, LF and CR all end a line.
#include "render/image_packs.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace vellamor::render;

namespace {

struct Host final : ImageHost {
    std::vector<std::string> messages;
    void message(std::string_view t) override { messages.emplace_back(t); }
    void writeSetting(std::string_view, std::string_view) override {}
};

} // namespace

TEST(PackIndexFiles, EveryLineEndSeparatesTheLines) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("vellamor_index_" + std::to_string(::getpid()));
    fs::create_directories(dir / "plus");
    fs::copy_file(fs::path(VELLAMOR_PROGRAM_DIR) / "SOL.RGF", dir / "SOL.RGF",
                  fs::copy_options::overwrite_existing);
    Host host;
    const auto packs = ImagePacks::open(dir.string(), host);
    ASSERT_TRUE(packs);
    for (const char* eol : {"\r\n", "\n", "\r"}) {
        {
            std::ofstream out(dir / "plus" / "b01.dat", std::ios::binary | std::ios::trunc);
            out << "[Marbles]" << eol << "BG_MARBLE_NIGHT=Night marble" << eol << "[Wood]" << eol
                << "BG_WALNUT=Walnut"; // the last line without its end
        }
        EXPECT_EQ(packs->resourceOfDisplayName("Night marble", "Backgrounds", host),
                  "BG_MARBLE_NIGHT");
        EXPECT_EQ(packs->resourceOfDisplayName("Walnut", "Backgrounds", host), "BG_WALNUT");
        EXPECT_EQ(packs->displayOfResourceName("BG_MARBLE_NIGHT", "Backgrounds", host),
                  "Night marble");
        EXPECT_EQ(packs->displayOfResourceName("BG_WALNUT", "Backgrounds", host), "Walnut");
    }
    EXPECT_TRUE(host.messages.empty());
    fs::remove_all(dir);
}
