// Driver scripts on any bytes, played against the sample Klondike: every line
// runs or stops the script with a short message naming its line.
#include "cli/param_file.h"
#include "cli/script.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

using namespace vellamor;

namespace {

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}

const RuleParams& klondike() {
    static const RuleParams params = [] {
        std::istringstream in("378 52\n375 7\n379 24\n7 1\n374 4\n24 1\n16 -1\n"
                              "382 1\n383 2\n384 3\n385 4\n386 5\n387 6\n388 7\n"
                              "422 1\n423 1\n424 1\n425 1\n426 1\n427 1\n428 1\n");
        RuleParams p;
        check(cli::readParams(in, p).ok, "the sample parameters read");
        return p;
    }();
    return params;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::ostringstream out;
    cli::ScriptRunner runner(out);
    runner.setParams(klondike());
    runner.setGameNumber("0000000000123");
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const cli::ScriptResult r = runner.run(in);
    check(r.ok || (r.error.starts_with("line ") && r.error.size() < 400),
          "a stopped script names the line, briefly");
    return 0;
}
