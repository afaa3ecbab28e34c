#include "stats/stats_store.h"

#include "stats/protected_value.h"
#include "store/file_util.h"
#include "store/messages.h"
#include "store/sectioned_file.h"
#include "store/text_util.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vellamor::stats {

using store::SectionedFile;

namespace msg {
std::string openError(std::string_view path) {
    return "Open error: " + std::string(path);
}
std::string gameHiScoreMessage(std::string_view gameName) {
    return "Congratulations! Your score has made the \"" +
           std::string(store::trimBlanks(gameName)) + "\" Hi-Scores list!";
}
std::string seriesHiScoreMessage(std::string_view seriesName) {
    return "Your score has made the \"" + std::string(seriesName) + "\" Series Hi-Scores list!";
}
} // namespace msg

namespace {

constexpr std::string_view kVersionSection = "Version";
constexpr std::string_view kClearSection = "Clear scores";

std::string playerKey(std::string_view player) {
    return std::string(store::trimRightBlanks(player));
}

std::string emptyRecord() {
    return formatStatRecord({});
}

int openRetry(const std::string& path, int flags) {
    return store::openNoInterrupt(path.c_str(), flags, 0666);
}

struct Fd {
    int fd;
    explicit Fd(int f) : fd(f) {}
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
};

std::int64_t sizeOf(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 ? st.st_size : -1;
}

// The whole lines of a text (each without its line end); a last line without
// a line end is a torn append and is left out.
std::vector<std::string> wholeLines(std::string_view text) {
    std::vector<std::string> out;
    std::size_t pos = 0;
    for (std::size_t nl = text.find('\n'); nl != std::string_view::npos;
         nl = text.find('\n', pos)) {
        std::string_view line = text.substr(pos, nl - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        out.emplace_back(line);
        pos = nl + 1;
    }
    return out;
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

// Stat_glo.dat values: the plain text of a stored value, or of a missing one.
struct GloValue {
    bool found = false;
    std::string plain;
};

GloValue gloValue(const std::string& stored, Layout layout) {
    if (stored.empty())
        return {false, std::string(static_cast<std::size_t>(layoutLength(layout)), '0')};
    return {true, unprotect(stored)};
}

} // namespace

std::string sectionOf(int id) {
    return fixedNumber(id, 4);
}

std::vector<std::pair<std::string, std::string>>
readSection(const std::string& path, std::string_view section, store::StoreHost& host) {
    std::vector<std::pair<std::string, std::string>> out;
    SectionedFile file(path, host);
    if (!store::fileExists(path)) return out;
    file.open(false);
    const std::vector<std::string> keys = file.listKeys(section);
    const store::KeysRead r = file.readKeys(section, keys, std::vector<std::string>(keys.size()));
    for (std::size_t k = 0; k < keys.size(); ++k)
        out.emplace_back(keys[k], r.values[k]);
    return out;
}

StatsStore::StatsStore(store::DataFolder folder, store::StoreHost& host, StatsUi& ui)
    : folder_(std::move(folder)), host_(host), ui_(ui) {}

bool StatsStore::removeFile(const std::string& path) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    host_.message("Error in deleting the file: " + path);
    return false;
}

bool StatsStore::replaceFile(const std::string& path, std::string_view content) {
    std::string temp, why;
    switch (store::replaceFileContent(path, content, &temp, &why)) {
    case store::ReplacementFile::Result::Ok: return true;
    case store::ReplacementFile::Result::CreateFailed:
        host_.message(std::string(store::msg::kErrorCreatingTemp) + "\n" + store::folderOf(path) +
                      " (" + why + ")");
        return false;
    case store::ReplacementFile::Result::WriteFailed:
        host_.message(std::string(store::msg::kWriteError) + "\n" + path + " (" + why + ")");
        return false;
    case store::ReplacementFile::Result::RenameFailed:
        host_.message(store::msg::errorRenaming(temp, path));
        return false;
    }
    return false;
}

bool StatsStore::integrityFailure(const std::string& path, std::string_view text) {
    if (!keepDamaged_) removeFile(path);
    ui_.integrityFailure(text);
    return false;
}

// ---- Files ----------------------------------------------------------------------

bool StatsStore::ensureFiles(std::string_view player) {
    const std::string name = playerKey(player);
    std::optional<std::string> progression = folder_.progression(name);
    const bool rebuild = progression && !store::fileExists(*progression);
    bool ok = store::ensureStatisticsFiles(folder_, name, host_);
    if (rebuild && ok) ok = rebuildProgression(name);
    return ok;
}

bool StatsStore::rebuildProgression(std::string_view player) {
    const std::optional<std::string> path = folder_.progression(player);
    if (!path) return false;
    if (!folder_.has(store::file::kStatLog)) return true;
    host_.busy(true);
    std::string bytes;
    for (const std::string& line : readLog()) {
        if (logPlayer(line) != player) continue;
        if (const std::optional<ProgressionRecord> r = progressionFromLog(line))
            bytes.append(reinterpret_cast<const char*>(r->data()), r->size());
    }
    const bool ok = bytes.empty() || replaceFile(*path, bytes);
    host_.busy(false);
    return ok;
}

// ---- Stat.dat -------------------------------------------------------------------

StatRecord StatsStore::readRecord(int gameId, std::string_view player) {
    SectionedFile file(folder_.stat(), host_);
    return parseStatRecord(file.readKey(sectionOf(gameId), playerKey(player), emptyRecord()).value);
}

std::map<int, StatRecord> StatsStore::readAllRecords(std::string_view player) {
    std::map<int, StatRecord> out;
    std::string text;
    const store::ReadStatus status = store::readWholeFile(folder_.stat(), text);
    if (status == store::ReadStatus::Unreadable)
        throw store::StoreError(store::msg::cannotOpen(folder_.stat()));
    if (status != store::ReadStatus::Ok) return out;
    const std::string key = playerKey(player) + "=";
    std::string_view all = text;
    int game = -1;      // the section's game id; -1 in other sections
    bool taken = false; // the first line of the key in a section counts
    for (std::size_t pos = 0; pos < all.size();) {
        std::size_t end = all.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = all.size();
        const std::string_view line = all.substr(pos, end - pos);
        pos = end +
              (end < all.size() && all[end] == '\r' && end + 1 < all.size() && all[end + 1] == '\n'
                   ? 2
                   : 1);
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            const std::string_view name = line.substr(1, line.size() - 2);
            game = -1;
            taken = false;
            if (name.size() == 4 &&
                std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
                game = std::stoi(std::string(name));
            continue;
        }
        if (game < 0 || taken || line.substr(0, key.size()) != key) continue;
        out[game] = parseStatRecord(store::trimRightBlanks(line.substr(key.size())));
        taken = true;
    }
    return out;
}

bool StatsStore::clearSeriesHiScores() {
    return replaceFile(folder_.seriesScr(), "[Version]\r\nVersion=0300\r\n");
}

std::optional<StatRecord> StatsStore::recordGame(int gameId, std::string_view player, bool won,
                                                 long long score) {
    SectionedFile file(folder_.stat(), host_);
    const std::string section = sectionOf(gameId), key = playerKey(player);
    StatRecord r = parseStatRecord(file.readKey(section, key, emptyRecord()).value);
    addGame(r, won, score);
    if (!file.writeKey(section, key, formatStatRecord(r))) return std::nullopt;
    return r;
}

GameStatus StatsStore::gameStatus(int gameId, std::string_view player, RunCounters run) {
    const StatRecord r = readRecord(gameId, player);
    if (r.won > 0 || run.won > 0 || r.longestWin > 0 || r.currentWin > 0) return GameStatus::Won;
    if (r.lost > 0 || run.lost > 0 || r.longestLoss > 0 || r.currentLoss > 0)
        return GameStatus::PlayedNotWon;
    return GameStatus::NeverPlayed;
}

// ---- Stat_uni.dat ---------------------------------------------------------------

namespace {
struct UniRead {
    bool ok = true;
    long long won = 0, lost = 0;
    std::string wonText, lostText;
};

std::string uniKey(const char* prefix, int gameId) {
    return prefix + sectionOf(gameId);
}

std::optional<long long> uniValue(const std::string& stored, std::string_view key, Layout layout) {
    if (stored.empty()) return 0; // missing: zero, nothing to check
    const std::string plain = unprotect(stored);
    const std::optional<Decoded> d = decode(layout, plain);
    if (!d) return std::nullopt;
    if ((d->value != 0 || d->check != 0) && !shortValid(plain, key)) return std::nullopt;
    return d->value;
}
} // namespace

SingleGameValues StatsStore::readSingleGame(int gameId, std::string_view player) {
    SingleGameValues out;
    if (gameId < 0 || gameId >= kFirstCustomGame) return out;
    const std::string path = folder_.statUni();
    SectionedFile file(path, host_);
    const std::string gw = uniKey("GW-", gameId), gl = uniKey("GL-", gameId);
    const store::KeysRead r = file.readKeys(playerKey(player), {gw, gl}, {"", ""});
    const std::optional<long long> won = uniValue(r.values[0], gw, Layout::ShortA);
    const std::optional<long long> lost = uniValue(r.values[1], gl, Layout::ShortB);
    if (!won || !lost) {
        integrityFailure(path, msg::kSingleGameCorrupted);
        out.ok = false;
        return out;
    }
    out.won = *won;
    out.lost = *lost;
    out.wonText = r.values[0];
    out.lostText = r.values[1];
    return out;
}

bool StatsStore::recordSingleGame(int gameId, std::string_view player, bool won, bool reset) {
    if (gameId < 0 || gameId >= kFirstCustomGame) return false;
    const SingleGameValues v = readSingleGame(gameId, player);
    if (!v.ok) return false;
    long long w = v.won, l = v.lost;
    if (reset) {
        if (v.wonText.empty() && v.lostText.empty()) return true; // nothing stored
        w = l = 0;
    } else if (won) {
        ++w;
    } else {
        ++l;
    }
    Filler filler;
    const std::string gw = uniKey("GW-", gameId), gl = uniKey("GL-", gameId);
    SectionedFile file(folder_.statUni(), host_);
    const std::string section = playerKey(player);
    // Each value carries its own check, so the file is valid between the two
    // writes too: the changed count goes first.
    const std::string wText = protect(layOut(Layout::ShortA, w, gw, filler));
    const std::string lText = protect(layOut(Layout::ShortB, l, gl, filler));
    if (v.wonText.empty() && v.lostText.empty()) {
        // The first game of this player in this game: both keys join the
        // section in one step (one rewrite instead of two).
        std::vector<std::string> keys, values;
        for (auto& [k, val] : readSection(folder_.statUni(), section, host_)) {
            keys.push_back(k);
            values.push_back(val);
        }
        keys.insert(keys.end(), {gw, gl});
        values.insert(values.end(), {wText, lText});
        return file.rewriteSection(section, keys, values);
    }
    if (won || reset) {
        return file.writeKey(section, gw, wText) && file.writeKey(section, gl, lText);
    }
    return file.writeKey(section, gl, lText) && file.writeKey(section, gw, wText);
}

// ---- Clear ----------------------------------------------------------------------

void StatsStore::clear(const std::optional<std::string>& player, std::optional<int> gameId) {
    host_.busy(true);
    struct Busy {
        store::StoreHost& h;
        ~Busy() { h.busy(false); }
    } busy{host_};
    const std::string statPath = folder_.stat();
    if (!player && !gameId) {
        // Stat.dat starts again in one step; the rest goes.
        replaceFile(statPath, "[Version]\r\nVersion=0300\r\n");
        removeFile(folder_.statUni());
        removeFile(folder_.statLog());
        ensureFiles({});
        return;
    }
    SectionedFile stat(statPath, host_);
    const std::string empty = emptyRecord();
    if (player) {
        const std::string key = playerKey(*player);
        std::vector<std::string> games;
        if (gameId) {
            games.push_back(sectionOf(*gameId));
        } else {
            for (const std::string& s : stat.listSections())
                if (!store::equalNoCase(s, kVersionSection)) games.push_back(s);
        }
        for (const std::string& g : games) {
            // A record that is not there already reads as the empty one.
            if (gameId || stat.readKey(g, key, {}).found) stat.writeKey(g, key, empty);
            if (const std::optional<long long> id = parseNumber(g))
                recordSingleGame(static_cast<int>(*id), key, false, true);
        }
    } else {
        const std::string section = sectionOf(*gameId);
        for (const std::string& key : stat.listKeys(section)) {
            stat.writeKey(section, key, empty);
            recordSingleGame(*gameId, key, false, true);
        }
    }
    filterLog(player, gameId);
}

// ---- Stat_glo.dat ---------------------------------------------------------------

namespace {
struct Totals {
    bool ok = true;
    long long score = 0, seconds = 0;
    std::string plainA, plainB;
};

// T01, T02 and T03 decoded and verified.
Totals decodeTotals(const std::string& t01, const std::string& t02, const std::string& t03) {
    Totals out;
    const GloValue a = gloValue(t01, Layout::TotalA), b = gloValue(t02, Layout::TotalB);
    const std::string check = t03.empty() ? "1300" + std::string(8, '0') : unprotect(t03);
    const std::optional<Decoded> da = decode(Layout::TotalA, a.plain);
    const std::optional<Decoded> db = decode(Layout::TotalB, b.plain);
    const std::optional<Decoded> dc = decodeCheck(check);
    if (!da || !db || !dc) {
        out.ok = false;
        return out;
    }
    out.score = da->value;
    out.seconds = db->value;
    out.plainA = a.plain;
    out.plainB = b.plain;
    if (dc->check != 0 || out.score != 0 || out.seconds != 0) {
        std::string covered = check.substr(0, 4) + a.plain + b.plain;
        if (dc->check != checkSum(covered)) out.ok = false;
    }
    return out;
}

// A GS-/GT- value: nullopt when it does not parse or fails its check.
std::optional<long long> gloShort(const std::string& stored, Layout layout) {
    const GloValue v = gloValue(stored, layout);
    if (!v.found) return 0;
    const std::optional<Decoded> d = decode(layout, v.plain);
    if (!d) return std::nullopt;
    if ((d->value != 0 || d->check != 0) && !shortValid(v.plain, "")) return std::nullopt;
    return d->value;
}

struct TotalsText {
    std::string t01, t02, t03;
};

TotalsText protectedTotals(long long score, long long seconds, Filler& filler) {
    const std::string a = layOut(Layout::TotalA, score, "", filler);
    const std::string b = layOut(Layout::TotalB, seconds, "", filler);
    return {protect(a), protect(b), protect(checkValue(a, b))};
}
} // namespace

bool StatsStore::updateOverall(int gameId, std::string_view player, bool force, long long seconds,
                               long long score) {
    if (gameId < 0 || gameId >= kFirstCustomGame || score < 0) return false;
    const std::string path = folder_.statGlo();
    const std::string section = playerKey(player);
    const std::string gs = "GS-" + sectionOf(gameId), gt = "GT-" + sectionOf(gameId);
    SectionedFile file(path, host_);
    const store::KeysRead r =
        file.readKeys(section, {"T01", "T02", "T03", gs, gt}, {"", "", "", "", ""});
    const Totals totals = decodeTotals(r.values[0], r.values[1], r.values[2]);
    const std::optional<long long> best = gloShort(r.values[3], Layout::ShortA);
    const std::optional<long long> bestTime = gloShort(r.values[4], Layout::ShortB);
    if (!totals.ok || !best || !bestTime) return integrityFailure(path, msg::kOverallCorrupted);

    if (!(force || (score > 0 && (score > *best || (score == *best && seconds < *bestTime)))))
        return false;
    const long long s = totals.score + score - *best;
    const long long t = totals.seconds + seconds - *bestTime;
    Filler filler;
    const TotalsText tt = protectedTotals(s, t, filler);
    const std::string gsText = protect(layOut(Layout::ShortA, score, "", filler));
    const std::string gtText = protect(layOut(Layout::ShortB, seconds, "", filler));

    // The totals and the best values are only valid together: they change in
    // one step (one appended section, or the section rewritten through a
    // replacement file).
    std::vector<std::pair<std::string, std::string>> lines = readSection(path, section, host_);
    if (lines.empty())
        return file.rewriteSection(section, {"T01", "T02", "T03", gs, gt},
                                   {tt.t01, tt.t02, tt.t03, gsText, gtText});
    const std::pair<std::string, std::string> wanted[] = {
        {"T01", tt.t01}, {"T02", tt.t02}, {"T03", tt.t03}, {gs, gsText}, {gt, gtText}};
    for (const auto& want : wanted) {
        auto it = std::find_if(lines.begin(), lines.end(),
                               [&](const auto& kv) { return kv.first == want.first; });
        if (it != lines.end())
            it->second = want.second;
        else
            lines.push_back(want);
    }
    std::vector<std::string> keys, values;
    for (auto& [k, v] : lines) {
        keys.push_back(k);
        values.push_back(v);
    }
    return file.rewriteSection(section, keys, values);
}

namespace {
struct PlayerGlo {
    bool ok = true;
    long long score = 0, seconds = 0; // recomputed
    std::vector<PerGameValue> games;
};

PlayerGlo perGame(const std::vector<std::pair<std::string, std::string>>& lines) {
    PlayerGlo out;
    std::vector<std::pair<int, long long>> times;
    for (const auto& [key, value] : lines) {
        const bool isScore = key.starts_with("GS-"), isTime = key.starts_with("GT-");
        if (!isScore && !isTime) continue;
        const std::optional<long long> id = parseNumber(std::string_view(key).substr(3));
        if (!id || *id < 0 || *id >= kFirstCustomGame) continue;
        const std::optional<long long> v =
            gloShort(value, isScore ? Layout::ShortA : Layout::ShortB);
        if (!v) {
            out.ok = false;
            return out;
        }
        if (isScore) {
            out.games.push_back({static_cast<int>(*id), {}, *v, 0});
            out.score += *v;
        } else {
            times.emplace_back(static_cast<int>(*id), *v);
            out.seconds += *v;
        }
    }
    for (const auto& [id, t] : times)
        for (PerGameValue& g : out.games)
            if (g.gameId == id) g.seconds = t;
    return out;
}
} // namespace

OverallTotals StatsStore::overall(std::string_view player) {
    const std::string path = folder_.statGlo();
    if (!store::fileExists(path)) return {};
    const PlayerGlo p = perGame(readSection(path, playerKey(player), host_));
    if (!p.ok) {
        integrityFailure(path, msg::kOverallCorrupted);
        return {false};
    }
    return {true, p.score, p.seconds};
}

std::vector<PerGameValue>
StatsStore::perGameValues(std::string_view player,
                          const std::vector<std::pair<int, std::string>>& games) {
    std::vector<PerGameValue> out;
    const std::string path = folder_.statGlo();
    PlayerGlo p;
    if (store::fileExists(path)) p = perGame(readSection(path, playerKey(player), host_));
    if (!p.ok) {
        integrityFailure(path, msg::kOverallCorrupted);
        return out;
    }
    for (const auto& [id, name] : games) {
        PerGameValue v{id, name, 0, 0};
        for (const PerGameValue& g : p.games)
            if (g.gameId == id) {
                v.score = g.score;
                v.seconds = g.seconds;
            }
        out.push_back(v);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const PerGameValue& a, const PerGameValue& b) { return a.name < b.name; });
    return out;
}

