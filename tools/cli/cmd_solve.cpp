// `solve --game ID --start A --end B [--budget POSITIONS] [--time MS]
// [--threads N] [--moves] [--depth-first] [--catalogue FILE]`: runs the solver on a range of
// deals and prints one verdict line per deal, then a summary.
#include "cli/cli_catalogue.h"
#include "cli/commands.h"
#include "engine/deal.h"
#include "solver/solver.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <ostream>
#include <thread>
#include <vector>

namespace vellamor::cli {

namespace {

constexpr const char* kUsage =
    "usage: vellamor-cli solve --game ID --start A --end B [--budget POSITIONS] [--time MS]\n"
    "                          [--threads N] [--moves] [--depth-first] [--catalogue FILE]\n";

bool number(const std::string& text, long long min, long long max, long long& v) {
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return !text.empty() && ec == std::errc() && ptr == text.data() + text.size() && v >= min &&
           v <= max;
}

solver::Result solveDeal(const RuleParams& params, const StateRecord& named, long long deal,
                         const solver::Limits& limits) {
    Engine e;
    e.params = params;
    e.state = named;
    e.state.write(field::GameNumber, gameNumberText(*gameNumberDigits(std::to_string(deal))));
    if (!newGame(e)) return {};
    e.game.dealShown = 1;
    return solver::Solver(e).solve(limits);
}

int cmdSolve(const Args& args, std::ostream& out, std::ostream& err) {
    std::string gameText, cataloguePathGiven;
    long long start = -1, end = -1, budget = 2'000'000, timeMs = 0, threads = 1;
    bool moves = false, haveGame = false, depthFirst = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--moves" || a == "--depth-first") {
            (a == "--moves" ? moves : depthFirst) = true;
            continue;
        }
        if (a != "--game" && a != "--catalogue" && a != "--start" && a != "--end" &&
            a != "--budget" && a != "--time" && a != "--threads") {
            err << "vellamor-cli solve: unknown argument \"" << a << "\"\n" << kUsage;
            return 2;
        }
        if (i + 1 >= args.size()) {
            err << "vellamor-cli solve: " << a << " needs a value\n";
            return 2;
        }
        const std::string& value = args[++i];
        bool ok = true;
        if (a == "--game") {
            gameText = value;
            haveGame = true;
        } else if (a == "--catalogue") {
            cataloguePathGiven = value;
        } else if (a == "--start") {
            ok = number(value, 0, 9'999'999'999'999, start);
        } else if (a == "--end") {
            ok = number(value, 0, 9'999'999'999'999, end);
        } else if (a == "--budget") {
            ok = number(value, 1, 1'000'000'000'000, budget);
        } else if (a == "--time") {
            ok = number(value, 1, 86'400'000, timeMs);
        } else {
            ok = number(value, 1, 64, threads);
        }
        if (!ok) {
            err << "vellamor-cli solve: " << a << " \"" << value << "\" is not "
                << (a == "--threads" ? "a number 1-64"
                    : a == "--time"  ? "a number of milliseconds 1-86400000"
                    : a == "--budget" ? "a number of positions, at least 1"
                                      : "a game number of at most 13 digits")
                << '\n';
            return 2;
        }
    }
    if (!haveGame || start < 0 || end < 0) {
        err << kUsage;
        return 2;
    }
    if (end < start) {
        err << "vellamor-cli solve: the range " << start << "-" << end << " is empty\n";
        return 2;
    }
    if (end - start >= 1'000'000) {
        err << "vellamor-cli solve: at most 1000000 deals at a time\n";
        return 2;
    }
    Engine loaded;
    if (!loadCatalogueGame(loaded, gameText, cataloguePathGiven, "solve", err)) return 2;
    const RuleParams params = loaded.params;
    const StateRecord named = loaded.state;

    solver::Limits limits;
    limits.positions = budget;
    limits.time = std::chrono::milliseconds(timeMs);
    limits.depthFirst = depthFirst;
    const std::size_t count = static_cast<std::size_t>(end - start + 1);

    // Workers take deals in order; the results are printed in order as they come.
    std::vector<std::optional<solver::Result>> results(count);
    std::mutex lock;
    std::condition_variable ready;
    std::atomic<std::size_t> nextDeal{0};
    const auto work = [&] {
        for (std::size_t k; (k = nextDeal.fetch_add(1)) < count;) {
            solver::Result r = solveDeal(params, named, start + static_cast<long long>(k), limits);
            const std::lock_guard<std::mutex> hold(lock);
            results[k] = std::move(r);
            ready.notify_all();
        }
    };
    std::vector<std::thread> pool;
    for (long long t = 0; t < threads; ++t) pool.emplace_back(work);

    long long won = 0, lost = 0, unknown = 0, totalMs = 0, positions = 0;
    std::vector<long long> times;
    times.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        solver::Result r;
        {
            std::unique_lock<std::mutex> hold(lock);
            ready.wait(hold, [&] { return results[k].has_value(); });
            r = std::move(*results[k]);
            results[k].reset();
        }
        const long long ms = r.elapsed.count();
        out << start + static_cast<long long>(k) << ' ' << solver::verdictName(r.verdict) << " ("
            << ms << " ms, " << r.positions << " positions)\n";
        if (moves && r.verdict == solver::Verdict::Won)
            for (const Hint& h : r.moves) {
                const std::string line = solver::scriptLine(h);
                out << (line.empty() ? "# a move of card " + std::to_string(h.card) : line) << '\n';
            }
        out.flush();
        won += r.verdict == solver::Verdict::Won;
        lost += r.verdict == solver::Verdict::Lost;
        unknown += r.verdict == solver::Verdict::Unknown;
        totalMs += ms;
        positions += r.positions;
        times.push_back(ms);
    }
    for (std::thread& t : pool) t.join();
    std::sort(times.begin(), times.end());
    out << count << " deals: " << won << " won, " << lost << " lost, " << unknown
        << " unknown (" << totalMs << " ms in all, median " << times[(times.size() - 1) / 2]
        << " ms, longest " << times.back() << " ms, " << positions << " positions)\n";
    return 0;
}

} // namespace

VELLAMOR_CLI_COMMAND("solve", cmdSolve,
                     "--game ID --start A --end B [--budget POSITIONS] [--time MS] [--threads N] "
                     "[--moves]   solve a range of deals: won, lost or unknown");

} // namespace vellamor::cli
