#include "players/players.h"

#include "stats/player_name.h"
#include "store/file_util.h"
#include "store/text_util.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace vellamor::players {

namespace msg {
std::string startNewGameFor(std::string_view name) {
    return "Start a new game for player " + std::string(name) + "?";
}
std::string renameFileError(std::string_view from, std::string_view to) {
    return "Error in renaming the file: " + std::string(from) + "\rto: " + std::string(to);
}
} // namespace msg

std::string trimmed(std::string_view name) {
    return stats::trimmedPlayerName(name);
}

std::string nameProblem(std::string_view name) {
    const std::string t = trimmed(name);
    if (t.empty()) return std::string(msg::kEnterOneCharacter);
    if (t.find_first_of(stats::kForbiddenNameCharacters) != std::string::npos)
        return std::string(msg::kForbiddenCharacters);
    if (t.find('=') != std::string::npos) return "A Player name cannot contain the character =";
    if (store::isBlank(t.front())) return "A Player name cannot begin with a blank.";
    return stats::playerNameProblem(t);
}

// ---- The list ---------------------------------------------------------------------

PlayerList::PlayerList(std::vector<std::string> names) : names_(std::move(names)) {}

PlayerList PlayerList::read(const store::Settings& cfg) {
    std::vector<std::string> names;
    for (int n = 1; n <= kMaxPlayers; ++n) {
        std::string name = trimmed(cfg.text(*store::userKey(n)));
        if (!name.empty()) names.push_back(std::move(name));
    }
    PlayerList list(std::move(names));
    list.sort();
    return list;
}

void PlayerList::write(store::Settings& cfg) const {
    for (int n = 1; n <= kMaxPlayers; ++n) {
        const std::size_t i = static_cast<std::size_t>(n - 1);
        cfg.setText(*store::userKey(n), i < names_.size() ? std::string_view(names_[i]) : "");
    }
}

std::optional<std::size_t> PlayerList::indexOf(std::string_view name) const {
    const std::string t = trimmed(name);
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (trimmed(names_[i]) == t) return i;
    return std::nullopt;
}

bool PlayerList::contains(std::string_view name) const {
    return indexOf(name).has_value();
}

void PlayerList::sort() {
    std::stable_sort(names_.begin(), names_.end());
}

std::string PlayerList::addProblem(std::string_view name) const {
    if (std::string p = nameProblem(name); !p.empty()) return p;
    if (contains(name)) return std::string(msg::kNameExists);
    return {};
}

std::string PlayerList::renameProblem(std::string_view from, std::string_view to) const {
    if (std::string p = nameProblem(to); !p.empty()) return p;
    if (trimmed(from) != trimmed(to) && contains(to)) return std::string(msg::kNameExists);
    return {};
}

bool PlayerList::add(std::string_view name) {
    if (!addProblem(name).empty()) return false;
    names_.push_back(trimmed(name));
    sort();
    return true;
}

bool PlayerList::rename(std::string_view from, std::string_view to) {
    const std::optional<std::size_t> i = indexOf(from);
    if (!i || !renameProblem(from, to).empty()) return false;
    names_[*i] = trimmed(to);
    sort();
    return true;
}

bool PlayerList::remove(std::string_view name) {
    const std::optional<std::size_t> i = indexOf(name);
    if (!i) return false;
    names_.erase(names_.begin() + static_cast<std::ptrdiff_t>(*i));
    return true;
}

std::optional<std::string> PlayerList::firstForbidden() const {
    for (const std::string& n : names_)
        if (n.find_first_of(stats::kForbiddenNameCharacters) != std::string::npos) return n;
    return std::nullopt;
}

// ---- Current player, first start ----------------------------------------------------

std::string currentPlayer(const store::Settings& cfg) {
    return trimmed(cfg.text(store::key::UserDefault));
}

bool applyFirstStart(store::Settings& cfg) {
    if (!currentPlayer(cfg).empty()) return false;
    cfg.setText(store::key::UserDefault, "Player 1");
    cfg.setText(store::key::User001, "Player 1");
    cfg.setText(store::key::User002, "Player 2");
    cfg.setText(store::key::User003, "Player 3");
    return true;
}

bool takePlayersNamesRequest(store::Settings& cfg) {
    if (cfg.text(store::key::Players_Names_V01) != "N") return false;
    cfg.setFlag(store::key::Players_Names_V01, true);
    return true;
}

// ---- Delete -------------------------------------------------------------------------

std::string deleteProblem(std::string_view name, std::string_view current) {
    if (trimmed(name) == trimmed(current)) return std::string(msg::kCannotDeleteCurrent);
    return {};
}

void deletePlayer(PlayerList& list, std::string_view name, stats::StatsStore& stats) {
    stats.clear(trimmed(name), std::nullopt);
    list.remove(name);
}

// ---- Rename through the files -----------------------------------------------------------

