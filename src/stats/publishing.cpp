#include "stats/publishing.h"

#include "stats/protected_value.h"

namespace vellamor::stats {

namespace {
std::string firstTen(std::string_view plain) {
    std::string s(plain.substr(0, 10));
    s.resize(10, '0');
    return s;
}
} // namespace

std::string singleGameCodePlain(int gameId, std::string_view wonPlain, std::string_view lostPlain,
                                const RandomDigit& random) {
    const std::string id = fixedNumber(gameId, 4);
    auto r = [&](int max) { return static_cast<char>('0' + random(max)); };
    std::string code;
    code += '0';
    code += id[3];
    code += '1';
    code += r(1);
    code += "30";
    code += r(8);
    code += '0';
    code += r(8);
    code += '3';
    code += r(4);
    code += id[0];
    code += r(8);
    code += id.substr(1, 2);
    code += r(2);
    code += id[3];
    code += r(8);
    code += firstTen(wonPlain);
    code += firstTen(lostPlain);
    code += fixedNumber(checkSum(code), 8);
    return code;
}

std::string singleGameCode(int gameId, std::string_view wonStored, std::string_view lostStored,
                           const RandomDigit& random) {
    return protect(
        singleGameCodePlain(gameId, unprotect(wonStored), unprotect(lostStored), random));
}

} // namespace vellamor::stats
