#include "stats/protected_value.h"

#include <algorithm>
#include <charconv>

namespace vellamor::stats {

namespace {

bool allDigits(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

long long digitsValue(std::string_view s) {
    long long v = 0;
    for (char c : s)
        v = v * 10 + (c - '0');
    return v;
}

// 0-based places of the value's digits in each layout.
constexpr int kShortA[] = {1, 2, 4, 5, 7, 8};
constexpr int kShortB[] = {2, 3, 5, 6, 8, 9};

} // namespace

std::string protect(std::string_view plain) {
    std::string out(plain);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>(static_cast<unsigned char>(out[i]) +
                                   static_cast<unsigned char>(kProtectKey[i % 5]));
    return out;
}

std::string unprotect(std::string_view stored) {
    std::string out(stored);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>(static_cast<unsigned char>(out[i]) -
                                   static_cast<unsigned char>(kProtectKey[i % 5]));
    return out;
}

std::int32_t checkSum(std::string_view text) {
    std::uint32_t sum = 0; // unsigned: wraps like 32-bit arithmetic, no overflow fault
    for (std::size_t k = 0; k < text.size(); ++k) {
        const std::uint32_t i = static_cast<std::uint32_t>(k + 1);
        const std::uint32_t b = static_cast<unsigned char>(text[k]);
        sum += b + (i * b) / 2 + (i + b) % 3 + i;
    }
    return static_cast<std::int32_t>(sum);
}

int layoutLength(Layout layout) {
    return layout == Layout::ShortA || layout == Layout::ShortB ? 16 : 28;
}

Filler::Filler() : rng_(std::random_device{}()) {}

char Filler::next() {
    if (!fixed_.empty()) return fixed_[at_++ % fixed_.size()];
    return static_cast<char>('0' + std::uniform_int_distribution<int>(0, 8)(rng_));
}

std::string layOut(Layout layout, long long value, std::string_view checkPrefix, Filler& filler) {
    const bool isShort = layout == Layout::ShortA || layout == Layout::ShortB;
    const long long max = isShort ? 999999LL : 999999999999LL;
    const std::string digits = fixedNumber(std::clamp(value, 0LL, max), isShort ? 6 : 12);
    std::string out(static_cast<std::size_t>(layoutLength(layout)), '0');
    for (char& c : out)
        c = filler.next();
    if (isShort) {
        const int* at = layout == Layout::ShortA ? kShortA : kShortB;
        for (int k = 0; k < 6; ++k)
            out[static_cast<std::size_t>(at[k])] = digits[static_cast<std::size_t>(k)];
        std::string covered(checkPrefix);
        covered.append(out, 0, 10);
        out.replace(10, 6, fixedNumber(checkSum(covered), 6));
    } else {
        const std::size_t first = layout == Layout::TotalA ? 2 : 1;
        for (std::size_t k = 0; k < 12; ++k)
            out[first + 2 * k] = digits[k];
    }
    return out;
}

std::string checkValue(std::string_view plainTotalA, std::string_view plainTotalB) {
    std::string covered = "1300";
    covered.append(plainTotalA);
    covered.append(plainTotalB);
    return "1300" + fixedNumber(checkSum(covered), 8);
}

std::optional<Decoded> decode(Layout layout, std::string_view plain) {
    if (plain.size() != static_cast<std::size_t>(layoutLength(layout)) || !allDigits(plain))
        return std::nullopt;
    Decoded d;
    if (layout == Layout::ShortA || layout == Layout::ShortB) {
        const int* at = layout == Layout::ShortA ? kShortA : kShortB;
        std::string digits;
        for (int k = 0; k < 6; ++k)
            digits += plain[static_cast<std::size_t>(at[k])];
        d.value = digitsValue(digits);
        d.check = digitsValue(plain.substr(10, 6));
    } else {
        const std::size_t first = layout == Layout::TotalA ? 2 : 1;
        std::string digits;
        for (std::size_t k = 0; k < 12; ++k)
            digits += plain[first + 2 * k];
        d.value = digitsValue(digits);
    }
    return d;
}

std::optional<Decoded> decodeCheck(std::string_view plain) {
    if (plain.size() != 12 || !allDigits(plain)) return std::nullopt;
    return Decoded{0, digitsValue(plain.substr(4, 8))};
}

bool shortValid(std::string_view plain, std::string_view checkPrefix) {
    const std::optional<Decoded> d =
        decode(Layout::ShortA, plain); // the check sits at the same place in both layouts
    if (!d) return false;
    std::string covered(checkPrefix);
    covered.append(plain.substr(0, 10));
    return d->check == checkSum(covered);
}

std::string fixedNumber(long long value, int width) {
    const std::size_t w = static_cast<std::size_t>(width);
    std::string digits =
        std::to_string(value < 0 ? -(value + 1) + 1ULL : static_cast<unsigned long long>(value));
    const std::size_t room = value < 0 ? w - 1 : w;
    if (w == 0 || digits.size() > room) return std::string(w, '*');
    std::string out = value < 0 ? "-" : "";
    out.append(room - digits.size(), '0');
    out += digits;
    return out;
}

std::optional<long long> parseNumber(std::string_view field) {
    while (!field.empty() && (field.front() == ' ' || field.front() == '\t'))
        field.remove_prefix(1);
    while (!field.empty() && (field.back() == ' ' || field.back() == '\t'))
        field.remove_suffix(1);
    if (field.empty()) return std::nullopt;
    long long v = 0;
    const auto [ptr, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
    if (ec != std::errc() || ptr != field.data() + field.size()) return std::nullopt;
    return v;
}

long long numberOr0(std::string_view field) {
    return parseNumber(field).value_or(0);
}

} // namespace vellamor::stats
