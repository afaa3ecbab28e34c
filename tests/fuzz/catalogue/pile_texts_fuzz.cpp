// The pile-text file (solr.dat) on any bytes: it loads or not, and every pile
// of every kind gets an answer from the entries that loaded.
#include "../store/fuzz_folder.h"
#include "catalogue/pile_info.h"

#include <string>

using namespace vellamor;
using namespace vellamor::catalogue;
namespace fuzz = vellamor::store::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::FuzzFolder folder;
    const std::string path = folder.put("solr.dat", data, size);
    // The game id comes from the first bytes, so that the loader's choice of
    // lines is explored too.
    const int id = size >= 2 ? (data[0] | data[1] << 8) % 10000 : 0;
    PileTexts texts;
    fuzz::check(texts.load(path, id), "a readable file loads");
    fuzz::check(texts.empty() || texts.gameId() == id, "the entries are the game's");
    for (PileKind kind : {PileKind::Stock, PileKind::Waste, PileKind::SecondWaste,
                          PileKind::Tableau, PileKind::Foundation, PileKind::Reserve})
        for (int i = 0; i < 3; ++i) {
            texts.sentence(PileId{kind, i});
            texts.naming(PileId{kind, i});
        }
    return 0;
}
