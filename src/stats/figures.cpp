#include "stats/figures.h"

#include <cmath>
#include <cstdio>

namespace vellamor::stats {

double roundToTenth(double v) {
    const double t = std::floor(std::fabs(v) * 10.0 + 0.5 + 1e-9) / 10.0;
    return v < 0 ? -t : t;
}

double wonPercent(long long won, long long lost) {
    if (won + lost <= 0) return 0;
    return roundToTenth(static_cast<double>(won) * 100.0 / static_cast<double>(won + lost));
}

double lostPercent(long long won, long long lost) {
    return roundToTenth(100.0 - wonPercent(won, lost));
}

std::string formatPercent(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f", roundToTenth(v));
    std::string s = buf;
    if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
    if (s == "-0") s = "0";
    return s;
}

Chance chanceOf(long long p501, long long p502) {
    Chance c;
    c.won = p501;
    c.played = p502;
    c.custom = p502 == 0;
    if (!c.custom && p502 > 0 && p501 >= 0)
        c.percent = roundToTenth(static_cast<double>(p501) * 100.0 / static_cast<double>(p502));
    return c;
}

std::string chanceText(const Chance& c) {
    if (c.custom) return "Customized game";
    return "About " + std::to_string(c.won) + " in " + std::to_string(c.played);
}

bool listAccepts(ListFilter f, long long won, long long lost, double averagePercent) {
    const double w = wonPercent(won, lost);
    switch (f) {
    case ListFilter::All: return true;
    case ListFilter::Won: return won > 0;
    case ListFilter::NotWon: return won == 0 && lost > 0;
    case ListFilter::OverAverage: return w >= averagePercent;
    case ListFilter::UnderAverage: return w < averagePercent;
    case ListFilter::NotPlayed: return won == 0 && lost == 0;
    }
    return true;
}

double ThreeCounts::firstPercent() const {
    return wonPercent(first, second + notPlayed);
}
double ThreeCounts::secondPercent() const {
    return wonPercent(second, first + notPlayed);
}
double ThreeCounts::notPlayedPercent() const {
    if (total() == 0) return 0;
    return roundToTenth(100.0 - firstPercent() - secondPercent());
}

ProgressionDate decodeProgression(const ProgressionRecord& r) {
    ProgressionDate d;
    d.year = r[2] + 1867 + (r[2] < 124 ? 100 : 0);
    d.won = r[3] > 100;
    d.month = d.won ? r[3] - 100 : r[3] - 50;
    return d;
}

int progressionGame(const ProgressionRecord& r) {
    return (r[0] - 33) * 100 + (r[1] - 33);
}

std::string monthLabel(int year, int month) {
    static const char* const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const char* name = month >= 1 && month <= 12 ? names[month - 1] : "???";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s %02d", name, ((year % 100) + 100) % 100);
    return buf;
}

std::vector<ProgressionPoint> progressionPoints(const std::vector<ProgressionRecord>& records,
                                                int gameId, int points, int fromMonth,
                                                int toMonth) {
    struct Taken {
        ProgressionDate date;
        int index;
    };
    std::vector<Taken> taken;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (gameId >= 0 && progressionGame(records[i]) != gameId) continue;
        const ProgressionDate d = decodeProgression(records[i]);
        const int m = d.year * 12 + d.month - 1;
        if ((fromMonth >= 0 && m < fromMonth) || (toMonth >= 0 && m > toMonth)) continue;
        taken.push_back({d, static_cast<int>(i)});
    }
    std::vector<ProgressionPoint> out;
    if (taken.empty()) return out;
    const std::size_t n = taken.size();
    const std::size_t step = points > 0 && n > static_cast<std::size_t>(points)
                                 ? n / static_cast<std::size_t>(points)
                                 : 1;
    long long won = 0, lost = 0;
    for (std::size_t i = 0; i < n; ++i) {
        (taken[i].date.won ? won : lost) += 1;
        if (i % step == 0 || i + 1 == n)
            out.push_back({wonPercent(won, lost),
                           monthLabel(taken[i].date.year, taken[i].date.month), taken[i].index});
    }
    // Labels: the first, the middle and the last point, a repeat dropped.
    const std::size_t middle = out.size() / 2;
    std::string shown;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i != 0 && i != middle && i + 1 != out.size()) {
            out[i].label.clear();
            continue;
        }
        if (i != 0 && out[i].label == shown)
            out[i].label.clear();
        else
            shown = out[i].label;
    }
    if (out.size() == 1) { // drawn twice, so that a line shows
        out.push_back(out.front());
        out.back().label.clear();
    }
    return out;
}

} // namespace vellamor::stats