std::vector<RankingRow> StatsStore::ranking() {
    std::vector<RankingRow> out;
    const std::string path = folder_.statGlo();
    if (!store::fileExists(path)) return out;
    SectionedFile file(path, host_);
    struct Player {
        std::string name;
        std::vector<std::pair<std::string, std::string>> lines;
        Totals stored;
    };
    std::vector<Player> players;
    for (const std::string& s : file.listSections()) {
        if (store::equalNoCase(s, kVersionSection)) continue;
        Player p{s, readSection(path, s, host_), {}};
        auto value = [&](std::string_view key) {
            for (const auto& [k, v] : p.lines)
                if (k == key) return v;
            return std::string();
        };
        p.stored = decodeTotals(value("T01"), value("T02"), value("T03"));
        if (!p.stored.ok) {
            integrityFailure(path, msg::kOverallCorrupted);
            return {};
        }
        players.push_back(std::move(p));
    }
    const bool checked = file.readKey(kVersionSection, "VOvS", "").value == "0300";
    Filler filler;
    for (Player& p : players) {
        const PlayerGlo sums = perGame(p.lines);
        if (!sums.ok) {
            integrityFailure(path, msg::kOverallCorrupted);
            return {};
        }
        if (!checked && (sums.score != p.stored.score || sums.seconds != p.stored.seconds) &&
            ui_.confirmOverallChange(p.name, p.stored.score, sums.score)) {
            const TotalsText tt = protectedTotals(sums.score, sums.seconds, filler);
            for (auto& [k, v] : p.lines) {
                if (k == "T01") v = tt.t01;
                if (k == "T02") v = tt.t02;
                if (k == "T03") v = tt.t03;
            }
            std::vector<std::string> keys, values;
            for (const auto& [k, v] : p.lines) {
                keys.push_back(k);
                values.push_back(v);
            }
            file.rewriteSection(p.name, keys, values);
        }
        RankingRow row{p.name, sums.score, sums.seconds, {}};
        const TotalsText tt = protectedTotals(sums.score, sums.seconds, filler);
        row.publish = tt.t01 + tt.t02 + tt.t03;
        if (row.score == 0) continue;
        auto at = std::find_if(out.begin(), out.end(), [&](const RankingRow& o) {
            return o.score < row.score || (o.score == row.score && o.seconds > row.seconds);
        });
        out.insert(at, std::move(row));
    }
    if (!checked) file.writeKey(kVersionSection, "VOvS", "0300");
    return out;
}

