#include "store/ini_file.h"

#include "store/file_util.h"
#include "store/text_util.h"

#include <charconv>

namespace vellamor::store {

// The lines of one version of the file, each parsed once.
class IniDocument {
public:
    explicit IniDocument(std::string_view content) {
        std::size_t pos = 0;
        while (pos < content.size()) {
            std::size_t end = content.find_first_of("\r\n", pos);
            if (end == std::string_view::npos) end = content.size();
            lines_.push_back(parseLine(std::string(content.substr(pos, end - pos))));
            // CR LF, a lone CR or a lone LF ends the line.
            pos = end + 1;
            if (end + 1 < content.size() && content[end] == '\r' && content[end + 1] == '\n') ++pos;
        }
    }

    // The value of the key with the blanks around it removed; false when the
    // key is missing.
    bool find(std::string_view section, std::string_view key, std::string& out) const {
        std::size_t header = findSection(section);
        if (header == npos) return false;
        std::size_t line = findKey(header, key);
        if (line == npos) return false;
        const Line& l = lines_[line];
        out = trimBlanks(std::string_view(l.text).substr(l.valueBegin));
        return true;
    }

    bool hasSection(std::string_view section) const { return findSection(section) != npos; }

    std::vector<std::string> sections() const {
        std::vector<std::string> out;
        for (const Line& l : lines_)
            if (l.kind == Line::Header) out.emplace_back(l.name());
        return out;
    }

    std::vector<std::string> keys(std::string_view section) const {
        std::vector<std::string> out;
        std::size_t header = findSection(section);
        if (header == npos) return out;
        for (std::size_t i = header + 1; i < sectionEnd(header); ++i)
            if (lines_[i].kind == Line::Entry) out.emplace_back(lines_[i].name());
        return out;
    }

    // Each returns whether the document changed.
    bool write(std::string_view section, std::string_view key, std::string_view value) {
        std::size_t header = findSection(section);
        if (header == npos) {
            if (!lines_.empty() && !lines_.back().text.empty()) lines_.push_back(parseLine(""));
            lines_.push_back(parseLine("[" + std::string(section) + "]"));
            lines_.push_back(parseLine(std::string(key) + "=" + std::string(value)));
            return true;
        }
        if (std::size_t line = findKey(header, key); line != npos) {
            Line& l = lines_[line];
            if (std::string_view(l.text).substr(l.valueBegin) == value) return false;
            l = parseLine(std::string(l.name()) + "=" + std::string(value));
            return true;
        }
        // After the last non-empty line of the section, so that the empty line
        // before the next section stays where it is.
        std::size_t at = sectionEnd(header);
        while (at > header + 1 && trimBlanks(lines_[at - 1].text).empty())
            --at;
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at),
                      parseLine(std::string(key) + "=" + std::string(value)));
        return true;
    }

    bool deleteKey(std::string_view section, std::string_view key) {
        std::size_t header = findSection(section);
        if (header == npos) return false;
        std::size_t line = findKey(header, key);
        if (line == npos) return false;
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(line));
        return true;
    }

    bool eraseSection(std::string_view section) {
        std::size_t header = findSection(section);
        if (header == npos) return false;
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(header),
                     lines_.begin() + static_cast<std::ptrdiff_t>(sectionEnd(header)));
        return true;
    }

    std::string text() const {
        std::string content;
        std::size_t total = 0;
        for (const Line& l : lines_)
            total += l.text.size() + 2;
        content.reserve(total);
        for (const Line& l : lines_) {
            content += l.text;
            content += "\r\n";
        }
        return content;
    }

private:
    static constexpr std::size_t npos = std::string::npos;

    struct Line {
        std::string text;
        enum Kind { Other, Header, Entry } kind = Other;
        // Header: the name; Entry: the key (both trimmed).
        std::size_t nameBegin = 0, nameLen = 0;
        std::size_t valueBegin = 0; // Entry: first character after "="
        std::string_view name() const { return std::string_view(text).substr(nameBegin, nameLen); }
    };

    static Line parseLine(std::string text) {
        Line line;
        line.text = std::move(text);
        std::string_view t = line.text;
        std::size_t first = 0;
        while (first < t.size() && isBlank(t[first]))
            ++first;
        if (first < t.size() && t[first] == '[') {
            std::size_t close = t.find(']', first + 1);
            if (close != std::string_view::npos) {
                std::string_view name = trimBlanks(t.substr(first + 1, close - first - 1));
                line.kind = Line::Header;
                line.nameBegin =
                    name.empty() ? first + 1 : static_cast<std::size_t>(name.data() - t.data());
                line.nameLen = name.size();
                return line;
            }
        }
        if (first < t.size() && t[first] == ';') return line; // comment
        std::size_t eq = t.find('=');
        if (eq == std::string_view::npos) return line;
        std::string_view key = trimBlanks(t.substr(0, eq));
        if (key.empty()) return line;
        line.kind = Line::Entry;
        line.nameBegin = static_cast<std::size_t>(key.data() - t.data());
        line.nameLen = key.size();
        line.valueBegin = eq + 1;
        return line;
    }

    std::size_t findSection(std::string_view section) const {
        section = trimBlanks(section);
        for (std::size_t i = 0; i < lines_.size(); ++i)
            if (lines_[i].kind == Line::Header && equalNoCase(lines_[i].name(), section)) return i;
        return npos;
    }

    // One past the last line of the section starting at `header`.
    std::size_t sectionEnd(std::size_t header) const {
        std::size_t i = header + 1;
        while (i < lines_.size() && lines_[i].kind != Line::Header)
            ++i;
        return i;
    }

    std::size_t findKey(std::size_t header, std::string_view key) const {
        key = trimBlanks(key);
        for (std::size_t i = header + 1; i < lines_.size() && lines_[i].kind != Line::Header; ++i)
            if (lines_[i].kind == Line::Entry && equalNoCase(lines_[i].name(), key)) return i;
        return npos;
    }

    std::vector<Line> lines_;
};

