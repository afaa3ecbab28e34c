// Writers killed in the middle of a write: the settings file and a sectioned
// file stay whole (old or new content, byte for byte), and the replacement
// files the kills leave behind are removed when the data folder is next
// opened, unless a running writer still holds them.
#include "store/data_folder.h"
#include "store/file_util.h"
#include "store/ini_file.h"
#include "store/sectioned_file.h"
#include "store_fixture.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <iostream>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vellamor::store {
namespace {

using testing::leftoverTemps;
using testing::readFile;
using testing::RecordingHost;
using testing::TempFolder;

// The two versions every write alternates between: a changed width, so that
// each write replaces the whole file, and enough other lines that a write
// takes several blocks.
const char* version(int v) {
    return v == 0 ? "1" : "22222";
}

void writeSettings(const std::string& path, int v) {
    IniFile ini(path, nullptr);
    ini.writeString("Preference", "Version", version(v));
    ini.commit();
}

void writeSectioned(const std::string& path, int v, StoreHost& host) {
    SectionedFile f(path, host);
    f.writeKey("0018", "Count", version(v));
}

// Files of both kinds with many other lines; their texts in both versions.
struct Files {
    std::string settings, sectioned;
    std::string settingsText[2], sectionedText[2];
};

// A folder in memory where there is one (/dev/shm): a writer killed while it
// flushes to disk dies only when the flush is done, which makes 200 kills on
// a busy disk take long; what a kill leaves behind is the same.
class MemoryFolder {
public:
    MemoryFolder() {
        const std::filesystem::path base =
            ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string tmpl = (base / "vellamor-kill-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        path_ = tmpl + "/";
    }
    ~MemoryFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    std::string operator/(std::string_view name) const { return path_ + std::string(name); }

private:
    std::string path_;
};

Files prepare(const MemoryFolder& dir, RecordingHost& host) {
    Files f{dir / "Cfg.dat", dir / "Stat.dat", {}, {}};
    {
        IniFile ini(f.settings, nullptr);
        for (int i = 0; i < 400; ++i)
            ini.writeString("Filler", "Key_" + std::to_string(i),
                            std::string(40, static_cast<char>('a' + i % 26)));
        ini.commit();
    }
    for (int i = 0; i < 800; ++i)
        SectionedFile(f.sectioned, host).writeKey("Filler", "K" + std::to_string(i), "0123456789");
    for (int v : {1, 0, 1, 0}) { // the first round may add what later rounds keep
        writeSettings(f.settings, v);
        writeSectioned(f.sectioned, v, host);
        f.settingsText[v] = readFile(f.settings);
        f.sectionedText[v] = readFile(f.sectioned);
    }
    return f;
}

// A child process that rewrites both files for ever, alternating the versions.
pid_t startWriter(const Files& f) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        RecordingHost host;
        for (int v = 1;; v ^= 1) {
            writeSettings(f.settings, v);
            writeSectioned(f.sectioned, v, host);
        }
    }
    return pid;
}

void stopWriter(pid_t pid) {
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
}

TEST(KilledWriters, FilesStayWholeAndLeftoversGoAtTheNextOpen) {
    MemoryFolder data;
    TempFolder program;
    RecordingHost host;
    const Files f = prepare(data, host);
    ASSERT_NE(f.settingsText[0], f.settingsText[1]);
    ASSERT_NE(f.sectionedText[0], f.sectionedText[1]);

    // How long a round of both writes takes here: the kills fall anywhere in
    // the first two rounds, but no later than 10 ms after the start, so that
    // the 200 kills take a few seconds even where flushing to disk is slow.
    const auto start = std::chrono::steady_clock::now();
    for (int v : {1, 0}) {
        writeSettings(f.settings, v);
        writeSectioned(f.sectioned, v, host);
    }
    const auto round = std::clamp<std::chrono::steady_clock::duration>(
        std::chrono::steady_clock::now() - start, std::chrono::microseconds(200),
        std::chrono::milliseconds(10));

    std::mt19937 random(20031213);
    std::uniform_int_distribution<long long> moment(0, round.count());
    for (int k = 0; k < 200; ++k) {
        const pid_t pid = startWriter(f);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::steady_clock::duration(moment(random)));
        stopWriter(pid);
        const std::string settings = readFile(f.settings), sectioned = readFile(f.sectioned);
        ASSERT_TRUE(settings == f.settingsText[0] || settings == f.settingsText[1])
            << "kill " << k << ": the settings file is torn";
        ASSERT_TRUE(sectioned == f.sectionedText[0] || sectioned == f.sectionedText[1])
            << "kill " << k << ": the sectioned file is torn: " << sectioned.size() << " bytes, "
            << f.sectionedText[0].size() << " or " << f.sectionedText[1].size()
            << " expected; ends "
            << sectioned.substr(sectioned.size() > 60 ? sectioned.size() - 60 : 0);
    }
    const std::size_t left = leftoverTemps(data.path()).size();
    std::cout << left << " replacement files left by 200 kills\n";

    testing::writeFile(program / std::string(file::kPointer), data.path() + "\r\n");
    const DataFolder opened = openDataFolder(program.path(), host);
    EXPECT_EQ(opened.folder(), data.path());
    EXPECT_TRUE(leftoverTemps(data.path()).empty());
    EXPECT_EQ(testing::listFolder(data.path()), (std::vector<std::string>{"Cfg.dat", "Stat.dat"}));
    EXPECT_TRUE(host.messages.empty());
}

// Another instance of the program in the middle of a write keeps its
// replacement file; once it is gone, the file goes too. Files that only look
// like replacement files stay.
TEST(KilledWriters, ReplacementFilesOfRunningWritersStay) {
    TempFolder data;
    int ready[2], hold[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(hold), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ReplacementFile file;
        file.create(data / "Cfg.dat");
        file.write("[Preference]\r\n");
        char c = 'r';
        (void)!::write(ready[1], &c, 1);
        (void)!::read(hold[0], &c, 1); // until the parent has looked
        file.commit();
        ::_exit(0);
    }
    ASSERT_GT(pid, 0);
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(leftoverTemps(data.path()).size(), 1u);

    // Stale ones beside it: an empty one (killed at once) and a written one.
    testing::writeFile(data / "rplAb12Zz", "");
    testing::writeFile(data / "rpl000000", "[0018]\r\nCount=1\r\n");
    // Not replacement files.
    testing::writeFile(data / "rpl12", "x");
    testing::writeFile(data / "rpl1234567", "x");
    testing::writeFile(data / "rpl-_.+,;", "x");
    std::filesystem::create_directory(data / "rplFOLDER");
    std::filesystem::create_symlink(data / "rpl12", data / "rplLINKED");

    EXPECT_EQ(removeStaleReplacementFiles(data.path()), 2);
    const auto left = leftoverTemps(data.path());
    EXPECT_EQ(left.size(), 6u);
    EXPECT_EQ(std::count(left.begin(), left.end(), "rplAb12Zz"), 0);
    EXPECT_EQ(std::count(left.begin(), left.end(), "rpl000000"), 0);

    // The writer finishes: its file becomes Cfg.dat.
    ASSERT_EQ(::write(hold[1], &c, 1), 1);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_EQ(readFile(data / "Cfg.dat"), "[Preference]\r\n");
    EXPECT_EQ(removeStaleReplacementFiles(data.path()), 0);
    EXPECT_EQ(leftoverTemps(data.path()).size(), 5u);
    for (int fd : {ready[0], ready[1], hold[0], hold[1]})
        ::close(fd);
}

} // namespace
} // namespace vellamor::store