// ---- Hi-scores ------------------------------------------------------------------

bool StatsStore::hiScoresCleared() {
    SectionedFile file(folder_.statScr(), host_);
    return file.readKey(kClearSection, "Cleared", "N").value == "Y";
}

std::vector<std::string> StatsStore::readHiScores(HiScoreKind kind, int id,
                                                  std::string_view scoreMode, const GameSize& size,
                                                  int seriesGames, bool write) {
    const std::string path = kind == HiScoreKind::Game ? folder_.statScr() : folder_.seriesScr();
    SectionedFile file(path, host_);
    std::vector<std::string> keys;
    for (int i = 1; i <= kHiScorePlaces; ++i)
        keys.push_back(hiScoreKey(scoreMode, i));
    const store::KeysRead r =
        file.readKeys(sectionOf(id), keys, std::vector<std::string>(keys.size()));
    std::vector<std::string> list;
    for (const std::string& v : r.values)
        list.push_back(normaliseHiScore(v));
    if (hiScoreRank(r.values[0]) == kBlankScore && !hiScoresCleared()) {
        const Moment now = momentOf(std::time(nullptr));
        list = kind == HiScoreKind::Game ? inventedGameList(size, now)
                                         : inventedSeriesList(seriesGames, now);
        if (write && kind == HiScoreKind::Game)
            file.overwriteSectionLines(sectionOf(id), keys, list);
    }
    return list;
}