IniFile::IniFile(std::string path, StoreHost* host) : path_(std::move(path)), host_(host) {}

IniFile::~IniFile() {
    if (dirty()) commit();
}

IniDocument IniFile::current(bool* unreadable, bool* changed) const {
    std::string content;
    ReadStatus status = readWholeFile(path_, content);
    if (unreadable) *unreadable = status == ReadStatus::Unreadable;
    if (status != ReadStatus::Ok) content.clear();
    IniDocument doc(content);
    bool any = false;
    for (const Op& op : pending_) {
        switch (op.kind) {
        case Op::Write: any = doc.write(op.section, op.key, op.value) || any; break;
        case Op::DeleteKey: any = doc.deleteKey(op.section, op.key) || any; break;
        case Op::EraseSection: any = doc.eraseSection(op.section) || any; break;
        }
    }
    if (changed) *changed = any;
    return doc;
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view def) const {
    std::string value;
    return tryRead(section, key, value) ? value : std::string(def);
}

long long IniFile::readInteger(std::string_view section, std::string_view key,
                               long long def) const {
    std::string text = readString(section, key, "");
    std::string_view t = text;
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    if (t.empty()) return def;
    long long value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (ec != std::errc() || end != t.data() + t.size()) return def;
    return value;
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool def) const {
    return readInteger(section, key, def ? 1 : 0) != 0;
}

bool IniFile::sectionExists(std::string_view section) const {
    return current().hasSection(section);
}

bool IniFile::tryRead(std::string_view section, std::string_view key, std::string& out) const {
    return current().find(section, key, out);
}

bool IniFile::keyExists(std::string_view section, std::string_view key) const {
    std::string value;
    return tryRead(section, key, value);
}

std::vector<std::string> IniFile::sections() const {
    return current().sections();
}

std::vector<std::string> IniFile::keys(std::string_view section) const {
    return current().keys(section);
}

bool IniFile::refuse(std::string reason) {
    error_ = std::move(reason);
    if (host_) host_->message(error_);
    return false;
}

bool IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
    auto bad = [&](std::string_view why) {
        return refuse("Cannot store the setting [" + std::string(section) + "] " +
                      std::string(key) + " in " + path_ + ": " + std::string(why) + ".");
    };
    if (section.empty() || trimBlanks(section) != section || hasLineBreak(section) ||
        section.find(']') != std::string_view::npos)
        return bad("the section name is empty, has blanks around it, a \"]\" or a line break");
    if (key.empty() || trimBlanks(key) != key || hasLineBreak(key) ||
        key.find('=') != std::string_view::npos || key.front() == '[' || key.front() == ';')
        return bad("the key name is empty, has blanks around it, an \"=\", a line break, or "
                   "starts with \"[\" or \";\"");
    if (hasLineBreak(value)) return bad("the value holds a line break");
    pending_.push_back({Op::Write, std::string(section), std::string(key), std::string(value)});
    failureShown_ = false;
    return true;
}

bool IniFile::writeInteger(std::string_view section, std::string_view key, long long value) {
    return writeString(section, key, std::to_string(value));
}

bool IniFile::writeBool(std::string_view section, std::string_view key, bool value) {
    return writeString(section, key, value ? "1" : "0");
}

void IniFile::deleteKey(std::string_view section, std::string_view key) {
    pending_.push_back({Op::DeleteKey, std::string(section), std::string(key), {}});
    failureShown_ = false;
}

void IniFile::eraseSection(std::string_view section) {
    pending_.push_back({Op::EraseSection, std::string(section), {}, {}});
    failureShown_ = false;
}

bool IniFile::commit() {
    if (pending_.empty()) return true;
    auto failed = [&](std::string reason) {
        if (failureShown_) {
            error_ = std::move(reason);
            return false;
        }
        failureShown_ = true;
        return refuse(std::move(reason));
    };
    bool unreadable = false, changed = false;
    IniDocument doc = current(&unreadable, &changed);
    if (unreadable)
        return failed("The file " + path_ +
                      " exists but could not be read; it is left as it is and the settings "
                      "are not saved.");
    if (changed) {
        std::string why;
        if (replaceFileContent(path_, doc.text(), nullptr, &why) != ReplacementFile::Result::Ok)
            return failed("Cannot save the settings file " + path_ + ": " + why + ".");
    }
    pending_.clear();
    failureShown_ = false;
    return true;
}

} // namespace vellamor::store
