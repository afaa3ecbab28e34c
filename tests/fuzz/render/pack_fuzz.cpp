// The resource-pack reader on any bytes: a pack opens or is refused, and every
// resource of an open pack reads back with its size or not at all. Half the
// inputs get their index checksum put right first, so that the reader behind
// the check is reached too.
#include "../store/fuzz_folder.h"
#include "render/pack.h"

#include <cstring>
#include <vector>

using namespace vellamor::render;
namespace fuzz = vellamor::store::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::FuzzFolder folder;
    std::vector<std::uint8_t> bytes(data, data + size);
    if (bytes.size() >= 20 && (bytes[6] & 1) == 0) {
        const std::uint32_t indexSize = std::uint32_t(bytes[12]) | std::uint32_t(bytes[13]) << 8 |
                                        std::uint32_t(bytes[14]) << 16 |
                                        std::uint32_t(bytes[15]) << 24;
        if (indexSize <= bytes.size() - 20) {
            const std::uint32_t crc = crc32(bytes.data() + 20, indexSize);
            for (int i = 0; i < 4; ++i)
                bytes[16 + i] = std::uint8_t(crc >> (8 * i));
        }
    }
    const std::string path = folder.put("pack.rgf", bytes.data(), bytes.size());
    const auto pack = Pack::open(path);
    if (!pack) return 0;
    for (ResourceKind kind :
         {ResourceKind::Bitmap, ResourceKind::Wave, ResourceKind::RcData, ResourceKind::Cursor}) {
        const std::vector<std::string> names = pack->names(kind);
        for (std::size_t i = 0; i < names.size() && i < 16; ++i) {
            fuzz::check(pack->contains(kind, names[i]), "a listed resource is found");
            if (const auto got = pack->read(kind, names[i]))
                fuzz::check(got->size() <= size, "no resource is larger than its file");
        }
    }
    pack->read(ResourceKind::Bitmap, "CB001H");
    return 0;
}
