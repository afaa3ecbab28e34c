#include "stats/stats_store.h"
#include "stats/store_keys.h"
#include "store/file_util.h"
#include "store/messages.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vellamor::stats {

namespace {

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

} // namespace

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
} // namespace vellamor::stats
