// The input rules: key filter, length limit, the two parsers, the three
// range checks, padding and the k box's whole-number conversion. Every
// expected value and message is written out by hand from the rules the
// routines implement (exact comparison unless a tolerance is stated).

#include "input_rules.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <string>
#include <vector>

#include "recording_messages.h"

namespace {

// Stable test names for the tables: the row's index.
template <typename T>
std::string RowName(const ::testing::TestParamInfo<T>& info) {
    return "Row" + std::to_string(info.index);
}

using Kind = RecordingMessages::Kind;

// Line break inside messages: one carriage return.
const std::string CR = "\r";

const std::string kInvalidEntry =
    "There is an invalid data entry, which will be highlighted once you click 'OK', please "
    "re-enter.";

// ---------------------------------------------------------------- keys

// The published equation's numbers as they are typed: digits, one point,
// a minus in front, at most 15 significant digits.
TEST(IsFullNumberText, DigitsOnePointLeadingMinusFifteenSignificantDigits) {
    const struct {
        const char* text;
        bool passes;
    } cases[] = {
        {"", true},
        {"-", true},
        {"-.", true},
        {".5", true},
        {"-12.345", true},
        {"-0.0215", true},
        {"28.4123456", true},
        {"0.999999", true},
        {"123456789012345", true},
        {"1234567890123456", false},
        {"0.000123456789012345", true},  // leading zeros do not count
        {"0.0001234567890123456", false},
        {"1.00000000000000", true},
        {"1.000000000000000", false},  // trailing zeros do
        {"1.2.3", false},
        {"--1", false},
        {"1-", false},
        {"1,5", false},
        {" 1", false},
        {"1e5", false},
        {"a", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsFullNumberText(c.text), c.passes) << c.text;
}

TEST(RefuseFullNumber, BeepsAndNamesTheRule) {
    RecordingMessages messages;
    RefuseFullNumber(messages);
    EXPECT_EQ(messages.entries,
              (std::vector<RecordingMessages::Entry>{
                  {Kind::Beep, ""},
                  {Kind::Warning, "INPUT ERROR" + CR + CR +
                                      "A number takes digits, one decimal point, a minus sign "
                                      "in front and at most 15 significant digits."}}));
}

TEST(FilterNumericKey, PassesEditingKeysDigitsSignAndSeparator) {
    RecordingMessages messages;
    for (char key : std::string("0123456789-.\b\t\r"))
        EXPECT_EQ(FilterNumericKey(key, messages), key) << int(key);
    EXPECT_TRUE(messages.entries.empty());
}

TEST(FilterNumericKey, CommaBecomesFullStop) {
    RecordingMessages messages;
    EXPECT_EQ(FilterNumericKey(',', messages), '.');
    EXPECT_TRUE(messages.entries.empty());
}

// A pasted number whose commas group thousands is ambiguous; a comma that
// cannot group thousands is a decimal comma, as a typed one is.
TEST(CommaMayGroupThousands, OnlyCommasThatSplitDigitsInThrees) {
    const struct {
        const char* text;
        bool ambiguous;
    } cases[] = {
        {"1,234", true},    {"-12,500", true},   {"999,000", true},   {"1,234,567", true},
        {"1,234.5", true},  {"1,234.", true},    {"1,5", false},      {"0,125", false},
        {"12,34", false},   {"1,2345", false},   {"1234,567", false}, {",234", false},
        {"-,234", false},   {"1,234,56", false}, {"1.234", false},    {"1,234a", false},
        {"1.234,5", false}, {"", false},         {"1,234,", false},   {"1,,234", false},
    };
    for (const auto& c : cases) EXPECT_EQ(CommaMayGroupThousands(c.text), c.ambiguous) << c.text;

    RecordingMessages messages;
    RefuseAmbiguousComma("1,234", messages);
    const std::vector<RecordingMessages::Entry> expected = {
        {Kind::Beep, ""},
        {Kind::Warning, "INPUT ERROR" + CR + CR +
                            "\"1,234\": a comma may be a thousands separator or a decimal comma, "
                            "so the number is not clear. Enter it with a full stop as the "
                            "decimal point and without thousands separators."}};
    EXPECT_EQ(messages.entries, expected);
}

TEST(FilterNumericKey, AnyOtherKeyBeepsWarnsAndIsDropped) {
    // Letters, a blank, '+', the exponent letter, Escape, line feed and NUL.
    for (char key : {'a', 'Z', ' ', '+', 'e', char(27), '\n', '\0'}) {
        RecordingMessages messages;
        EXPECT_EQ(FilterNumericKey(key, messages), '\0') << int(key);
        const std::vector<RecordingMessages::Entry> expected = {
            {Kind::Beep, ""},
            {Kind::Warning, "INPUT ERROR" + CR + CR + "Enter numeric data only."}};
        EXPECT_EQ(messages.entries, expected) << int(key);
    }
}

TEST(LimitToSixCharacters, CutsToSixWithBeepAndWarning) {
    RecordingMessages messages;
    EXPECT_EQ(LimitToSixCharacters("1234567", messages), "123456");
    const std::vector<RecordingMessages::Entry> expected = {
        {Kind::Beep, ""}, {Kind::Warning, "Maximum length of input is 6 characters."}};
    EXPECT_EQ(messages.entries, expected);
}

TEST(LimitToSixCharacters, EmptyTextIsLeftAloneSilently) {
    RecordingMessages messages;
    EXPECT_EQ(LimitToSixCharacters("", messages), "");
    EXPECT_TRUE(messages.entries.empty());
}

// -------------------------------------------------------------- parsers

struct ParseCase {
    const char* text;
    double value;  // exact unless noted
    bool fault;
};

class ParseNumberTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumberTest, ValueFlagAndWarning) {
    const ParseCase& c = GetParam();
    RecordingMessages messages;
    InputError = !c.fault;  // the parse must set the flag either way
    const double v = ParseNumber(c.text, messages);
    // Tolerance: 4 ulp (EXPECT_DOUBLE_EQ), since decimals are accumulated
    // digit by digit as d / 10^j.
    EXPECT_DOUBLE_EQ(v, c.value);
    EXPECT_EQ(InputError, c.fault);
    if (c.fault)
        EXPECT_EQ(messages.entries,
                  (std::vector<RecordingMessages::Entry>{{Kind::Warning, kInvalidEntry}}));
    else
        EXPECT_TRUE(messages.entries.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParseNumberTest,
    ::testing::Values(ParseCase{" 12 ", 12, false},      // blanks skipped on both sides
                      ParseCase{"1 2", 12, false},       // and between digits
                      ParseCase{"1,5", 1.5, false},      // comma as separator
                      ParseCase{"-.5", -0.5, false},     // minus, point, 5
                      ParseCase{"5.", 5, false},         // trailing point
                      ParseCase{"0.125", 0.125, false},  // 1/10 + 2/100 + 5/1000
                      ParseCase{"", 0, false},           // empty
                      ParseCase{"   ", 0, false},        // blanks only
                      ParseCase{"-", 0, false},          // lone minus
                      ParseCase{"1a", 0, true},          // letter: value 0
                      ParseCase{" -2", 0, true},         // minus after a leading blank
                      ParseCase{"2-", 0, true},          // minus after a digit
                      ParseCase{"--2", 0, true},         // second minus
                      ParseCase{"1.2.3", 1.2, true},     // second separator keeps 1.2
                      ParseCase{"1,2.3", 1.2, true},     // mixed separators
                      ParseCase{"-1.5.3", -1.5, true}    // sign kept with the value
                      ),
    RowName<ParseCase>);

TEST(ParseNumber, DigitRunTooLongForADoubleIsAFault) {
    // 400 nines overflow a double (largest about 1.8e308): no usable number.
    RecordingMessages messages;
    EXPECT_EQ(ParseNumber(std::string(400, '9'), messages), 0.0);
    EXPECT_TRUE(InputError);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{kInvalidEntry});
}

struct FieldCase {
    const char* text;
    double value;
    bool fault;
    const char* message;  // nullptr: none
};

class ParseFieldValueTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(ParseFieldValueTest, ValueFlagAndMessage) {
    const FieldCase& c = GetParam();
    RecordingMessages messages;
    InputError = !c.fault;
    const double v = ParseFieldValue(c.text, "Var No.3", messages);
    EXPECT_DOUBLE_EQ(v, c.value);  // 4 ulp, as above
    EXPECT_EQ(InputError, c.fault);
    if (c.message)
        EXPECT_EQ(messages.entries,
                  (std::vector<RecordingMessages::Entry>{{Kind::Warning, c.message}}));
    else
        EXPECT_TRUE(messages.entries.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParseFieldValueTest,
    ::testing::Values(
        FieldCase{"12.5", 12.5, false, nullptr}, FieldCase{"-3", -3, false, nullptr},
        FieldCase{" 7 ", 7, false, nullptr},
        FieldCase{"   ", 0, false, nullptr},  // blanks only pass as 0
        FieldCase{"-", 0, false, nullptr},    // a lone minus passes as 0
        FieldCase{"", 0, true,
                  "INPUT ERROR\r\r(  Var No.3  )\r\rData have not been entered in this field."},
        // The comma is no separator here; the text is quoted as typed.
        FieldCase{"1,5", 0, true, "INPUT ERROR\r(  Var No.3  1,5  )\r\rEnter numeric data only."},
        FieldCase{"2-", 0, true, "INPUT ERROR\r(  Var No.3  2-  )\r\rEnter numeric data only."},
        FieldCase{" -2", 0, true, "INPUT ERROR\r(  Var No.3   -2  )\r\rEnter numeric data only."},
        FieldCase{"1.2.3", 1.2, true,
                  "INPUT ERROR\r(  Var No.3  1.2.3  )\r\rEnter numeric data only."},
        FieldCase{"x", 0, true, "INPUT ERROR\r(  Var No.3  x  )\r\rEnter numeric data only."}),
    RowName<FieldCase>);

// --------------------------------------------------------- range checks

enum class Check { SD, PredictorCount, SampleSize };

struct RangeCase {
    Check check;
    double value;
    bool passes;
    const char* shown;  // the value as "%3.3f" shows it
};

class RangeCheckTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RangeCheckTest, PassOrMessage) {
    const RangeCase& c = GetParam();
    RecordingMessages messages;
    InputError = true;  // the range checks must not touch the flag
    bool passed = false;
    std::string sentence;
    switch (c.check) {
        case Check::SD:
            passed = CheckSDPositive("SD", c.value, messages);
            sentence = "Standard deviations must have a positive value.";
            break;
        case Check::PredictorCount:
            passed = CheckPredictorCount("SD", c.value, messages);
            sentence = "The value must be a positive integer and be less than 6.";
            break;
        case Check::SampleSize:
            passed = CheckSampleSize("SD", c.value, messages);
            sentence = "The value for sample size must be an integer greater than 2.";
            break;
    }
    EXPECT_EQ(passed, c.passes);
    EXPECT_TRUE(InputError);
    if (c.passes) {
        EXPECT_TRUE(messages.entries.empty());
    } else {
        // One CR before the sentence (two in the parsers' messages).
        const std::string expected =
            "INPUT ERROR" + CR + "(  SD  " + c.shown + "  )" + CR + sentence;
        EXPECT_EQ(messages.entries,
                  (std::vector<RecordingMessages::Entry>{{Kind::Warning, expected}}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, RangeCheckTest,
    ::testing::Values(RangeCase{Check::SD, 0.0, false, "0.000"},
                      RangeCase{Check::SD, -1.0, false, "-1.000"},
                      RangeCase{Check::SD, 1e-9, true, ""}, RangeCase{Check::SD, 15.0, true, ""},
                      RangeCase{Check::PredictorCount, 1.0, true, ""},
                      RangeCase{Check::PredictorCount, 5.0, true, ""},
                      RangeCase{Check::PredictorCount, 6.0, false, "6.000"},
                      RangeCase{Check::PredictorCount, 0.0, false, "0.000"},
                      RangeCase{Check::PredictorCount, 2.5, false, "2.500"},
                      RangeCase{Check::PredictorCount, -1.0, false, "-1.000"},
                      RangeCase{Check::PredictorCount, 5.0001, false, "5.000"},
                      RangeCase{Check::SampleSize, 3.0, true, ""},
                      RangeCase{Check::SampleSize, 100000.0, true, ""},
                      RangeCase{Check::SampleSize, 2.0, false, "2.000"},
                      RangeCase{Check::SampleSize, 3.5, false, "3.500"},
                      RangeCase{Check::SampleSize, -20.0, false, "-20.000"},
                      // Rounded half away from zero in the message: 1234.5678 -> 1234.568
                      RangeCase{Check::SampleSize, 1234.5678, false, "1234.568"}),
    RowName<RangeCase>);

TEST(RangeChecks, ValueInMessageHasAFullStopUnderACommaLocale) {
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 not available";
    RecordingMessages messages;
    const bool passed = CheckPredictorCount("k", 2.5, messages);
    std::setlocale(LC_ALL, "C");
    EXPECT_FALSE(passed);
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"INPUT ERROR\r(  k  2.500  )\rThe value must be a "
                                       "positive integer and be less than 6."});
}

// ---------------------------------------------------------------- padding

TEST(PadRight, FillsToWidthAndLeavesLongTextsAlone) {
    struct Case {
        const char* text;
        int width;
        const char* padded;
    } cases[] = {
        {"Criterion", 13, "Criterion    "},
        {"", 3, "   "},
        {"Predictor 10X", 13, "Predictor 10X"},  // exactly the width
        {"A much longer name", 13, "A much longer name"},
        {"abc", 0, "abc"},
        // Widths count characters: a UTF-8 letter of two bytes is one.
        {"M\xC3\xBCller", 13, "M\xC3\xBCller       "},
        {"\xE6\x97\xA5\xE6\x9C\xAC", 4, "\xE6\x97\xA5\xE6\x9C\xAC  "},
    };
    for (const Case& c : cases) EXPECT_EQ(PadRight(c.text, c.width), c.padded) << c.text;
}

// ------------------------------------------------- whole-number conversion

TEST(ConvertWholeNumber, LeadingBlanksAndMinusOnly) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        const char* text;
        std::optional<int> value;
    } cases[] = {
        {"3", 3},
        {"  3", 3},
        {"-3", -3},
        {" -12", -12},
        {"007", 7},
        {"2147483647", kMax},
        {"-2147483648", kMin},
        {"3 ", {}},
        {"1 2", {}},
        {"2.5", {}},
        {"2,5", {}},
        {"", {}},
        {"  ", {}},
        {"-", {}},
        {"+3", {}},
        {"- 3", {}},
        {"--3", {}},
        {"3a", {}},
        {"2147483648", {}},
        {"-2147483649", {}},
        {"99999999999999999999", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ConvertWholeNumber(c.text), c.value) << c.text;
}

}  // namespace
