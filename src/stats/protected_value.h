// The protected form of the published numbers (overall score, best scores and
// times, single-game counts): the digits are mixed with random filler digits,
// followed by a check sum, and the text is enciphered byte by byte with a fixed
// five-digit key. A value that fails its check is reported, never trusted.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace vellamor::stats {

// The key of every protected value and publish code. Changing it makes every
// stored value of every player unreadable.
inline constexpr std::string_view kProtectKey = "73519";

// Byte i (from 0) + key character (i mod 5), modulo 256; unprotect subtracts.
std::string protect(std::string_view plain);
std::string unprotect(std::string_view stored);

// Sum over i = 1..n of b + trunc(i * b / 2) + ((i + b) mod 3) + i, as a
// signed 32-bit number (wrapping like the original arithmetic).
std::int32_t checkSum(std::string_view text);

// The digit layouts (before protection).
enum class Layout {
    ShortA, // R dd R dd R dd R cccccc   (16)
    ShortB, // R R dd R dd R dd cccccc   (16)
    TotalA, // R R (d R) x12 R R         (28)
    TotalB, // R (d R) x12 R R R         (28)
};
int layoutLength(Layout layout);

// Where the filler digits come from: uniform digits 0 to 8.
class Filler {
public:
    Filler();                                  // seeded from the system
    explicit Filler(std::uint32_t seed) : rng_(seed) {}
    // The given digits, over and over (for checks against worked examples).
    explicit Filler(std::string digits) : fixed_(std::move(digits)) {}
    char next();

private:
    std::mt19937 rng_;
    std::string fixed_;
    std::size_t at_ = 0;
};

// The plain text of a value in its layout. Short layouts carry the check sum of
// `checkPrefix` + their first ten characters; `filler` gives the R digits.
// Values outside 0..999999 (short) or 0..999999999999 (total) are clamped.
std::string layOut(Layout layout, long long value, std::string_view checkPrefix, Filler& filler);
// The check value (12 characters, plain): "1300" + the 8-digit check sum of
// "1300" + plain total A + plain total B.
std::string checkValue(std::string_view plainTotalA, std::string_view plainTotalB);

// A decoded value: the number and, for short layouts and the check value, the
// stored check sum. nullopt when the text does not have the layout's form.
struct Decoded {
    long long value = 0;
    long long check = 0;
};
std::optional<Decoded> decode(Layout layout, std::string_view plain);
std::optional<Decoded> decodeCheck(std::string_view plain); // value is unused

// Whether a short value's stored check matches (values whose number and check
// are both 0 are not checked: they stand for a missing value).
bool shortValid(std::string_view plain, std::string_view checkPrefix);

// Number text helpers of the statistics files.
// Zero-padded to `width` (a minus sign takes the first place); a number too
// wide becomes `width` stars.
std::string fixedNumber(long long value, int width);
// A field of digits (blanks around it allowed, a leading minus allowed);
// nullopt when it does not parse.
std::optional<long long> parseNumber(std::string_view field);
// The same, 0 when it does not parse.
long long numberOr0(std::string_view field);

} // namespace vellamor::stats
