// A bounded mutation run for `make test`: each seed of the corpus is damaged
// in small ways (bytes changed, lines dropped, doubled or swapped, digits
// changed) with a fixed seed, and every result goes through the target.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::string> splitKeep(const std::string& s) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i] == '\n') {
            lines.push_back(s.substr(start, i + 1 - start));
            start = i + 1;
        }
    if (start < s.size()) lines.push_back(s.substr(start));
    return lines;
}

std::string mutate(std::string s, std::mt19937& rng) {
    const auto pick = [&](std::size_t n) {
        return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
    };
    const int edits = 1 + static_cast<int>(pick(4));
    for (int k = 0; k < edits && !s.empty(); ++k) {
        switch (pick(7)) {
        case 0: s[pick(s.size())] = static_cast<char>(pick(256)); break;
        case 1: s[pick(s.size())] = static_cast<char>('0' + pick(10)); break;
        case 2: s.erase(pick(s.size()), 1 + pick(8)); break;
        case 3: s.insert(pick(s.size()), s.substr(pick(s.size()), 4)); break;
        default: {
            std::vector<std::string> lines = splitKeep(s);
            const std::size_t a = pick(lines.size()), b = pick(lines.size());
            if (k % 3 == 0)
                lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(a));
            else if (k % 3 == 1)
                lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(a), lines[b]);
            else
                std::swap(lines[a], lines[b]);
            s.clear();
            for (const auto& l : lines)
                s += l;
        }
        }
    }
    return s;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s COUNT CORPUS_FOLDER\n", argv[0]);
        return 2;
    }
    const long count = std::strtol(argv[1], nullptr, 10);
    std::vector<std::string> seeds;
    for (const auto& e : std::filesystem::directory_iterator(argv[2])) {
        std::ifstream in(e.path(), std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (seeds.empty() || count <= 0) return 2;
    std::sort(seeds.begin(), seeds.end());
    std::mt19937 rng(20031);
    for (long i = 0; i < count; ++i) {
        const std::string input = mutate(seeds[static_cast<std::size_t>(i) % seeds.size()], rng);
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    }
    std::printf("%ld mutated inputs read\n", count);
    return 0;
}