int StatsStore::recordHiScore(const HiScoreResult& res) {
    const std::string path =
        res.kind == HiScoreKind::Game ? folder_.statScr() : folder_.seriesScr();
    SectionedFile file(path, host_);
    std::vector<std::string> keys;
    for (int i = 1; i <= kHiScorePlaces; ++i)
        keys.push_back(hiScoreKey(res.scoreMode, i));
    const std::string section = sectionOf(res.id);
    const store::KeysRead r = file.readKeys(section, keys, std::vector<std::string>(keys.size()));
    std::vector<std::string> list;
    for (const std::string& v : r.values)
        list.push_back(normaliseHiScore(v));
    bool invented = false;
    if (hiScoreRank(r.values[0]) == kBlankScore && !hiScoresCleared()) {
        list = res.kind == HiScoreKind::Game ? inventedGameList(res.size, res.at)
                                             : inventedSeriesList(res.seriesGames, res.at);
        invented = true;
    }
    const std::string numberField =
        res.kind == HiScoreKind::Game ? res.number : std::string(res.seriesPlayed ? "Y" : "N");
    const std::string entry = formatHiScore(res.score, res.seconds, res.at, res.player, numberField,
                                            res.won ? "Won " : "Lost");
    int place = -1;
    for (int i = 0; i < kHiScorePlaces; ++i) {
        const std::string& e = list[static_cast<std::size_t>(i)];
        const long long s = hiScoreRank(e);
        if (s < res.score || (s == res.score && hiScoreTime(e) > res.seconds)) {
            place = i;
            break;
        }
    }
    if (place >= 0) {
        list.insert(list.begin() + place, entry);
        list.resize(kHiScorePlaces);
    }
    if (invented || place >= 0) file.overwriteSectionLines(section, keys, list);
    if (res.kind == HiScoreKind::Game)
        updateOverall(res.id, res.player, false, res.seconds, res.score);
    if (place >= 0 && res.congratulate)
        ui_.newHiScore(res.kind, res.id, place,
                       res.kind == HiScoreKind::Game ? msg::gameHiScoreMessage(res.name)
                                                     : msg::seriesHiScoreMessage(res.name));
    return place;
}

