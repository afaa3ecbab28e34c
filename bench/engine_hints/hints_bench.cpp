// One hint search ("Show a legal move") in a mid-game position of Klondike,
// Spider and FreeCell (goal: 100 µs each), and whole demo games of Klondike and
// FreeCell. With --win-rate N the program instead plays the demo on deals 1..N
// of Klondike and FreeCell and prints how many it won and how the others ended.
#include "engine/deal.h"
#include "engine/demo.h"
#include "engine/engine.h"
#include "engine/hints.h"
#include "gamec/compile.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <cstring>
#include <memory>
#include <string>

namespace {

using namespace vellamor;

const gamec::CompileResult& sources() {
    static const gamec::CompileResult result =
        gamec::compileFolder(std::string(VELLAMOR_SOURCE_DIR) + "/data/games");
    return result;
}

void load(Engine& e, int id) {
    for (const gamec::CompiledGame& g : sources().games) {
        if (g.entry.id != id) continue;
        for (int i = 0; i < RuleParams::kSize; ++i)
            e.params.set(i, g.entry.params[i]);
        e.params.saveRanges();
        return;
    }
}

bool deal(Engine& e, unsigned long long number) {
    const auto digits = gameNumberDigits(std::to_string(number));
    e.state.write(field::GameNumber, gameNumberText(*digits));
    if (!newGame(e)) return false;
    e.game.dealShown = 1;
    return true;
}

// A deal played by the demo for a few moves: a position in the middle of a game.
std::unique_ptr<Engine> midGame(int id, unsigned long long number, int moves) {
    auto e = std::make_unique<Engine>();
    load(*e, id);
    deal(*e, number);
    runDemo(*e, moves);
    e->hintHistory.clear();
    e->game.tutorMode = 1;
    return e;
}

void search(benchmark::State& state, int id) {
    // The first of these deals whose position after 12 demo moves still has a move.
    std::unique_ptr<Engine> e;
    for (unsigned long long number = 12345;; ++number) {
        e = midGame(id, number, 12);
        if (findHint(*e) || number > 12445) break;
    }
    int found = 0;
    for (auto _ : state) {
        e->hintHistory.clear();
        const auto h = findHint(*e);
        found += h.has_value();
        benchmark::DoNotOptimize(h);
    }
    state.counters["found"] = found == 0 ? 0 : 1;
}

void BM_HintKlondike(benchmark::State& s) {
    search(s, 0);
}
void BM_HintFreeCell(benchmark::State& s) {
    search(s, 6);
}
void BM_HintSpider(benchmark::State& s) {
    search(s, 18);
}
BENCHMARK(BM_HintKlondike)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HintFreeCell)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HintSpider)->Unit(benchmark::kMicrosecond);

// One whole demo game per iteration, on deals 1, 2, 3, ... in turn: the demo's
// time per game and its moves a second.
void demoGames(benchmark::State& state, int id) {
    Engine e;
    load(e, id);
    unsigned long long number = 0;
    long long moves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        e.params.restoreRanges();
        deal(e, number % 1000 + 1);
        ++number;
        state.ResumeTiming();
        moves += runDemo(e, 20000).moves;
    }
    state.counters["moves/s"] =
        benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
    state.counters["moves/game"] = static_cast<double>(moves) / static_cast<double>(number);
}

void BM_DemoGameKlondike(benchmark::State& s) {
    demoGames(s, 0);
}
void BM_DemoGameFreeCell(benchmark::State& s) {
    demoGames(s, 6);
}
BENCHMARK(BM_DemoGameKlondike)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DemoGameFreeCell)->Unit(benchmark::kMillisecond);

const char* endName(DemoEnd end) {
    switch (end) {
    case DemoEnd::Won: return "won";
    case DemoEnd::NoMove: return "no move left";
    case DemoEnd::AllTried: return "every move tried";
    case DemoEnd::NoProgress: return "no progress";
    case DemoEnd::MaxMoves: return "20000 moves";
    case DemoEnd::Running:
    case DemoEnd::Stopped: break;
    }
    return "game ended";
}

int winRate(int deals) {
    for (const auto& [id, name] : {std::pair{0, "Klondike"}, std::pair{6, "FreeCell"}}) {
        Engine e;
        load(e, id);
        std::map<std::string, int> ends;
        long long moves = 0;
        int peak = 0;
        const auto start = std::chrono::steady_clock::now();
        for (int n = 1; n <= deals; ++n) {
            if (!deal(e, static_cast<unsigned long long>(n))) return 1;
            const DemoRun run = runDemo(e, 20000);
            ++ends[endName(run.end)];
            moves += run.moves;
            peak = std::max(peak, run.peakPositions);
            e.params.restoreRanges();
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%s: demo won %d of %d deals (%.1f%%), %.1f moves a deal, %.2f ms a deal, "
                    "at most %d positions remembered\n",
                    name, ends["won"], deals, 100.0 * ends["won"] / deals,
                    static_cast<double>(moves) / deals, 1000.0 * seconds / deals, peak);
        for (const auto& [end, count] : ends)
            if (end != "won") std::printf("  %-18s %d\n", end.c_str(), count);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--win-rate") == 0) return winRate(std::atoi(argv[i + 1]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
