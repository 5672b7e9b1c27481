// The fallback's exact methods give the bytes of std::to_chars and the answers of
// std::from_chars: on the hard cases one by one and on random doubles and random texts.
#include "simhost/numbers/NumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace numbers = simhost::numbers;

namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OM_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define OM_UNDER_ASAN 1
#endif

// Natively a million random doubles of each kind and two million random texts, and every
// hard double swept through the precisions; under the sanitizers a twentieth of the random
// ones and every third hard double, to stay within seconds.
#if defined(OM_UNDER_ASAN)
constexpr int kRandomCount = 50'000;
constexpr size_t kSweepStride = 3;
#else
constexpr int kRandomCount = 1'000'000;
constexpr size_t kSweepStride = 1;
#endif

constexpr double kUntouched = 42.5;
constexpr int kLargestPrecision = 17;

uint64_t Bits(double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

double FromBits(uint64_t bits) {
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::string LibraryShortest(double value) {
    char buffer[64];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string LibraryFormatted(double value, std::chars_format format, int precision) {
    std::vector<char> buffer(static_cast<size_t>(precision) + 400);
    const std::to_chars_result result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format, precision);
    EXPECT_EQ(std::errc(), result.ec);
    return std::string(buffer.data(), result.ptr);
}

struct Reading {
    std::ptrdiff_t used;
    std::errc ec;
    uint64_t bits;
    bool operator==(const Reading& other) const {
        return used == other.used && ec == other.ec && bits == other.bits;
    }
};

std::ostream& operator<<(std::ostream& out, const Reading& reading) {
    return out << "{used " << reading.used << ", errc " << static_cast<int>(reading.ec) << ", bits "
               << std::hex << reading.bits << std::dec << "}";
}

Reading LibraryRead(std::string_view text) {
    double value = kUntouched;
    const std::from_chars_result result = std::from_chars(text.data(), text.data() + text.size(), value);
    return {result.ptr - text.data(), result.ec, Bits(value)};
}

Reading FallbackRead(std::string_view text) {
    double value = kUntouched;
    const std::from_chars_result result =
        numbers::fallback::Read(text.data(), text.data() + text.size(), value);
    return {result.ptr - text.data(), result.ec, Bits(value)};
}

// Counts the differences and shows the first few, so that a broken method does not flood.
class Differences {
public:
    // what: the conversion and the value, made only when they differ.
    template <typename What>
    void Write(const What& what, const std::string& expected, const std::string& actual) {
        if (expected == actual) return;
        Show(what() + ": library \"" + expected + "\", fallback \"" + actual + "\"");
    }
    void Read(std::string_view text) {
        const Reading expected = LibraryRead(text);
        const Reading actual = FallbackRead(text);
        if (expected == actual) return;
        std::ostringstream shown;
        shown << "reading \"" << text << "\": library " << expected << ", fallback " << actual;
        Show(shown.str());
    }
    int Count() const { return count_; }

private:
    void Show(const std::string& text) {
        if (++count_ <= 10) ADD_FAILURE() << text;
    }
    int count_ = 0;
};

std::string Shown(double value) { return LibraryFormatted(value, std::chars_format::hex, 13); }

void CompareWriting(Differences& differences, double value, int precision) {
    differences.Write([&] { return "fixed " + std::to_string(precision) + " of " + Shown(value); },
                      LibraryFormatted(value, std::chars_format::fixed, precision),
                      numbers::fallback::Fixed(value, precision));
    differences.Write([&] { return "scientific " + std::to_string(precision) + " of " + Shown(value); },
                      LibraryFormatted(value, std::chars_format::scientific, precision),
                      numbers::fallback::Scientific(value, precision));
}

// Every double the methods find hard, with its negative.
std::vector<double> HardDoubles() {
    using limits = std::numeric_limits<double>;
    std::vector<double> values = {0.0, limits::infinity(), limits::quiet_NaN(), limits::denorm_min(),
                                  limits::min(), std::nextafter(limits::min(), 0.0),  // the largest subnormal
                                  limits::max(), std::nextafter(limits::max(), 0.0), limits::epsilon(), 0.1,
                                  0.2, 0.3, 1.0 / 3, 2.0 / 3, M_PI, M_E,
                                  // Decimal halves that are not halves in binary.
                                  0.15, 0.25, 0.35, 0.045, 1.005, 1.0005, 2.675, 8.5, 9.5, 0.95, 0.995, 9.995,
                                  99.5, 999999.5, 0.9999999999999999, 9.999999999999999e22,
                                  // Where shortest switches between fixed and scientific.
                                  1e-5, 1.2e-5, 1e-4, 1.2e-4, 0.001, 12345e-10, 10000.0, 100000.0, 150000.0,
                                  12345.0, 123456.0, 1e15, 1e16, 1.5e16, 1e17, 1e20, 1e21, 1e22, 1e23,
                                  123456789012345680000.0, 12300000000000001048576.0, 9007199254740992.0,
                                  9007199254740994.0, 9007199254740996.0, 4503599627370497.5, 5e-324,
                                  2.2250738585072014e-308, 2.2250738585072011e-308};
    for (int e = -1074; e <= 1023; ++e) {
        const double power = std::ldexp(1.0, e);
        values.insert(values.end(), {power, std::nextafter(power, 0.0), std::nextafter(power, 2 * power)});
    }
    for (int e = -323; e <= 308; ++e) {
        const std::string text = "1e" + std::to_string(e);
        double power = 0;
        std::from_chars(text.data(), text.data() + text.size(), power);
        values.insert(values.end(), {power, std::nextafter(power, 0.0), std::nextafter(power, 2 * power)});
    }
    // Short decimals halfway between two doubles (5e22 is 5^23 * 2^22, 54 bits): the one
    // of the two with an odd significand does not read back from it.
    for (int e = 17; e <= 23; ++e) {
        for (int d = 1; d <= 9; ++d) {
            const double near = d * std::pow(10.0, e);
            values.insert(values.end(), {near, std::nextafter(near, 0.0), std::nextafter(near, 2 * near)});
        }
    }
    // Exact ties at each precision: odd multiples of 2^-(p+1).
    for (int p = 0; p <= kLargestPrecision; ++p) {
        for (int odd = 1; odd < 40; odd += 2) values.push_back(std::ldexp(odd, -(p + 1)));
        for (int k = 0; k < 10; ++k) values.push_back((k + 0.5) * std::pow(10.0, -p));
    }
    const size_t positive = values.size();
    for (size_t i = 0; i < positive; ++i) values.push_back(-values[i]);
    return values;
}

TEST(NumberTextTest, ShortestOfHardDoublesIsTheLibrarys) {
    Differences differences;
    for (const double value : HardDoubles()) {
        differences.Write([&] { return "shortest of " + Shown(value); }, LibraryShortest(value),
                          numbers::fallback::Shortest(value));
    }
    EXPECT_EQ(0, differences.Count());
}

TEST(NumberTextTest, FixedAndScientificOfHardDoublesAtEachPrecisionAreTheLibrarys) {
    Differences differences;
    // A negative number is its positive one behind a sign: all precisions for the positive.
    const std::vector<double> values = HardDoubles();
    for (size_t i = 0; i < values.size(); i += kSweepStride) {
        const double value = values[i];
        if (std::signbit(value)) {
            CompareWriting(differences, value, 3);
            continue;
        }
        for (int precision = 0; precision <= kLargestPrecision; ++precision)
            CompareWriting(differences, value, precision);
        CompareWriting(differences, value, 40);
    }
    // Every digit of the smallest values, exactly.
    for (const double value :
         {std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min(), 0.1})
        CompareWriting(differences, value, 1074);
    EXPECT_EQ(0, differences.Count());
}

TEST(NumberTextTest, ReadingHardTextsAnswersAsTheLibrary) {
    Differences differences;
    const char* const texts[] = {
        // Out of range both ways, and at the edges of range.
        "1e400", "-1e400", "1e-400", "-1e-400", "1e99999999999999999999", "1e-99999999999999999999",
        "0e99999999999999999999", "0.0e-999", "1.7976931348623157e308", "1.7976931348623158e308",
        "1.7976931348623159e308", "179769313486231580793728971405301e276", "2.4703282292062327e-324",
        "2.4703282292062328e-324", "4.9406564584124654e-324", "2.2250738585072011e-308",
        "1.00000000000000011102230246251565404236316680908203125",
        "1.00000000000000011102230246251565404236316680908203125000000000000000000001",
        "1.00000000000000033306690738754696212708950042724609375",
        // Words.
        "inf", "INF", "-inf", "Infinity", "-INFINITY", "infinit", "infinityx", "infin", "in", "nan", "-nan",
        "NaN", "nan(", "nan()", "nan(123_abc)", "-NAN(x)", "nan(1", "nan(-)", "nan(a b)", "nanx",
        // What the grammar refuses or stops at.
        "", "-", "+1", "-+1", "--1", " 1", "\t1", "\n1", ".", "-.", ".e1", "-.e1", "e5", ".5", "-.5", "5.",
        "5.e3", "1e", "1e+", "1e-", "1e+x", "1E5", "1e05", "1e+5", "0x10", "0x1p3", "0X1P3", "1,5", "1e5x",
        "00012", "-0", "-0.0e0", "0.", "1..2", "1.2.3", "1e5e5", "1 2", "1_000",
        // Long texts.
        "0.00000000000000000000000000000000000000000000000000000000000000000000000000000000000001"};
    for (const char* text : texts) {
        differences.Read(text);
        differences.Read(std::string(text) + "?");
    }
    const std::string many(400, '1');
    differences.Read(many);
    differences.Read("0." + std::string(400, '0') + "1");
    differences.Read("0." + std::string(400, '0') + "1e420");
    differences.Read("2." + many + "e-310");
    // The texts of the hard doubles, whole and cut short.
    for (const double value : HardDoubles()) {
        for (const std::string& text :
             {LibraryShortest(value), LibraryFormatted(value, std::chars_format::fixed, 20),
              LibraryFormatted(value, std::chars_format::scientific, 25)}) {
            differences.Read(text);
            differences.Read(text.substr(0, text.size() / 2));
            differences.Read(text + "e");
        }
    }
    EXPECT_EQ(0, differences.Count());
}

TEST(NumberTextTest, OutOfRangeLeavesTheValueAlone) {
    for (const char* text : {"1e400", "-1e-400"}) {
        double value = kUntouched;
        const std::from_chars_result result = numbers::fallback::Read(text, text + std::strlen(text), value);
        EXPECT_EQ(std::errc::result_out_of_range, result.ec) << text;
        EXPECT_EQ(text + std::strlen(text), result.ptr) << text;
        EXPECT_EQ(kUntouched, value) << text;
    }
}

// Random bit patterns: every magnitude, mostly 16 or 17 digits. Fixed and scientific only
// for every eighth, since printing a large number in full is slow.
TEST(NumberTextTest, RandomDoublesAreWrittenAndReadAsTheLibraryDoes) {
    std::mt19937_64 random(20240521);
    std::uniform_int_distribution<int> precisions(0, kLargestPrecision);
    Differences differences;
    for (int i = 0; i < kRandomCount; ++i) {
        const double value = FromBits(random());
        const std::string shortest = LibraryShortest(value);
        differences.Write([&] { return "shortest of " + Shown(value); }, shortest,
                          numbers::fallback::Shortest(value));
        differences.Read(shortest);
        if (i % 8 == 0) CompareWriting(differences, value, precisions(random));
    }
    EXPECT_EQ(0, differences.Count());
}

// Random decimals of a few digits (an integer over a power of ten), as drawings have them:
// near ties at the precisions a picture uses, and shorter shortest forms.
TEST(NumberTextTest, RandomShortDecimalsAreWrittenAsTheLibraryWritesThem) {
    std::mt19937_64 random(11);
    std::uniform_int_distribution<int> lengths(1, 17);
    std::uniform_int_distribution<int> scales(0, 22);
    std::uniform_int_distribution<int> precisions(0, kLargestPrecision);
    Differences differences;
    for (int i = 0; i < kRandomCount; ++i) {
        const auto integer =
            static_cast<double>(random() % static_cast<uint64_t>(std::pow(10.0, lengths(random))));
        const double value = (i % 2 == 0 ? 1 : -1) * integer / std::pow(10.0, scales(random));
        differences.Write([&] { return "shortest of " + Shown(value); }, LibraryShortest(value),
                          numbers::fallback::Shortest(value));
        CompareWriting(differences, value, precisions(random));
    }
    EXPECT_EQ(0, differences.Count());
}

TEST(NumberTextTest, RandomDecimalTextsAreReadAsTheLibraryReadsThem) {
    std::mt19937_64 random(7);
    std::uniform_int_distribution<int> lengths(1, 24);
    std::uniform_int_distribution<int> digits(0, 9);
    std::uniform_int_distribution<int> exponents(-360, 360);
    std::uniform_int_distribution<int> coin(0, 3);
    const char junk[] = "x.e+- 9";
    Differences differences;
    for (int i = 0; i < 2 * kRandomCount; ++i) {
        std::string text = coin(random) == 0 ? "-" : "";
        const int length = lengths(random);
        const int point = coin(random) == 0 ? -1 : static_cast<int>(random() % (length + 1));
        for (int d = 0; d < length; ++d) {
            if (d == point) text += '.';
            text += static_cast<char>('0' + digits(random));
        }
        if (coin(random) != 0) text += (coin(random) == 0 ? "E" : "e") + std::to_string(exponents(random));
        if (coin(random) == 0) text += junk[random() % (sizeof junk - 1)];
        differences.Read(text);
    }
    EXPECT_EQ(0, differences.Count());
}

// Under a locale that writes a decimal comma the numbers keep their point. Natively the
// build makes such a locale (OM_TEST_LOCALES), so the machine needs none of its own.
TEST(NumberTextTest, TheLocaleChangesNothing) {
#if defined(OM_TEST_LOCALES)
    setenv("LOCPATH", OM_TEST_LOCALES, 1);
#endif
    const std::string before = std::setlocale(LC_ALL, nullptr);
    const bool comma =
        std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr && *std::localeconv()->decimal_point == ',';
    std::string shortest;
    std::string fixed;
    std::string scientific;
    Reading point{};
    Reading commaReading{};
    if (comma) {
        shortest = numbers::fallback::Shortest(0.5);
        fixed = numbers::fallback::Fixed(0.25, 3);
        scientific = numbers::fallback::Scientific(1234.5, 2);
        point = FallbackRead("0.75");
        commaReading = FallbackRead("0,75");
    }
    std::setlocale(LC_ALL, before.c_str());
#if defined(OM_TEST_LOCALES)
    unsetenv("LOCPATH");
#endif
    if (!comma) GTEST_SKIP() << "no locale with a decimal comma here";
    EXPECT_EQ("0.5", shortest);
    EXPECT_EQ("0.250", fixed);
    EXPECT_EQ("1.23e+03", scientific);
    EXPECT_EQ((Reading{4, std::errc(), Bits(0.75)}), point);
    EXPECT_EQ((Reading{1, std::errc(), Bits(0.0)}), commaReading);
}

TEST(NumberTextTest, IntegersInHex) {
    EXPECT_EQ("0", numbers::Hex(0));
    EXPECT_EQ("ff", numbers::Hex(255));
    EXPECT_EQ("ffffffffffffffff", numbers::Hex(UINT64_MAX));
    EXPECT_EQ("00", numbers::HexByte(0));
    EXPECT_EQ("0a", numbers::HexByte(10));
    EXPECT_EQ("ff", numbers::HexByte(255));
}

}  // namespace
