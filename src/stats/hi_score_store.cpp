#include "stats/protected_value.h"
#include "stats/stats_store.h"
#include "stats/store_keys.h"
#include "store/file_util.h"
#include "store/messages.h"
#include "store/sectioned_file.h"

#include <algorithm>

namespace vellamor::stats {

using store::SectionedFile;

namespace {

constexpr std::string_view kClearSection = "Clear scores";

} // namespace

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