void StatsStore::clearHiScoresOf(const std::optional<std::string>& player, int gameId,
                                 std::string_view scoreMode,
                                 const std::vector<std::string>& overallPlayers) {
    SectionedFile file(folder_.statScr(), host_);
    std::vector<std::string> keys;
    for (int i = 1; i <= kHiScorePlaces; ++i)
        keys.push_back(hiScoreKey(scoreMode, i));
    const std::string section = sectionOf(gameId);
    const store::KeysRead r = file.readKeys(section, keys, std::vector<std::string>(keys.size()));
    std::vector<std::string> kept;
    bool had = false, removed = false;
    for (const std::string& v : r.values) {
        const HiScoreEntry e = parseHiScore(v);
        if (e.empty) continue;
        had = true;
        if (player && e.player != playerKey(*player)) {
            kept.push_back(normaliseHiScore(v));
            continue;
        }
        removed = true;
        for (const std::string& p : overallPlayers)
            if (store::equalNoCase(p, e.player)) {
                updateOverall(gameId, p, true, 0, 0);
                break;
            }
    }
    if (!had || !removed) return;
    kept.resize(kHiScorePlaces, emptyHiScore());
    file.overwriteSectionLines(section, keys, kept);
}

void StatsStore::clearHiScores(const std::optional<std::string>& player, std::optional<int> gameId,
                               std::string_view scoreMode) {
    if (!player && !gameId) {
        replaceFile(folder_.statScr(),
                    "[Version]\r\nVersion=0300\r\n\r\n[Clear scores]\r\nCleared=Y\r\n");
        removeFile(folder_.statGlo());
        return;
    }
    std::vector<std::string> overallPlayers;
    if (store::fileExists(folder_.statGlo())) {
        SectionedFile glo(folder_.statGlo(), host_);
        overallPlayers = glo.listSections();
    }
    if (gameId) {
        clearHiScoresOf(player, *gameId, scoreMode, overallPlayers);
        return;
    }
    SectionedFile file(folder_.statScr(), host_);
    for (const std::string& s : file.listSections()) {
        if (store::equalNoCase(s, kVersionSection) || s == kClearSection) continue;
        if (const std::optional<long long> id = parseNumber(s); id && s.size() == 4)
            clearHiScoresOf(player, static_cast<int>(*id), scoreMode, overallPlayers);
    }
}