namespace {

bool isHeader(std::string_view line) {
    return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

// The name as a fixed-width field of the log and the hi-scores.
std::string field30(std::string_view name) {
    std::string f(name.substr(0, std::min(name.size(), stats::kPlayerNameWidth)));
    f.resize(stats::kPlayerNameWidth, ' ');
    return f;
}

// Gives each line (without its end) to `change`, which may rewrite it; the file
// is replaced in one step when a line changed.
bool rewriteLines(const std::string& path, store::StoreHost& host, long& done,
                  const std::function<void(long)>& progress,
                  const std::function<bool(std::string&)>& change) {
    std::string bytes;
    const store::ReadStatus st = store::readWholeFile(path, bytes);
    if (st == store::ReadStatus::Missing) return true;
    if (st == store::ReadStatus::Unreadable) {
        host.message("Cannot open file " + path);
        return false;
    }
    std::string out, line;
    out.reserve(bytes.size() + 64);
    bool changed = false;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos) end = bytes.size();
        std::size_t next = end;
        if (next < bytes.size()) next += (bytes[next] == '\r' && next + 1 < bytes.size() &&
                                          bytes[next + 1] == '\n') ? 2 : 1;
        line.assign(bytes, start, end - start);
        if (change(line)) changed = true;
        out += line;
        out.append(bytes, end, next - end);
        start = next;
        if (progress && ++done % 100 == 0) progress(done);
    }
    if (progress) progress(done);
    if (!changed) return true;
    store::ReplacementFile file;
    if (!file.create(path)) {
        host.message("Cannot change file " + path + ": " + file.error());
        return false;
    }
    file.write(out);
    if (file.commit() != store::ReplacementFile::Result::Ok) {
        host.message("Cannot change file " + path + ": " + file.error());
        return false;
    }
    return true;
}

} // namespace

bool renameInFiles(const store::DataFolder& folder, store::StoreHost& host, std::string_view from,
                   std::string_view to, const std::function<void(long)>& progress) {
    const std::string oldName = trimmed(from), newName = trimmed(to);
    if (oldName.empty() || newName.empty()) return false;
    host.busy(true);
    long done = 0;
    bool ok = true;

    // Stat.dat: the key of a body line is the name (blanks before "=" allowed).
    ok &= rewriteLines(folder.stat(), host, done, progress, [&](std::string& line) {
        if (isHeader(line) || line.compare(0, oldName.size(), oldName) != 0) return false;
        std::size_t eq = line.find('=', oldName.size());
        if (eq == std::string::npos ||
            store::trimRightBlanks(std::string_view(line).substr(0, eq)) != oldName)
            return false;
        line.replace(0, oldName.size(), newName);
        return true;
    });
    // Stat_glo.dat, Stat_uni.dat: the player's section.
    const std::string oldHeader = "[" + oldName + "]", newHeader = "[" + newName + "]";
    for (const std::string& path : {folder.statGlo(), folder.statUni()})
        ok &= rewriteLines(path, host, done, progress, [&](std::string& line) {
            if (store::trimRightBlanks(line) != oldHeader) return false;
            line = newHeader;
            return true;
        });
    // The fixed-width name columns: log at 82, hi-scores at 39.
    const std::string oldField = field30(oldName), newField = field30(newName);
    auto column = [&](std::size_t col) {
        return [&, col](std::string& line) {
            if (isHeader(line) || line.size() < col + oldField.size() ||
                line.compare(col, oldField.size(), oldField) != 0)
                return false;
            line.replace(col, newField.size(), newField);
            return true;
        };
    };
    ok &= rewriteLines(folder.statLog(), host, done, progress, column(81));
    ok &= rewriteLines(folder.statScr(), host, done, progress, column(38));
    ok &= rewriteLines(folder.seriesScr(), host, done, progress, column(38));

    // The progression file last.
    const std::optional<std::string> oldPath = folder.progression(oldName);
    const std::optional<std::string> newPath = folder.progression(newName);
    if (oldPath && newPath && *oldPath != *newPath && store::fileExists(*oldPath)) {
        struct stat sb {};
        const bool targetHoldsData = ::stat(newPath->c_str(), &sb) == 0 && sb.st_size > 0;
        if (targetHoldsData || std::rename(oldPath->c_str(), newPath->c_str()) != 0) {
            host.message(msg::renameFileError(*oldPath, *newPath));
            ok = false;
        }
    }
    host.busy(false);
    return ok;
}

void deleteAllProgressionFiles(const store::DataFolder& folder, const store::Settings& cfg,
                               store::StoreHost& host) {
    for (int n = 1; n <= kMaxPlayers; ++n) {
        const std::string name = trimmed(cfg.text(*store::userKey(n)));
        if (name.empty()) continue;
        const std::optional<std::string> path = folder.progression(name);
        if (path && store::fileExists(*path) && ::unlink(path->c_str()) != 0 && errno != ENOENT)
            host.message("Cannot delete file " + *path + ": " + store::lastErrorText());
    }
}

} // namespace vellamor::players
