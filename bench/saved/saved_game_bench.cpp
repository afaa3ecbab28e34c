// Reading and writing a saved game: a Klondike game after 60 moves (61 undo
// steps), read and checked whole, and the text written for it.
#include "engine/engine.h"
#include "store/file_util.h"
#include "store/saved_game.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

using namespace vellamor;

std::optional<RuleParams> klondike(int) {
    RuleParams p;
    p.set(prm::Cards, 52);
    p.set(prm::Foundations, 4);
    p.set(prm::Tableaus, 7);
    p.saveRanges();
    return p;
}

const std::string& sample() {
    static const std::string text = [] {
        std::string t;
        store::readWholeFile(VELLAMOR_SOURCE_DIR "/tests/fuzz/saved/corpus/long.gam", t);
        return t;
    }();
    return text;
}

void BM_ReadSavedGame(benchmark::State& state) {
    for (auto _ : state) {
        const store::SavedGameRead r = store::parseSavedGame(sample(), klondike);
        benchmark::DoNotOptimize(r.status);
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations() * sample().size()));
}

void BM_WriteSavedGameText(benchmark::State& state) {
    const store::SavedGameRead r = store::parseSavedGame(sample(), klondike);
    Engine e;
    store::applySavedGame(e, *r.game, r.params, "Klondike", std::chrono::system_clock::now());
    for (auto _ : state) {
        const std::string text = store::savedGameText(e);
        benchmark::DoNotOptimize(text.data());
    }
}

} // namespace

BENCHMARK(BM_ReadSavedGame);
BENCHMARK(BM_WriteSavedGameText);
BENCHMARK_MAIN();