bool StatsStore::resetHiScores(int gameId, std::string_view scoreMode) {
    SectionedFile file(folder_.statScr(), host_);
    std::vector<std::string> keys;
    for (int i = 1; i <= kHiScorePlaces; ++i)
        keys.push_back(hiScoreKey(scoreMode, i));
    return file.overwriteSectionLines(sectionOf(gameId), keys,
                                      std::vector<std::string>(keys.size(), emptyHiScore()));
}

// ---- Game log and progression ------------------------------------------------------

bool StatsStore::appendLog(const LogLine& line) {
    const std::string path = folder_.statLog();
    Fd f(openRetry(path, O_RDWR | O_CREAT));
    if (f.fd < 0) {
        host_.message(msg::openError(path));
        return false;
    }
    std::int64_t size = sizeOf(f.fd);
    if (size > 0) {
        // A crash may have left a torn line at the end: cut it off, so that
        // the new line starts a line of its own.
        char last = 0;
        store::readAt(f.fd, &last, 1, size - 1);
        if (last != '\n') {
            std::int64_t end = size;
            char buf[8192];
            std::int64_t cut = 0;
            while (end > 0 && cut == 0) {
                const std::int64_t from = std::max<std::int64_t>(0, end - 8192);
                const long n = store::readAt(f.fd, buf, static_cast<std::size_t>(end - from), from);
                if (n <= 0) break;
                for (long i = n - 1; i >= 0; --i)
                    if (buf[i] == '\n') {
                        cut = from + i + 1;
                        break;
                    }
                end = from;
            }
            if (::ftruncate(f.fd, cut) != 0) {
                host_.message(std::string(store::msg::kWriteError) + "\n" + path);
                return false;
            }
            size = cut;
        }
    }
    const std::string text = formatLogLine(line) + "\r\n";
    if (!store::writeAllAt(f.fd, text, size)) {
        const std::string why = store::lastErrorText();
        if (::ftruncate(f.fd, size) != 0) {
        }
        host_.message(std::string(store::msg::kWriteError) + "\n" + path + " (" + why + ")");
        return false;
    }
    return true;
}

