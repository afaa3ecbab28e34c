// Rule parameter files on any bytes: read whole or refused with a line number
// and a short message, leaving the parameters as they were.
#include "cli/param_file.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

using namespace vellamor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    RuleParams params;
    params.set(378, 52);
    const cli::ParamFileResult r = cli::readParams(in, params);
    const bool sane =
        r.ok ? r.error.empty() : !r.error.empty() && r.error.size() < 200 && params[378] == 52;
    if (!sane) {
        std::fprintf(stderr, "fuzz check failed: a result says what happened\n");
        std::abort();
    }
    return 0;
}
