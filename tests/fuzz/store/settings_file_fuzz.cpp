// The settings file reader and writer on any bytes: every read answers, and a
// committed write reads back while the other keys keep their values.
#include "fuzz_folder.h"
#include "store/ini_file.h"
#include "store/settings.h"
#include "store/text_util.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using namespace vellamor::store;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::FuzzFolder folder;
    fuzz::SilentHost host;
    const std::string path = folder.put("Cfg.dat", data, size);

    // What the file holds now, as far as it is looked at (first sections and keys).
    struct Entry {
        std::string section, key, value;
    };
    std::vector<Entry> seen;
    {
        IniFile ini(path, &host);
        std::vector<std::string> sections = ini.sections();
        sections.resize(std::min<std::size_t>(sections.size(), 6));
        for (const std::string& s : sections) {
            std::vector<std::string> keys = ini.keys(s);
            keys.resize(std::min<std::size_t>(keys.size(), 6));
            for (const std::string& k : keys) {
                seen.push_back({s, k, ini.readString(s, k, "")});
                ini.readInteger(s, k, 0);
                ini.readBool(s, k, false);
            }
        }
        Settings settings(path, nullptr);
        for (const SettingKey* k : allSettingKeys()) {
            if (size > 2048) break; // the table once is plenty for small inputs
            settings.text(*k);
            settings.integer(*k);
        }
    }

    // One existing key changed, one key added to an existing section, one new
    // section; two objects at once.
    std::vector<Entry> written;
    {
        IniFile first(path, &host), second(path, &host);
        if (!seen.empty() && first.writeString(seen[0].section, seen[0].key, "fz1"))
            written.push_back({seen[0].section, seen[0].key, "fz1"});
        if (!seen.empty() && second.writeString(seen.back().section, "Fuzz_Key", "fz2"))
            written.push_back({seen.back().section, "Fuzz_Key", "fz2"});
        if (second.writeString("Fuzz Section", "k", "fz3"))
            written.push_back({"Fuzz Section", "k", "fz3"});
        fuzz::check(first.commit() && second.commit(), "commit");
    }
    IniFile after(path, &host);
    for (const Entry& w : written)
        fuzz::check(after.readString(w.section, w.key, "?") == w.value,
                    "a written value reads back");
    for (const Entry& e : seen) {
        const bool rewritten = std::any_of(written.begin(), written.end(), [&](const Entry& w) {
            return equalNoCase(w.section, e.section) && equalNoCase(w.key, e.key);
        });
        if (!rewritten)
            fuzz::check(after.readString(e.section, e.key, "?") == e.value,
                        "a key that was not written keeps its value");
    }
    return 0;
}