bool StatsStore::appendProgression(std::string_view player, const ProgressionRecord& record) {
    const std::optional<std::string> path = folder_.progression(playerKey(player));
    if (!path) return false;
    Fd f(openRetry(*path, O_RDWR | O_CREAT));
    if (f.fd < 0) {
        host_.message(msg::openError(*path));
        return false;
    }
    std::int64_t size = sizeOf(f.fd);
    if (size % 4 != 0) { // a torn record of a crash
        size -= size % 4;
        if (::ftruncate(f.fd, size) != 0) {
            host_.message(msg::openError(*path));
            return false;
        }
    }
    if (!store::writeAllAt(
            f.fd, std::string_view(reinterpret_cast<const char*>(record.data()), record.size()),
            size)) {
        if (::ftruncate(f.fd, size) != 0) {
        }
        host_.message(std::string(store::msg::kWriteError) + "\n" + *path);
        return false;
    }
    return true;
}

long long StatsStore::logRecordCount() {
    const std::string path = folder_.statLog();
    Fd f(openRetry(path, O_RDONLY));
    if (f.fd < 0) {
        if (errno == ENOENT) return 0;
        throw store::StoreError(store::msg::cannotOpen(path));
    }
    const std::int64_t size = sizeOf(f.fd);
    // The width of the first line, its line end included.
    char buf[1024];
    const long n = store::readAt(f.fd, buf, sizeof buf, 0);
    if (n <= 0) return 0;
    const std::string_view head(buf, static_cast<std::size_t>(n));
    const std::size_t nl = head.find('\n');
    if (nl == std::string_view::npos) return 0; // no whole line
    return size / static_cast<std::int64_t>(nl + 1);
}

