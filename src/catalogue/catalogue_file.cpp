#include "catalogue/catalogue_file.h"

#include "catalogue/shift.h"
#include "render/pack.h"

#include <cstdio>
#include <memory>

namespace vellamor::catalogue {

std::string unshift(std::string_view stored) {
    std::string text(stored.size(), ' ');
    for (std::size_t i = 0; i < stored.size(); ++i)
        text[i] = unshiftChar(stored[i]);
    return text;
}

std::string shift(std::string_view text) {
    std::string stored(text.size(), ' ');
    for (std::size_t i = 0; i < text.size(); ++i)
        stored[i] = shiftChar(text[i]);
    return stored;
}

namespace {

std::uint32_t crcOf(std::string_view bytes) {
    return render::crc32(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

std::string hex8(std::uint32_t v) {
    char buf[12];
    std::snprintf(buf, sizeof buf, "%08X", static_cast<unsigned>(v));
    return buf;
}

// A catalogue of a thousand games is about 6 MB.
constexpr std::size_t kMaxSize = 64u << 20;

bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// Start of the last line that begins with the header, or npos.
std::size_t lastHeaderLine(std::string_view content, std::string_view header) {
    std::size_t pos = content.size();
    while (pos != std::string_view::npos && pos > 0) {
        pos = content.rfind(header, pos - 1);
        if (pos == std::string_view::npos) break;
        if (pos == 0 || isLineEnd(content[pos - 1])) return pos;
    }
    return std::string_view::npos;
}

} // namespace

std::string checkSection(std::string_view before, std::string_view eol) {
    return std::string(kSectCheck) + std::string(eol) + hex8(crcOf(before)) + std::string(eol);
}

FileState checkContent(std::string_view content) {
    if (content.find_first_not_of(" \t\r\n") == std::string_view::npos) return FileState::Empty;
    bool games = false;
    CatalogueFile::forEachBodyLineOf(content, kSect1, [&](std::string_view) { games = true; });
    const std::size_t header = lastHeaderLine(content, kSectCheck);
    if (header == std::string_view::npos) return games ? FileState::Damaged : FileState::NoGames;
    // The header line, then the checksum line, then at most one line end.
    std::string_view rest = content.substr(header + kSectCheck.size());
    auto skipLineEnd = [](std::string_view& s) {
        if (s.starts_with("\r\n"))
            s.remove_prefix(2);
        else if (!s.empty() && isLineEnd(s.front()))
            s.remove_prefix(1);
        else
            return false;
        return true;
    };
    if (!skipLineEnd(rest) || rest.size() < 8) return FileState::Damaged;
    const std::string_view stored = rest.substr(0, 8);
    rest.remove_prefix(8);
    if (!rest.empty() && (!skipLineEnd(rest) || !rest.empty())) return FileState::Damaged;
    if (stored != hex8(crcOf(content.substr(0, header)))) return FileState::Damaged;
    return games ? FileState::Whole : FileState::NoGames;
}

std::string fileStateMessage(FileState state, const std::string& path) {
    switch (state) {
    case FileState::Whole: return {};
    case FileState::Missing:
        return "Cannot find file:\n" + path + "\n" +
               "Copy the file into the directory that above is specified" + "\n" +
               "or reinstall the program.";
    case FileState::Empty:
        return "The catalogue file is empty:\n" + path + "\nReinstall the program.";
    case FileState::NoGames:
        return "The catalogue file holds no games:\n" + path + "\nReinstall the program.";
    case FileState::Damaged:
        return "The catalogue file is damaged:\n" + path + "\nReinstall the program.";
    }
    return {};
}

std::optional<CatalogueFile> CatalogueFile::read(const std::string& path, FileState* state) {
    FileState dummy;
    FileState& result = state ? *state : dummy;
    result = FileState::Missing;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!f) return std::nullopt;
    std::string content;
    char buf[1 << 16];
    for (;;) {
        const std::size_t n = std::fread(buf, 1, sizeof buf, f.get());
        content.append(buf, n);
        if (n < sizeof buf) break;
        if (content.size() > kMaxSize) {
            result = FileState::Damaged; // no catalogue is that large
            return std::nullopt;
        }
    }
    if (std::ferror(f.get())) return std::nullopt;
    result = checkContent(content);
    if (result != FileState::Whole) return std::nullopt;
    return CatalogueFile(std::move(content));
}

std::vector<std::string_view> CatalogueFile::body(std::string_view header) const {
    std::vector<std::string_view> lines;
    forEachBodyLine(header, [&](std::string_view line) { lines.push_back(line); });
    return lines;
}

} // namespace vellamor::catalogue
