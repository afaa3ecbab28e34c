// `stats --data DIR [--player NAME] [--game ID]`: prints what a data folder
// holds for a player, one line each: the per-game records, the single-game
// values and hi-score list of one game, and the overall score and time. Reads
// only; for checks and bug reports.
#include "cli/cli_catalogue.h"
#include "cli/commands.h"
#include "cli/stream_host.h"
#include "stats/player_name.h"
#include "stats/protected_value.h"
#include "stats/recorder.h"
#include "store/file_util.h"
#include "store/sectioned_file.h"

#include <ostream>

namespace vellamor::cli {

namespace {

constexpr const char* kUsage = "usage: vellamor-cli stats --data DIR [--player NAME] [--game ID]\n";

void printRecord(std::ostream& out, int gameId, const stats::StatRecord& r) {
    out << "game " << stats::sectionOf(gameId) << " won " << r.won << " lost " << r.lost
        << " best-win " << r.longestWin << " best-loss " << r.longestLoss << " cur-win "
        << r.currentWin << " cur-loss " << r.currentLoss << " sum " << r.sum << '\n';
}

int cmdStats(const Args& args, std::ostream& out, std::ostream& err) {
    std::string folder, player(stats::kFirstPlayer), gameText;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if ((a == "--data" || a == "--player" || a == "--game") && i + 1 < args.size()) {
            const std::string& v = args[++i];
            (a == "--data" ? folder : a == "--player" ? player : gameText) = v;
        } else {
            err << kUsage;
            return 2;
        }
    }
    if (folder.empty()) {
        err << kUsage;
        return 2;
    }
    if (const std::string why = stats::playerNameProblem(player); !why.empty()) {
        err << "vellamor-cli stats: " << why << '\n';
        return 2;
    }
    std::optional<int> game;
    if (!gameText.empty()) {
        int id = 0;
        if (!parseGameId(gameText, id)) {
            err << "vellamor-cli stats: the game id \"" << gameText
                << "\" must be a number from 0 to 9999\n";
            return 2;
        }
        game = id;
    }
    folder = store::withSlash(folder);
    if (!store::folderExists(folder)) {
        err << "vellamor-cli stats: no data folder " << folder << '\n';
        return 2;
    }
    player = stats::trimmedPlayerName(player);
    StreamStoreHost host(out);
    stats::HostStatsUi ui(host);
    stats::StatsStore store(store::DataFolder(folder), host, ui);
    store.setKeepDamagedFiles(true); // a tool for reports: it changes nothing
    try {
        std::vector<int> games;
        if (game) {
            games.push_back(*game);
        } else if (store.folder().has(store::file::kStat)) {
            store::SectionedFile stat(store.folder().stat(), host);
            for (const std::string& s : stat.listSections())
                if (const std::optional<long long> id = stats::parseNumber(s);
                    id && s.size() == 4 && stat.readKey(s, player, {}).found)
                    games.push_back(static_cast<int>(*id));
        }
        for (int id : games) printRecord(out, id, store.readRecord(id, player));
        if (game) {
            const stats::SingleGameValues v = store.readSingleGame(*game, player);
            out << "single-game " << stats::sectionOf(*game) << " won " << v.won << " lost "
                << v.lost << '\n';
        }
        const stats::OverallTotals total = store.overall(player);
        out << "overall score " << total.score << " time " << total.seconds << '\n';
        if (game) {
            store::SectionedFile scr(store.folder().statScr(), host);
            if (!store.folder().has(store::file::kStatScr) ||
                !scr.findSection(stats::sectionOf(*game))) {
                out << "hi-scores none\n";
            } else {
                // The list as stored (nothing is invented or written here).
                const std::vector<std::string> list =
                    store.readHiScores(stats::HiScoreKind::Game, *game, "01", {}, 1, false);
                for (std::size_t i = 0; i < list.size(); ++i) {
                    const stats::HiScoreEntry e = stats::parseHiScore(list[i]);
                    out << "hi-score " << i + 1;
                    if (e.empty)
                        out << " empty\n";
                    else
                        out << " score " << e.score << " time " << e.seconds << " date " << e.date
                            << ' ' << e.timeOfDay << " result " << e.result << " number "
                            << (e.number.empty() ? "-" : e.number) << " player " << e.player
                            << '\n';
                }
            }
        }
    } catch (const store::StoreError& e) {
        err << "vellamor-cli stats: " << e.what() << '\n';
        return 2;
    }
    return 0;
}

} // namespace

VELLAMOR_CLI_COMMAND("stats", cmdStats,
                     "--data DIR [--player NAME] [--game ID]   print a player's statistics, "
                     "overall score and a game's hi-scores");

} // namespace vellamor::cli
