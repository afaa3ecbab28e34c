// Opening the statistics dialogs over real amounts of data: the Statistics
// dialog (its List page fills 300 games from a Stat.dat of 300 games × 20
// players, the Total page adds them, the charts are drawn) and the Log
// dialog over a log of 100,000 lines, "All records" and the fast choice.
#include "stats/stats_store.h"
#include "stats/ui/log_dialog.h"
#include "stats/ui/statistics_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

using namespace vellamor;
using namespace vellamor::stats;
using namespace vellamor::stats::ui;

constexpr int kGames = 300, kPlayers = 20, kLogLines = 100000;

class QuietHost final : public store::StoreHost {
public:
    void message(std::string_view text) override { throw std::runtime_error(std::string(text)); }
    bool showAdvice(std::string_view, int) override { return false; }
    store::AdviceAnswer askAdvice(std::string_view, bool) override { return {}; }
    void busy(bool) override {}
};

class QuietUi final : public StatsUi {
public:
    void integrityFailure(std::string_view) override {}
    void newHiScore(HiScoreKind, int, int, std::string_view) override {}
    bool confirmOverallChange(std::string_view, long long, long long) override { return false; }
};

class NoWindow final : public StatsUiHost {
public:
    bool askYesNo(QWidget*, const QString&, bool) override { return false; }
    bool askOkCancel(QWidget*, const QString&) override { return false; }
    void inform(QWidget*, const QString&) override {}
    void runCommand(Command) override {}
    void playGame(int, const QString&) override {}
    void resetRunCounters() override {}
    void deleteProgressionFiles() override {}
    void setConfirmEnterHiScores(bool) override {}
};

std::string playerName(int p) {
    return "Player " + std::to_string(p + 1);
}

struct Data {
    std::string folder;
    QuietHost host;
    QuietUi ui;
    NoWindow window;
    std::unique_ptr<StatsStore> store;
    StatsContext ctx;

    Data() {
        std::string tmpl =
            (std::filesystem::temp_directory_path() / "vellamor-statsui-bench-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        folder = tmpl + "/";
        const Moment at{"20260101", "12:00:00", 2026, 1};
        std::string stat = "[Version]\r\nVersion=0300\r\n", log, progression;
        for (int g = 0; g < kGames; ++g) {
            stat += "\r\n[" + sectionOf(g) + "]\r\n";
            for (int p = 0; p < kPlayers; ++p)
                stat += playerName(p) + "=" + formatStatRecord({g % 7, p % 5, 3, 2, 1, 0, 4000}) +
                        "\r\n";
            ctx.games.push_back({g, QStringLiteral("Game %1").arg(g), g % 9, 10, {}});
        }
        for (int i = 0; i < kLogLines; ++i) {
            LogLine l;
            l.end = at;
            l.seconds = 300 + i % 600;
            l.gameId = i % kGames;
            l.gameName = "Game " + std::to_string(l.gameId);
            l.player = playerName(i % kPlayers);
            l.won = i % 3 == 0;
            l.score = "52";
            l.number = std::to_string(1000 + i);
            log += formatLogLine(l) + "\r\n";
            if (i % kPlayers == 9) {
                const ProgressionRecord r = progressionRecord(l.gameId, 2026, 1, l.won);
                progression.append(reinterpret_cast<const char*>(r.data()), 4);
            }
        }
        std::ofstream(folder + "Stat.dat", std::ios::binary) << stat;
        std::ofstream(folder + "Stat_log.dat", std::ios::binary) << log;
        std::ofstream(folder + "Stat_prg_" + playerName(9) + ".dat", std::ios::binary)
            << progression;
        store = std::make_unique<StatsStore>(store::DataFolder(folder), host, ui);
        store->ensureFiles(playerName(9));
        ctx.store = store.get();
        ctx.host = &window;
        ctx.player = QString::fromStdString(playerName(9));
        for (int p = 0; p < kPlayers; ++p)
            ctx.players << QString::fromStdString(playerName(p));
        ctx.gameId = 150;
    }
    ~Data() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

Data& data() {
    static Data d;
    return d;
}

// The Statistics dialog built and filled: Stat.dat read once, 300 list rows,
// the totals, two progression charts over the player's 5,000 records.
void BM_StatisticsDialogOpen(benchmark::State& state) {
    Data& d = data();
    for (auto _ : state) {
        StatisticsDialog dialog(d.ctx, nullptr);
        benchmark::DoNotOptimize(dialog.list()->rowCountAll());
    }
}
BENCHMARK(BM_StatisticsDialogOpen)->Unit(benchmark::kMillisecond);

// The List page sorted by "%Won" (a header click).
void BM_StatisticsListSort(benchmark::State& state) {
    Data& d = data();
    StatisticsDialog dialog(d.ctx, nullptr);
    for (auto _ : state)
        dialog.list()->sortByColumn(3);
}
BENCHMARK(BM_StatisticsListSort)->Unit(benchmark::kMillisecond);

// The Log dialog over 100,000 lines: the fast choice (last 10,001) as it
// opens, then all records.
void BM_LogDialogOpenFast(benchmark::State& state) {
    Data& d = data();
    for (auto _ : state) {
        LogDialog dialog(d.ctx, nullptr, {}, -1);
        benchmark::DoNotOptimize(dialog.shownCount());
    }
}
BENCHMARK(BM_LogDialogOpenFast)->Unit(benchmark::kMillisecond);

void BM_LogDialogAllRecords(benchmark::State& state) {
    Data& d = data();
    for (auto _ : state) {
        LogDialog dialog(d.ctx, nullptr, {}, -1);
        dialog.browse()->setCurrentIndex(1);
        if (dialog.shownCount() != kLogLines) state.SkipWithError("not every record shown");
    }
}
BENCHMARK(BM_LogDialogAllRecords)->Unit(benchmark::kMillisecond);

// Filtering the whole log on one player and one game.
void BM_LogDialogFilter(benchmark::State& state) {
    Data& d = data();
    LogDialog dialog(d.ctx, nullptr, {}, -1);
    dialog.browse()->setCurrentIndex(1);
    int i = 0;
    for (auto _ : state) {
        dialog.players()->setCurrentIndex(1 + i++ % kPlayers);
        benchmark::DoNotOptimize(dialog.shownCount());
    }
}
BENCHMARK(BM_LogDialogFilter)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
