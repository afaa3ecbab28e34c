// A small INI file reader and writer for the settings file. Section and key
// names match without regard to letter case; values are read with the blanks
// around them removed, as INI readers do, and written as given; the file is
// written with CR LF line ends and stays readable as a Windows INI file (CR,
// LF and CR LF all read as line ends). Lines it does not understand
// (comments, garbage) are kept as they are.
//
// Nothing of the file is kept between calls: every read looks at the file as
// it is at that moment (with this object's pending writes laid over it), and
// commit() applies the pending writes to the file as it is at that moment and
// replaces it in one atomic step. So several objects may be open on one file
// at once, and none undoes what another one committed.
#pragma once

#include "store/store_host.h"

#include <string>
#include <string_view>
#include <vector>

namespace vellamor::store {

class IniDocument;

class IniFile {
public:
    // Opens nothing yet. A missing or unreadable file is not an error: every
    // read then returns its default.
    explicit IniFile(std::string path, StoreHost* host = nullptr);
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;
    // Commits pending writes. A failure is reported through the host, unless
    // commit() already reported the failure of these very writes.
    virtual ~IniFile();

    const std::string& path() const { return path_; }

    // The value with the blanks around it removed, or `def`.
    std::string readString(std::string_view section, std::string_view key,
                           std::string_view def) const;
    // Decimal text (blanks around it allowed, a sign, leading zeros); text that
    // is not a number gives `def`.
    long long readInteger(std::string_view section, std::string_view key, long long def) const;
    // Stored as "1"/"0"; any number other than 0 is true.
    bool readBool(std::string_view section, std::string_view key, bool def) const;

    // Puts the value (blanks around it removed) into `out`; false when the key
    // is missing.
    bool tryRead(std::string_view section, std::string_view key, std::string& out) const;
    bool sectionExists(std::string_view section) const;
    bool keyExists(std::string_view section, std::string_view key) const;
    std::vector<std::string> sections() const;
    // The key names of a section in file order, as spelled in the file.
    std::vector<std::string> keys(std::string_view section) const;

    // Creates the section and key as needed and replaces the old value; an
    // existing key keeps its spelling. Returns false (and reports) when the
    // name or value would break the file: a section name holding "]", a key
    // holding "=", names with leading or trailing blanks or starting with "["
    // or ";", a line break anywhere. The write reaches the file at commit().
    bool writeString(std::string_view section, std::string_view key, std::string_view value);
    bool writeInteger(std::string_view section, std::string_view key, long long value);
    bool writeBool(std::string_view section, std::string_view key, bool value);
    void deleteKey(std::string_view section, std::string_view key);
    void eraseSection(std::string_view section);

    // Writes are pending.
    bool dirty() const { return !pending_.empty(); }
    // Reads the file as it is now, applies the pending writes and, when that
    // changes anything, replaces the file (temporary file in the same folder,
    // flushed, renamed over the old one). On failure the file stays as it was,
    // the failure is reported through the host (once for the same pending
    // writes) and false returned; the writes stay pending. A file that exists
    // but cannot be read is never overwritten.
    bool commit();
    // The reason of the last refused write or failed commit.
    const std::string& error() const { return error_; }

protected:
    StoreHost* host() const { return host_; }

private:
    struct Op {
        enum Kind { Write, DeleteKey, EraseSection } kind;
        std::string section, key, value;
    };
    // The file as it is now with the pending writes applied; `changed` tells
    // whether the writes changed anything.
    IniDocument current(bool* unreadable = nullptr, bool* changed = nullptr) const;
    bool refuse(std::string reason);

    std::string path_;
    StoreHost* host_;
    std::vector<Op> pending_;
    bool failureShown_ = false; // the failure of the pending writes was reported
    std::string error_;
};

} // namespace vellamor::store
