// Tests of the machine-readable output: number formatting (against the C
// library's "%.17Lg", which is locale-dependent but exact in the "C"
// locale these tests run in), JSON strings (read back with nlohmann-json)
// and the shape of the CSV and JSON results.

#include "result_output.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "analysis_error.h"
#include "number_text.h"
#include "text_encoding.h"

namespace {

std::string PrintfReference(Extended value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17Lg", value);
    return buffer;
}

TEST(FormatNumber, MatchesSeventeenSignificantDigitsOfTheLongDouble) {
    const Extended values[] = {0.0L,
                               -0.0L,
                               50.0L,
                               13.5L,
                               -0.4L,
                               1.0L / 3,
                               2.0L / 3,
                               1e-7L,
                               -1.25e-7L,
                               123456789012345678.0L,
                               1e20L,
                               3.0942e-15L,
                               0.008590094636741985L,
                               116.0L,
                               std::numeric_limits<Extended>::max(),
                               std::numeric_limits<Extended>::denorm_min()};
    for (const Extended v : values) EXPECT_EQ(FormatNumber(v, "x"), PrintfReference(v));
}

TEST(FormatNumber, RefusesValuesThatAreNotFinite) {
    for (const Extended v :
         {std::numeric_limits<Extended>::infinity(), -std::numeric_limits<Extended>::infinity(),
          std::numeric_limits<Extended>::quiet_NaN()}) {
        try {
            FormatNumber(v, "the t value");
            ADD_FAILURE() << "no exception";
        } catch (const EAnalysisError& e) {
            EXPECT_STREQ(e.what(),
                         "The value of the t value is not a finite number and cannot be written.");
        }
    }
}

TEST(JsonString, EscapesWhatJsonRequiresAndKeepsOtherBytes) {
    EXPECT_EQ(JsonString("Memory"), "\"Memory\"");
    EXPECT_EQ(JsonString("a\"b\\c"), "\"a\\\"b\\\\c\"");
    EXPECT_EQ(JsonString("\t\n\r\b\f"), "\"\\t\\n\\r\\b\\f\"");
    EXPECT_EQ(JsonString(std::string("\x01\x1F", 2)), "\"\\u0001\\u001F\"");
    EXPECT_EQ(JsonString(std::string(1, '\0')), "\"\\u0000\"");
    EXPECT_EQ(JsonString("Ged\xC3\xA4"
                         "chtnis"),
              "\"Ged\xC3\xA4"
              "chtnis\"");
    // Every ASCII byte reads back unchanged through a JSON parser.
    std::string all;
    for (int c = 0; c < 128; ++c) all += static_cast<char>(c);
    EXPECT_EQ(nlohmann::json::parse(JsonString(all)).get<std::string>(), all);
}

struct Utf8Case {
    const char* name;
    std::string text;
    std::string json;  // the JSON string's content
};

// Ill-formed UTF-8, each ill-formed part one U+FFFD (written here as
// \xEF\xBF\xBD), as the Unicode standard recommends (its table 3-8 of
// "maximal subparts"): a sequence cut short is one part, a byte that no
// sequence can hold is one part by itself.
const std::string kFffd = "\xEF\xBF\xBD";
const Utf8Case kUtf8Cases[] = {
    {"Windows-1252 letter",
     "Ged\xE4"
     "chtnis",
     "Ged" + kFffd + "chtnis"},
    {"lone continuation byte",
     "a\x80"
     "b",
     "a" + kFffd + "b"},
    {"two continuation bytes", "\x80\xBF", kFffd + kFffd},
    {"overlong slash", "\xC0\xAF", kFffd + kFffd},
    {"overlong three bytes", "\xE0\x80\xAF", kFffd + kFffd + kFffd},
    {"surrogate", "\xED\xA0\x80", kFffd + kFffd + kFffd},
    {"beyond U+10FFFF", "\xF4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd},
    {"F5 and FF", "\xF5\xFF", kFffd + kFffd},
    {"cut short at the end", "x\xE2\x82", "x" + kFffd},
    {"cut short by ASCII", "\xF0\x9F\x98z", kFffd + "z"},
    {"valid two to four bytes", "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF",
     "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF"},
    {"DEL and a C1 control",
     "a\x7F"
     "b\xC2\x85",
     "a\\u007Fb\\u0085"},
};

TEST(JsonString, IllFormedUtf8BecomesReplacementCharacters) {
    for (const Utf8Case& c : kUtf8Cases) {
        const std::string json = JsonString(c.text);
        EXPECT_EQ(json, "\"" + c.json + "\"") << c.name;
        // An independent parser, strict about UTF-8, accepts every one.
        EXPECT_TRUE(nlohmann::json::accept(json)) << c.name;
    }
}

TEST(JsonString, AnyBytesMakeAStringThatJsonReadersAccept) {
    // Pseudo-random byte strings (a fixed linear congruential sequence),
    // weighted towards the bytes of multi-byte sequences.
    std::uint32_t state = 12345;
    for (int n = 0; n < 2000; ++n) {
        std::string text;
        const int length = n % 17;
        for (int i = 0; i < length; ++i) {
            state = state * 1664525u + 1013904223u;
            const unsigned byte = (state >> 24) & 0xFF;
            text += static_cast<char>(byte % 3 == 0 ? 0x80 | (byte & 0x3F) : byte);
        }
        const std::string json = JsonString(text);
        nlohmann::json parsed;
        ASSERT_NO_THROW(parsed = nlohmann::json::parse(json)) << json;
        // Well-formed text comes back unchanged.
        std::size_t invalid = 0;
        bool wellFormed = true;
        for (std::size_t pos = 0; pos < text.size() && wellFormed;) {
            const std::size_t step = Utf8SequenceLength(text, pos, invalid);
            wellFormed = step > 0;
            pos += step;
        }
        EXPECT_EQ(wellFormed, IsValidUtf8(text));
        if (wellFormed) {
            EXPECT_EQ(parsed.get<std::string>(), text);
        }
    }
}

AnalysisOutcome SampleOutcome() {
    AnalysisOutcome o;
    o.PredictedScore = 49.5L;
    o.StandardErrorForCase = 7.5L;
    o.Case.TValue = -2.5L;
    o.Case.DF = 116;
    o.Case.OneTailedP = 0.01L;
    o.Case.TwoTailedP = 0.02L;
    o.Case.Percentage = 1;
    o.Case.PercentageLower = 0.25L;
    o.Case.PercentageUpper = 2.5L;
    o.Case.ZOP = -2.5L;
    o.Case.ZOPLower = -3;
    o.Case.ZOPUpper = -2;
    return o;
}

TEST(CaseOutput, CsvAndJsonCarryTheSameValuesUnderTheSameKeys) {
    const auto values = CaseValues(31, SampleOutcome(), IntervalKind::TwoSided);
    EXPECT_EQ(CaseCsvHeader(),
              "id,obtained,predicted,discrepancy,se_additional_case,t,df,p_one_tailed,"
              "p_two_tailed,percentage,percentage_lower,percentage_upper,zop,zop_lower,"
              "zop_upper\n");
    // discrepancy = 31 - 49.5 = -18.5, computed here by hand.
    EXPECT_EQ(CaseCsvRow("P 1, left", values),
              "\"P 1, left\",31,49.5,-18.5,7.5,-2.5,116,0.01,0.02,1,0.25,2.5,-2.5,-3,-2\n");
    const nlohmann::json object = nlohmann::json::parse(CaseJsonObject("say \"x\"", values));
    EXPECT_EQ(object["id"], "say \"x\"");
    EXPECT_EQ(object["discrepancy"], -18.5);
    EXPECT_EQ(object["zop_upper"], -2);
    EXPECT_EQ(object.size(), 15u);
}

TEST(CaseOutput, ANonFiniteResultIsRefusedRatherThanWritten) {
    AnalysisOutcome o = SampleOutcome();
    o.Case.PercentageUpper = std::numeric_limits<Extended>::quiet_NaN();
    EXPECT_THROW(CaseCsvRow("x", CaseValues(31, o, IntervalKind::TwoSided)), EAnalysisError);
    EXPECT_THROW(CaseJsonObject("x", CaseValues(31, o, IntervalKind::TwoSided)), EAnalysisError);
}

TEST(CaseOutput, ALimitBeyondTheRangeIsLeftEmptyWithANote) {
    // A limit whose non-centrality lies beyond the range of the non-central
    // t holds only a bound: the CSV field is empty, the JSON value null, and
    // the note names the key, the side and the bound.
    AnalysisOutcome o = SampleOutcome();
    o.Case.ZOPLower = -10877.5L;
    o.Case.ZOPLowerPlace = LimitPlace::Below;
    o.Case.PercentageUpper = 99.75L;
    o.Case.PercentageUpperPlace = LimitPlace::Above;
    const auto values = CaseValues(31, o, IntervalKind::TwoSided);
    EXPECT_EQ(CaseCsvRow("P1", values),
              "P1,31,49.5,-18.5,7.5,-2.5,116,0.01,0.02,1,0.25,,-2.5,,-2\n");
    const nlohmann::json object = nlohmann::json::parse(CaseJsonObject("P1", values));
    EXPECT_TRUE(object["zop_lower"].is_null());
    EXPECT_TRUE(object["percentage_upper"].is_null());
    EXPECT_EQ(object["zop_upper"], -2);
    std::vector<std::string> notes;
    for (const NamedValue& value : values)
        if (!BeyondRangeNote(value).empty()) notes.push_back(BeyondRangeNote(value));
    EXPECT_EQ(notes, (std::vector<std::string>{
                         "percentage_upper lies above 99.75, beyond the range of the non-central "
                         "t distribution, and is left empty",
                         "zop_lower lies below -10877.5, beyond the range of the non-central t "
                         "distribution, and is left empty"}));
}

TEST(CaseOutput, TheLimitAOneSidedIntervalDoesNotDefineIsNullOrEmpty) {
    // A one-sided lower interval defines the lower limits only, a one-sided
    // upper one the upper limits only: the other limit of each pair is null
    // in JSON and an empty field in CSV, and no note is written about it.
    struct Case {
        IntervalKind Interval;
        const char* Csv;
        const char* Undefined[2];
    };
    const Case cases[] = {
        {IntervalKind::OneSidedLower,
         "P1,31,49.5,-18.5,7.5,-2.5,116,0.01,0.02,1,0.25,,-2.5,-3,\n",
         {"percentage_upper", "zop_upper"}},
        {IntervalKind::OneSidedUpper,
         "P1,31,49.5,-18.5,7.5,-2.5,116,0.01,0.02,1,,2.5,-2.5,,-2\n",
         {"percentage_lower", "zop_lower"}},
    };
    for (const Case& c : cases) {
        AnalysisOutcome o = SampleOutcome();
        // An undefined limit is left out, with no note, even when its search
        // ended beyond the range.
        if (c.Interval == IntervalKind::OneSidedLower) {
            o.Case.ZOPUpperPlace = LimitPlace::Above;
        } else {
            o.Case.ZOPLowerPlace = LimitPlace::Below;
        }
        const auto values = CaseValues(31, o, c.Interval);
        EXPECT_EQ(CaseCsvRow("P1", values), c.Csv);
        const nlohmann::json object = nlohmann::json::parse(CaseJsonObject("P1", values));
        EXPECT_EQ(object.size(), 15u);
        int nulls = 0;
        for (const auto& [key, value] : object.items()) nulls += value.is_null() ? 1 : 0;
        EXPECT_EQ(nulls, 2);
        for (const char* key : c.Undefined) {
            EXPECT_TRUE(object[key].is_null()) << key;
            for (const NamedValue& value : values) {
                if (std::string(value.Key) == key) {
                    EXPECT_EQ(BeyondRangeNote(value), "");
                }
            }
        }
    }
}

TEST(ReportJson, IsValidJsonForEveryPredictorCount) {
    for (int k = 1; k <= 5; ++k) {
        SummaryStatistics stats;
        stats.PredictorCount = k;
        stats.SampleSize = 40;
        stats.Interval = IntervalKind::OneSidedUpper;
        std::vector<std::string> names;
        for (int i = 1; i <= k + 1; ++i) {
            stats.Means(i) = 10 * i;
            stats.SDs(i) = i;
            stats.CaseScores(i) = 9 * i;
            stats.Correlations(i, i) = 1;
            names.push_back("V" + std::to_string(i));
        }
        AnalysisOutcome o = SampleOutcome();
        for (int i = 1; i <= k; ++i) o.Regression.Coefficients(i) = 0.5L * i;
        const nlohmann::json doc = nlohmann::json::parse(ReportJson(stats, names, o));
        EXPECT_EQ(doc["inputs"]["k"], k);
        EXPECT_EQ(doc["inputs"]["interval"], "one-sided-upper");
        EXPECT_EQ(doc["inputs"]["variables"].size(), static_cast<std::size_t>(k + 1));
        EXPECT_EQ(doc["inputs"]["correlations"].size(), static_cast<std::size_t>(k + 1));
        EXPECT_EQ(doc["inputs"]["correlations"][0].size(), static_cast<std::size_t>(k + 1));
        EXPECT_EQ(doc["regression"]["coefficients"].size(), static_cast<std::size_t>(k));
        EXPECT_EQ(doc["regression"]["coefficients"][k - 1], 0.5 * k);
        EXPECT_EQ(doc["inputs"]["variables"][k]["name"], "V" + std::to_string(k + 1));
    }
}

}  // namespace
