// The catalogue reader on any bytes: the file is whole or refused with one
// message, and every lookup of a loaded list answers. Inputs whose first byte
// is odd ("[" is) get a matching check section added, so that the reader behind the
// check is reached too.
#include "../store/fuzz_folder.h"
#include "catalogue/catalogue.h"
#include "catalogue/catalogue_file.h"
#include "engine/host.h"

#include <array>
#include <string>

using namespace vellamor;
using namespace vellamor::catalogue;
namespace fuzz = vellamor::store::fuzz;

namespace {

class CountingHost final : public EngineHost {
public:
    void message(std::string_view) override { ++messages; }
    void beep() override {}
    void sound(std::string_view) override {}
    void scoreChanged(long long) override {}
    int messages = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::FuzzFolder folder;
    std::string text(reinterpret_cast<const char*>(data), size);
    if (!text.empty() && (static_cast<unsigned char>(text[0]) & 1) == 1) {
        if (text.back() != '\n' && text.back() != '\r') text += "\r\n";
        text += checkSection(text);
    }
    const std::string path =
        folder.put("GAMES.DAT", reinterpret_cast<const std::uint8_t*>(text.data()), text.size());

    TMainGame game;
    CountingHost host;
    Catalogue cat(path, game, host);
    const bool loaded = cat.loadGameList();
    fuzz::check(loaded == (checkContent(text) == FileState::Whole), "loaded when whole");
    fuzz::check(host.messages == (loaded ? 0 : 1), "one message when refused");
    if (!loaded) {
        fuzz::check(game.gameList.empty(), "a refused file leaves no list");
        return 0;
    }
    const std::size_t n = game.gameList.size();
    for (std::size_t g = 0; g < n && g < 8; ++g) {
        const int id = Entry::id(game.gameList[g]);
        if (id < 0) continue;
        fuzz::check(cat.gameIndex(id) >= 0, "a listed id has an index");
        cat.name(id);
        cat.category(id);
        cat.isNewGame(id);
        cat.screenCheck(id, 640);
        RuleParams params;
        const int before = host.messages;
        const bool ok = cat.loadRuleParams(params, id);
        fuzz::check(ok == (host.messages == before), "a refused game says why");
        if (!ok) fuzz::check(!params.holdsGame(), "a refused game leaves nothing to deal");
    }
    const std::array<int, 4> indexes{1, -1, 378, 502};
    cat.readParams(n > 0 ? Entry::id(game.gameList[0]) : 0, indexes);
    cat.parameterPairs(16, 24);
    cat.sortedNames();
    cat.idOfName("spider");
    cat.popularIds();
    cat.originalIds();
    cat.childrenIds();
    return 0;
}
