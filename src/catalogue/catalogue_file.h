// GAMES.DAT as text: its lines and the bodies of its sections. A section's body
// is every line after a line that begins with the header, up to the next line
// that begins with '['; a header that occurs twice gives both bodies in order.
// CR LF, LF and CR all end a line.
//
// The file ends in a check section: the header [SectC] and one line with the
// CRC-32 of every byte before that header, as eight hexadecimal digits, and
// nothing after it but a line end. A file whose check fails is damaged and is
// not read at all.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vellamor::catalogue {

inline constexpr std::string_view kSect1 = "[Sect1]";
inline constexpr std::string_view kSect2 = "[Sect2]";
inline constexpr std::string_view kSectPopular = "[SectS]";
inline constexpr std::string_view kSectOriginal = "[SectO]";
inline constexpr std::string_view kSectChildren = "[SectK]";
inline constexpr std::string_view kSectCheck = "[SectC]";

// What reading the file found.
enum class FileState {
    Whole,   // readable, its check holds
    Missing, // cannot be opened or read
    Empty,   // nothing in it but blanks and line ends
    NoGames, // no game list ([Sect1] with at least one line), and no check section
    Damaged, // the check section is missing, malformed or does not match
};

// The check section for a catalogue text that ends in a line end: header, the
// CRC-32 of `before`, line ends `eol`.
std::string checkSection(std::string_view before, std::string_view eol = "\r\n");
// The state of a file's content (never Missing).
FileState checkContent(std::string_view content);
// The message for a catalogue file that cannot be used; empty for Whole.
std::string fileStateMessage(FileState state, const std::string& path);

class CatalogueFile {
public:
    // The whole file when it is there and its check holds, else nullopt with
    // the reason in `state`.
    static std::optional<CatalogueFile> read(const std::string& path, FileState* state = nullptr);
    explicit CatalogueFile(std::string content) : content_(std::move(content)) {}

    // Calls fn(line) for every body line of the section, without its line end.
    template <class Fn> void forEachBodyLine(std::string_view header, Fn&& fn) const {
        forEachBodyLineOf(content_, header, fn);
    }
    template <class Fn>
    static void forEachBodyLineOf(std::string_view all, std::string_view header, Fn&& fn) {
        bool inBody = false;
        std::size_t pos = 0;
        while (pos < all.size()) {
            std::size_t end = all.find_first_of("\r\n", pos);
            if (end == std::string_view::npos) end = all.size();
            const std::string_view line = all.substr(pos, end - pos);
            pos = end + (end + 1 < all.size() && all[end] == '\r' && all[end + 1] == '\n' ? 2 : 1);
            if (line.starts_with(header)) {
                inBody = true;
            } else if (!line.empty() && line.front() == '[') {
                inBody = false;
            } else if (inBody) {
                fn(line);
            }
        }
    }

    std::vector<std::string_view> body(std::string_view header) const;

private:
    std::string content_;
};

} // namespace vellamor::catalogue
