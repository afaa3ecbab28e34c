// The settings file is read afresh at every read (nothing of it is kept, so
// that several groups open at once never undo each other's writes). This
// measures what that costs on a settings file of every key the program knows
// (about 3 kB): one read, the start-up's group of reads, and a group of two
// writes with its commit. Goal: the start-up group well under 10 ms.
#include "store/settings.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using namespace vellamor::store;

struct SettingsFile {
    SettingsFile() {
        std::string tmpl =
            (std::filesystem::temp_directory_path() / "vellamor-bench-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) std::abort();
        folder = tmpl;
        path = folder + "/Cfg.dat";
        Settings s(path, nullptr);
        for (const SettingKey* k : allSettingKeys())
            s.setText(*k, s.defaultOf(*k).empty() ? "0" : s.defaultOf(*k));
        s.commit();
        size = std::filesystem::file_size(path);
    }
    ~SettingsFile() { std::filesystem::remove_all(folder); }
    std::string folder, path;
    std::uintmax_t size = 0;
};

SettingsFile& settingsFile() {
    static SettingsFile file;
    return file;
}

void BM_SettingsOneRead(benchmark::State& state) {
    Settings s(settingsFile().path, nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(s.flag(key::Full_Screen_Help)); // the last key of the file
    state.counters["file_kB"] = static_cast<double>(settingsFile().size) / 1024.0;
}
BENCHMARK(BM_SettingsOneRead)->Unit(benchmark::kMicrosecond);

// As many reads as the main window's creation makes of its preferences.
void BM_SettingsStartUpReads(benchmark::State& state) {
    const auto keys = allSettingKeys();
    for (auto _ : state) {
        Settings s(settingsFile().path, nullptr);
        for (std::size_t i = 0; i < 60; ++i)
            benchmark::DoNotOptimize(s.text(*keys[i * 2 % keys.size()]));
    }
}
BENCHMARK(BM_SettingsStartUpReads)->Unit(benchmark::kMillisecond);

void BM_SettingsTwoWritesAndCommit(benchmark::State& state) {
    long n = 0;
    for (auto _ : state) {
        Settings s(settingsFile().path, nullptr);
        ++n;
        s.setInteger(key::MainWindowState_Left, n % 100);
        s.setInteger(key::MainWindowState_Top, n % 100 + 1);
        if (!s.commit()) state.SkipWithError("commit failed");
    }
}
BENCHMARK(BM_SettingsTwoWritesAndCommit)->Unit(benchmark::kMillisecond);

} // namespace
