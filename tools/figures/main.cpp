// vellamor-figures [--deals N] [--budget POSITIONS] [--games ID,ID,...] [--write] FOLDER
//
// Solves deals 1..N (default 100) of every game of the source folder (or of
// the games listed) and prints "ID NAME: W of D" per game: W deals won of the
// D the solver decided (unknown ones are left out of the sample). With
// --write, each game's source gets the line "tested = W of D" (replacing the
// one it has, else after its "chance" line); every file is replaced whole,
// atomically. The same folder, deals and budget always give the same figures.
#include "engine/deal.h"
#include "engine/engine.h"
#include "gamec/compile.h"
#include "solver/solver.h"
#include "store/file_util.h"

#include <charconv>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace vellamor;

bool toNumber(const std::string& text, long long min, long long max, long long& v) {
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return !text.empty() && ec == std::errc() && ptr == text.data() + text.size() && v >= min &&
           v <= max;
}

// The source text with its "tested" line set: replaced where it is, else put
// after the "chance" line, else after the "id" line.
std::string withTested(const std::string& text, const std::string& line) {
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    const auto key = [](const std::string& l) {
        const auto eq = l.find('=');
        if (eq == std::string::npos || l.empty() || l[0] == ' ' || l[0] == '#') return std::string();
        std::string k = l.substr(0, eq);
        while (!k.empty() && k.back() == ' ') k.pop_back();
        return k;
    };
    int chance = -1, id = -1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string k = key(lines[i]);
        if (k == "tested") {
            lines[i] = line;
            chance = -2;
            break;
        }
        if (k == "chance") chance = static_cast<int>(i);
        if (k == "id") id = static_cast<int>(i);
    }
    if (chance != -2) {
        const int after = chance >= 0 ? chance : id;
        lines.insert(lines.begin() + (after + 1), line);
    }
    std::string out;
    for (const std::string& l : lines) out += l + '\n';
    return out;
}

int usage() {
    std::cerr << "usage: vellamor-figures [--deals N] [--budget POSITIONS] [--games ID,ID,...] "
                 "[--write] FOLDER\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    long long deals = 100, budget = 200'000;
    std::set<long long> only;
    bool write = false;
    std::string folder;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--write") {
            write = true;
        } else if ((a == "--deals" || a == "--budget" || a == "--games") && i + 1 < argc) {
            const std::string v = argv[++i];
            bool ok = true;
            if (a == "--deals") {
                ok = toNumber(v, 1, 32767, deals);
            } else if (a == "--budget") {
                ok = toNumber(v, 1, 1'000'000'000, budget);
            } else {
                std::istringstream list(v);
                for (std::string id; ok && std::getline(list, id, ',');) {
                    long long n = 0;
                    ok = toNumber(id, 0, 9999, n);
                    only.insert(n);
                }
            }
            if (!ok) {
                std::cerr << "vellamor-figures: " << a << " \"" << v << "\" is not a valid value\n";
                return 2;
            }
        } else if (folder.empty() && !a.starts_with("--")) {
            folder = a;
        } else {
            return usage();
        }
    }
    if (folder.empty()) return usage();
    const gamec::CompileResult sources = gamec::compileFolder(folder);
    if (!sources.ok()) {
        for (const auto& d : sources.errors) std::cerr << d.text() << '\n';
        return 2;
    }
    solver::Limits limits;
    limits.positions = budget;
    int failures = 0;
    for (const gamec::CompiledGame& g : sources.games) {
        if (!only.empty() && !only.contains(g.entry.id)) continue;
        RuleParams params;
        for (int i = 0; i < RuleParams::kSize; ++i) params.set(i, g.entry.params[i]);
        params.saveRanges();
        int won = 0, decided = 0;
        for (long long n = 1; n <= deals; ++n) {
            Engine e;
            e.params = params;
            e.state.write(field::GameNumber, gameNumberText(*gameNumberDigits(std::to_string(n))));
            if (!newGame(e)) break;
            e.game.dealShown = 1;
            const solver::Result r = solver::Solver(e).solve(limits);
            won += r.verdict == solver::Verdict::Won;
            decided += r.verdict != solver::Verdict::Unknown;
        }
        std::cout << g.entry.id << ' ' << g.entry.name << ": " << won << " of " << decided
                  << " (" << deals - decided << " unknown)\n"
                  << std::flush;
        if (!write || decided == 0) continue;
        std::string text;
        if (store::readWholeFile(g.path, text) != store::ReadStatus::Ok) {
            std::cerr << "vellamor-figures: cannot read " << g.path << '\n';
            ++failures;
            continue;
        }
        const std::string line = "tested = " + std::to_string(won) + " of " + std::to_string(decided);
        std::string error;
        if (store::replaceFileContent(g.path, withTested(text, line), nullptr, &error) !=
            store::ReplacementFile::Result::Ok) {
            std::cerr << "vellamor-figures: cannot write " << g.path << ": " << error << '\n';
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
