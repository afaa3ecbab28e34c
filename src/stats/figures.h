// The figures the statistics dialogs show, worked out without any window:
// percentages by the one rounding rule, the chance of winning of a game, the
// groups of the summaries and of the list filter, and the points of the
// progression chart.
#pragma once

#include "stats/records.h"

#include <string>
#include <vector>

namespace vellamor::stats {

// won × 100 / (won + lost) to one decimal (0 when nothing was played).
double wonPercent(long long won, long long lost);
// 100 - won%, to one decimal.
double lostPercent(long long won, long long lost);
// One decimal, half away from zero (what formatting with "000.0" does).
double roundToTenth(double v);
// "##0.#": 33.3 → "33.3", 50 → "50", 0 → "0".
std::string formatPercent(double v);

// ---- a game's chance of winning (rule parameters 501 and 502) ----
struct Chance {
    bool custom = false; // parameter 502 is 0: "Customized game"
    double percent = 0;
    long long won = 0, played = 0;
};
Chance chanceOf(long long p501, long long p502);
// "About 3 in 10", or "Customized game".
std::string chanceText(const Chance& c);

// ---- the List page's "Show: " choices ----
enum class ListFilter { All, Won, NotWon, OverAverage, UnderAverage, NotPlayed };
bool listAccepts(ListFilter f, long long won, long long lost, double averagePercent);

// ---- the % Won and % Average summaries ----
struct ThreeCounts {
    long long first = 0, second = 0, notPlayed = 0;
    long long total() const { return first + second + notPlayed; }
    // The first two by the rule; the third is 100 minus both.
    double firstPercent() const;
    double secondPercent() const;
    double notPlayedPercent() const;
};

// ---- progression ----
struct ProgressionDate {
    int year = 0, month = 0;
    bool won = false;
};
ProgressionDate decodeProgression(const ProgressionRecord& r);
int progressionGame(const ProgressionRecord& r);

struct ProgressionPoint {
    double value = 0;  // won % so far
    std::string label; // "mmm yy" where kept, else empty
    int record = 0;    // index of the record it stands for
};
// Records of one game (gameId < 0: all), optionally only those of the months
// from..to (yyyy × 12 + month - 1; negative: no limit), as `points` points.
std::vector<ProgressionPoint> progressionPoints(const std::vector<ProgressionRecord>& records,
                                                int gameId, int points, int fromMonth = -1,
                                                int toMonth = -1);
// "Mar 03".
std::string monthLabel(int year, int month);

} // namespace vellamor::stats
