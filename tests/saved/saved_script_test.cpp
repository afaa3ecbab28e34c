// The driver's save, load, restart, bookmark, gotobookmark and hold commands:
// a bad file is refused with the program's message and the table stays; the
// held game is removed once it is on the table.
#include "cli/param_file.h"
#include "cli/script.h"
#include "store/file_util.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <vector>

namespace vellamor::cli {
namespace {

class Folder {
public:
    Folder() {
        std::string t =
            (std::filesystem::temp_directory_path() / "vellamor-cli-saved-XXXXXX").string();
        EXPECT_NE(::mkdtemp(t.data()), nullptr);
        path_ = t + "/";
    }
    ~Folder() { std::filesystem::remove_all(path_); }
    std::string operator/(const char* name) const { return path_ + name; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Runs the script on the sample Klondike (game number 42), with a data folder.
std::string run(const std::string& script, const std::string& data, bool expectOk = true) {
    std::ostringstream out;
    ScriptRunner runner(out);
    RuleParams params;
    EXPECT_TRUE(readParamFile(VELLAMOR_SOURCE_DIR "/data/params/klondike.txt", params).ok);
    runner.setParams(params);
    runner.setGameNumber("0000000000042");
    runner.setDataFolder(data, "Player 1");
    std::istringstream in(script);
    const ScriptResult r = runner.run(in);
    EXPECT_EQ(r.ok, expectOk) << r.error;
    return out.str();
}

std::vector<std::string> lines(const std::string& out) {
    std::vector<std::string> v;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);)
        v.push_back(l);
    return v;
}

// The n lines after the first (or last) "done".
std::vector<std::string> after(const std::vector<std::string>& v, bool last, std::size_t n) {
    auto it = last ? std::find(v.rbegin(), v.rend(), "done").base() - 1
                   : std::find(v.begin(), v.end(), "done");
    EXPECT_NE(it, v.end());
    if (it == v.end() || static_cast<std::size_t>(v.end() - it) <= n) return {};
    return {it + 1, it + 1 + static_cast<std::ptrdiff_t>(n)};
}

std::size_t bookmarkFiles(const std::string& folder) {
    std::size_t n = 0;
    for (const auto& f : std::filesystem::directory_iterator(folder))
        n += f.path().filename().string().starts_with("~so");
    return n;
}

TEST(SavedScript, SaveThenLoadGivesTheSameTable) {
    Folder dir;
    const std::string file = dir / "k.gam";
    const auto out =
        lines(run("deal\ndemo 10\nsave " + file + "\nshow\nscore\npass\ndemo 5\nload " + file +
                      "\nshow\nscore\npass\n",
                  dir.path()));
    const auto saved = after(out, false, kPileLines + 2);
    ASSERT_EQ(saved.size(), static_cast<std::size_t>(kPileLines + 2));
    EXPECT_EQ(after(out, true, kPileLines + 2), saved);
    // The game in play was ended before the saved one came.
    EXPECT_NE(std::find_if(out.begin(), out.end(),
                           [](const std::string& l) { return l.starts_with("won no seconds"); }),
              out.end());
}

TEST(SavedScript, BadFilesAreRefusedAndTheGameStays) {
    Folder dir;
    std::ofstream(dir / "short.gam") << "[S-0920]0000\r\n";
    const std::string out =
        run("deal\ndemo 3\nload " + dir / "short.gam" + "\nload " + dir / "none.gam" + "\nundo\n",
            dir.path());
    EXPECT_NE(out.find("message: Error in reading the file: " + dir / "short.gam"),
              std::string::npos);
    EXPECT_NE(out.find("message: File not found: " + dir / "none.gam"), std::string::npos);
    EXPECT_EQ(out.find("\nwon "), std::string::npos) << out; // the game in play was not left
    EXPECT_EQ(out.substr(out.size() - 5), "done\n");         // and its undo list is there
}

TEST(SavedScript, HeldGameIsResumedOnceAndThenGone) {
    Folder dir;
    const std::string out =
        run("deal\ndemo 4\nhold\nload held\nload held\nrestart\npass\n", dir.path());
    EXPECT_NE(out.find("done\ndone\nmessage: File not found: " + dir / "Stat_e01.dat"),
              std::string::npos)
        << out;
    EXPECT_FALSE(store::fileExists(dir / "Stat_e01.dat"));
    EXPECT_NE(out.find("sound: Restart\ndone\n1\n"), std::string::npos) << out;
}

TEST(SavedScript, BookmarkIsGoneWhenTheGameEnds) {
    Folder dir, temp;
    const char* before = std::getenv("TMPDIR");
    const std::string saved = before ? before : "";
    ::setenv("TMPDIR", temp.path().c_str(), 1);
    const std::string out = run(
        "deal\ndemo 4\nbookmark\nbookmark\ndemo 4\ngotobookmark\nend\ngotobookmark\n", dir.path());
    EXPECT_EQ(bookmarkFiles(temp.path()), 0u) << out;
    EXPECT_NE(out.find("done\ndone\n"), std::string::npos);
    EXPECT_EQ(out.substr(out.size() - 8), "refused\n") << out;
    if (before)
        ::setenv("TMPDIR", saved.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
}

} // namespace
} // namespace vellamor::cli
