// Renaming a player over statistics files of any bytes: the same bytes stand in
// for every file the rename touches. It never fails on what it reads; keeping
// the name changes no byte; and when the bytes hold no "Rob", renaming "Bob" to
// "Rob" and back gives the bytes back.
#include "fuzz_folder.h"
#include "players/players.h"
#include "store/file_util.h"

#include <string>

using namespace vellamor;

namespace {

const char* const kFiles[] = {"Stat.dat",     "Stat_uni.dat",   "Stat_glo.dat", "Stat_log.dat",
                              "Stat_scr.dat", "Series_scr.dat", "Stat_prg_Bob.dat"};

std::string contents(const std::string& folder, const char* name) {
    std::string out;
    store::readWholeFile(folder + name, out);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const store::fuzz::FuzzFolder folder;
    store::fuzz::SilentHost host;
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::remove((folder.path() + "Stat_prg_Rob.dat").c_str());
    for (const char* f : kFiles) folder.put(f, data, size);
    const store::DataFolder df(folder.path());

    store::fuzz::check(players::renameInFiles(df, host, "Bob", "Bob"), "keeping the name works");
    for (const char* f : kFiles)
        store::fuzz::check(contents(folder.path(), f) == input, "keeping the name changes nothing");

    store::fuzz::check(players::renameInFiles(df, host, "Bob", "Rob"), "the rename works");
    store::fuzz::check(players::renameInFiles(df, host, "Rob", "Bob"), "the rename back works");
    if (input.find("Rob") == std::string::npos)
        for (const char* f : kFiles)
            store::fuzz::check(contents(folder.path(), f) == input, "there and back is the same");
    return 0;
}