std::vector<std::string> StatsStore::readLog() {
    std::string text;
    const std::string path = folder_.statLog();
    if (store::readWholeFile(path, text) == store::ReadStatus::Unreadable)
        throw store::StoreError(store::msg::cannotOpen(path));
    return wholeLines(text);
}

std::vector<ProgressionRecord> StatsStore::readProgression(std::string_view player) {
    std::vector<ProgressionRecord> out;
    const std::optional<std::string> path = folder_.progression(playerKey(player));
    if (!path) return out;
    std::string bytes;
    if (store::readWholeFile(*path, bytes) == store::ReadStatus::Unreadable)
        throw store::StoreError(store::msg::cannotOpen(*path));
    for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) // a torn tail is left out
        out.push_back(
            {static_cast<unsigned char>(bytes[i]), static_cast<unsigned char>(bytes[i + 1]),
             static_cast<unsigned char>(bytes[i + 2]), static_cast<unsigned char>(bytes[i + 3])});
    return out;
}

bool StatsStore::keepLastRecords(long long n, std::string_view player) {
    const long long count = logRecordCount();
    if (n <= 0 || n >= count) return false;
    std::vector<std::string> lines = readLog();
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (static_cast<long long>(i + 1) > count - n) kept.push_back(std::move(lines[i]));
    // The new log replaces the old one in one step: a crash leaves either.
    if (!replaceFile(folder_.statLog(), joinLines(kept))) return false;
    if (const std::optional<std::string> prg = folder_.progression(playerKey(player)))
        removeFile(*prg);
    return true;
}

bool StatsStore::clearLog(std::string_view player) {
    bool ok = removeFile(folder_.statLog());
    if (const std::optional<std::string> prg = folder_.progression(playerKey(player)))
        ok = removeFile(*prg) && ok;
    return ok;
}

bool StatsStore::filterLog(const std::optional<std::string>& player, std::optional<int> gameId) {
    if (!player && !gameId) return removeFile(folder_.statLog());
    if (!folder_.has(store::file::kStatLog)) return true;
    const std::vector<std::string> lines = readLog();
    std::vector<std::string> kept;
    const std::string name = player ? playerKey(*player) : std::string();
    for (const std::string& l : lines) {
        const bool playerMatch = !player || logPlayer(l) == name;
        const bool gameMatch = !gameId || logGameId(l) == gameId;
        if (!(playerMatch && gameMatch)) kept.push_back(l);
    }
    if (kept.size() == lines.size()) return true;
    return replaceFile(folder_.statLog(), joinLines(kept));
}

bool convertHiScoresAtStartUp(const store::DataFolder& folder, store::StoreHost& host) {
    if (!folder.has(store::file::kStatScr)) return true;
    const std::string path = folder.statScr();
    SectionedFile file(path, host);
    if (file.readKey(kVersionSection, "Version", "").value >= "0300") return true;
    std::string text;
    if (store::readWholeFile(path, text) == store::ReadStatus::Unreadable)
        throw store::StoreError(store::msg::cannotOpen(path));
    std::string out = "[Version]\r\nVersion=0300\r\n\r\n";
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) nl = text.size();
        std::string_view line = std::string_view(text).substr(pos, nl - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        pos = nl + 1;
        if (line == "[Version]" || line.starts_with("Version=")) continue;
        if (line.starts_with("0")) {
            std::string entry(line.substr(0, 89));
            entry.resize(89, ' ');
            out += entry + " x";
        } else {
            out += line;
        }
        out += "\r\n";
    }
    std::string temp, why;
    switch (store::replaceFileContent(path, out, &temp, &why)) {
    case store::ReplacementFile::Result::Ok: return true;
    case store::ReplacementFile::Result::CreateFailed:
        host.message(std::string(store::msg::kErrorCreatingTemp));
        return false;
    case store::ReplacementFile::Result::WriteFailed:
        host.message(std::string(store::msg::kWriteError) + "\n" + path + " (" + why + ")");
        return false;
    case store::ReplacementFile::Result::RenameFailed:
        host.message(store::msg::errorRenaming(temp, path));
        return false;
    }
    return false;
}

} // namespace vellamor::stats
