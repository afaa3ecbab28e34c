// Shared pieces of the statistics tests: a data folder in a temporary folder,
// a store with a host and a UI that record what the player would see.
#pragma once

#include "stats/stats_store.h"
#include "store/file_util.h"
#include "store_fixture.h"

#include <string>
#include <vector>

namespace vellamor::stats::testing {

using store::testing::readFile;
using store::testing::TempFolder;
using store::testing::writeFile;

class RecordingUi : public StatsUi {
public:
    void integrityFailure(std::string_view text) override { failures.emplace_back(text); }
    void newHiScore(HiScoreKind, int id, int place, std::string_view message) override {
        hiScores.push_back({id, place, std::string(message)});
    }
    bool confirmOverallChange(std::string_view player, long long stored, long long sum) override {
        asked.push_back(std::string(player) + " " + std::to_string(stored) + " " +
                        std::to_string(sum));
        return answer;
    }
    struct NewEntry {
        int id, place;
        std::string message;
    };
    std::vector<std::string> failures, asked;
    std::vector<NewEntry> hiScores;
    bool answer = false;
};

struct StatsFixture : ::testing::Test {
    TempFolder tmp;
    store::testing::RecordingHost host;
    RecordingUi ui;
    StatsStore stats{store::DataFolder(tmp.path()), host, ui};

    std::string path(std::string_view name) const { return tmp / name; }
};

} // namespace vellamor::stats::testing
