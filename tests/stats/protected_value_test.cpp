// The protected value form, against values worked out by hand.
#include "stats/protected_value.h"

#include <gtest/gtest.h>

namespace vellamor::stats {
namespace {

TEST(ProtectedValue, CheckSumOfWorkedTexts) {
    struct Case {
        const char* text;
        std::int32_t sum;
    } cases[] = {
        {"", 0},
        {"1", 76},          // 49 + 24 + 2 + 1
        {"12", 179},        // + 50 + 50 + 1 + 2
        {"AB", 234},        // 98 + 136
        {"0120340560", 1956},
    };
    for (const Case& c : cases) EXPECT_EQ(checkSum(c.text), c.sum) << c.text;
}

TEST(ProtectedValue, ProtectAddsTheKeyCyclicallyAndUnprotectTakesItBack) {
    // key 7 3 5 1 9: '0' + '7' = 'g', '0' + '3' = 'c', ...
    EXPECT_EQ(protect("0000000"), "gceaigc");
    EXPECT_EQ(protect("9"), "p");
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(unprotect(protect(all)), all);
    // Digit texts become the bytes 96 to 114.
    for (char c : protect("0123456789987654321"))
        EXPECT_TRUE(static_cast<unsigned char>(c) >= 96 && static_cast<unsigned char>(c) <= 114);
}

TEST(ProtectedValue, LayoutsPutTheDigitsWhereTheyBelong) {
    Filler zeros(std::string("0"));
    EXPECT_EQ(layOut(Layout::ShortA, 123456, "", zeros), "0120340560001956");
    Filler eights(std::string("8"));
    const std::string b = layOut(Layout::ShortB, 123456, "", eights);
    EXPECT_EQ(b.substr(0, 10), "8812834856");
    EXPECT_EQ(b.substr(10), fixedNumber(checkSum("8812834856"), 6));
    EXPECT_EQ(layOut(Layout::TotalA, 123456789012, "", eights), "8818283848586878889808182888");
    EXPECT_EQ(layOut(Layout::TotalB, 123456789012, "", eights), "8182838485868788898081828888");

    for (Layout l : {Layout::ShortA, Layout::ShortB, Layout::TotalA, Layout::TotalB}) {
        Filler random(42u);
        const std::string plain = layOut(l, 4711, "GW-0018", random);
        ASSERT_EQ(plain.size(), static_cast<std::size_t>(layoutLength(l)));
        const auto d = decode(l, plain);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->value, 4711);
    }
}

TEST(ProtectedValue, TheCheckCoversThePrefixAndTheFirstTenCharacters) {
    Filler random(7u);
    const std::string plain = layOut(Layout::ShortA, 25, "GW-0018", random);
    EXPECT_TRUE(shortValid(plain, "GW-0018"));
    EXPECT_FALSE(shortValid(plain, "GW-0019")); // moved to another key
    std::string changed = plain;
    changed[2] = changed[2] == '9' ? '8' : static_cast<char>(changed[2] + 1);
    EXPECT_FALSE(shortValid(changed, "GW-0018"));
    EXPECT_FALSE(decode(Layout::ShortA, "01203405600019x6")); // not digits
    EXPECT_FALSE(decode(Layout::ShortA, "012034056000195"));  // too short

    const std::string a = layOut(Layout::TotalA, 300, "", random);
    const std::string b = layOut(Layout::TotalB, 900, "", random);
    const std::string c = checkValue(a, b);
    EXPECT_EQ(c.substr(0, 4), "1300");
    EXPECT_EQ(decodeCheck(c)->check, checkSum("1300" + a + b));
}

TEST(ProtectedValue, FixedWidthNumbers) {
    struct Case {
        long long v;
        int width;
        const char* text;
    } cases[] = {{5, 6, "000005"}, {0, 4, "0000"}, {-52, 6, "-00052"},
                 {1234567, 6, "******"}, {-100000, 6, "******"}, {208, 12, "000000000208"}};
    for (const Case& c : cases) EXPECT_EQ(fixedNumber(c.v, c.width), c.text);
    EXPECT_EQ(parseNumber(" 0042 "), 42);
    EXPECT_EQ(parseNumber("-00052"), -52);
    EXPECT_FALSE(parseNumber("4x"));
    EXPECT_FALSE(parseNumber("   "));
    EXPECT_EQ(numberOr0("******"), 0);
}

} // namespace
} // namespace vellamor::stats
