/*
 * Writes the results of an analysis as JSON and CSV text. CaseValuesOf puts the values for the
 * case into one ordered list of keys and numbers, and the reports, the CSV header, the CSV rows
 * and the JSON objects are all built from such a list, so that keys and order agree between them.
 * Each value carries its own state: a limit that is beyond the range or not defined is written as
 * null or as an empty field. The JSON is put together by hand, so each part has to leave the
 * commas right for the part that follows.
 */
#include "result_output.h"

#include "cli_options.h"
#include "csv_table.h"
#include "number_text.h"

namespace {

std::string Number(Extended value, const char* what) {
    return FormatNumber(value, what);
}

// A case value for the JSON forms: null for a limit beyond the range or
// one that the interval does not define.
std::string JsonValue(const NamedValue& value) {
    // Defined is tested as well as Place, because an undefined limit is stored as an exact 0 and
    // would otherwise be written as a real result.
    return value.Defined && value.Place == LimitPlace::Exact ? Number(value.Value, value.Key)
                                                             : "null";
}

// "[v(1), v(2), ..., v(n)]"
std::string VectorJson(const tVector& v, int n, const char* what) {
    // Vectors are indexed from 1 here, unlike the std::vector of names; n = 0 gives "[]".
    std::string json = "[";
    for (int i = 1; i <= n; ++i) {
        if (i > 1) json += ", ";
        json += Number(v(i), what);
    }
    return json + "]";
}

// Members "key": value of an object, one per line with the given indent.
std::string MembersJson(const std::vector<NamedValue>& values, const std::string& indent) {
    // The last member gets no comma, so this block must be the last one in its object; members
    // written before it end with a comma of their own.
    std::string json;
    for (std::size_t i = 0; i < values.size(); ++i) {
        json += indent + JsonString(values[i].Key) + ": " + JsonValue(values[i]);
        json += (i + 1 < values.size()) ? ",\n" : "\n";
    }
    return json;
}

// The case's values in output order.
std::vector<NamedValue> CaseValuesOf(Extended obtained, const CaseResults& c, Extended predicted,
                                     Extended standardError, IntervalKind interval) {
    // Each flag excludes just the opposite one-sided kind, so a two-sided interval sets both:
    // OneSidedLower gives lower true and upper false.
    const bool lower = interval != IntervalKind::OneSidedUpper;
    const bool upper = interval != IntervalKind::OneSidedLower;
    // A limit the interval does not define carries no value and no place,
    // so that no note is written about it.
    const auto limit = [](const char* key, Extended value, LimitPlace place, bool defined) {
        // An undefined limit keeps its key and its position in the list, so the number of values
        // does not depend on the interval.
        return defined ? NamedValue{key, value, place}
                       : NamedValue{key, 0, LimitPlace::Exact, false};
    };
    // The order here is the order of the CSV columns and of the JSON members. CaseCsvHeader reads
    // its keys from this list too, so a value added here appears in header and rows together. The
    // discrepancy is positive when the case scores above the prediction.
    return {
        {"obtained", obtained},
        {"predicted", predicted},
        {"discrepancy", obtained - predicted},
        {"se_additional_case", standardError},
        {"t", c.TValue},
        {"df", c.DF},
        {"p_one_tailed", c.OneTailedP},
        {"p_two_tailed", c.TwoTailedP},
        {"percentage", c.Percentage},
        limit("percentage_lower", c.PercentageLower, c.PercentageLowerPlace, lower),
        limit("percentage_upper", c.PercentageUpper, c.PercentageUpperPlace, upper),
        {"zop", c.ZOP},
        limit("zop_lower", c.ZOPLower, c.ZOPLowerPlace, lower),
        limit("zop_upper", c.ZOPUpper, c.ZOPUpperPlace, upper),
    };
}

}  // namespace

// The two overloads differ only in the type of outcome: both pick out the same four parts, so a
// case reads the same whether it was compared with summary statistics or with a published
// equation.
std::vector<NamedValue> CaseValues(Extended obtained, const AnalysisOutcome& outcome,
                                   IntervalKind interval) {
    return CaseValuesOf(obtained, outcome.Case, outcome.PredictedScore,
                        outcome.StandardErrorForCase, interval);
}

std::vector<NamedValue> CaseValues(Extended obtained, const EquationOutcome& outcome,
                                   IntervalKind interval) {
    return CaseValuesOf(obtained, outcome.Case, outcome.PredictedScore,
                        outcome.StandardErrorForCase, interval);
}

std::string BeyondRangeNote(const NamedValue& value) {
    // Also covers a limit that the interval does not define, since CaseValuesOf gives it the place
    // Exact.
    if (value.Place == LimitPlace::Exact) return "";
    // For a limit beyond the range, Value holds the bound that was passed, not the limit itself,
    // so it may be quoted here but must not be written as the result.
    return std::string(value.Key) +
           (value.Place == LimitPlace::Below ? " lies below " : " lies above ") +
           FormatNumber(value.Value, value.Key) +
           ", beyond the range of the non-central t distribution, and is left empty";
}

std::string ReportJson(const SummaryStatistics& stats, const std::vector<std::string>& names,
                       const AnalysisOutcome& outcome) {
    const int k = stats.PredictorCount;
    // Variable 1 is the criterion and 2 to k + 1 are the predictors, so k = 3 gives four variables
    // and a 4 by 4 correlation matrix.
    const int variables = k + 1;
    const RegressionResults& r = outcome.Regression;

    std::string json = "{\n  \"inputs\": {\n";
    json += "    \"k\": " + std::to_string(k) + ",\n";
    json += "    \"n\": " + std::to_string(stats.SampleSize) + ",\n";
    json += "    \"interval\": " + JsonString(IntervalName(stats.Interval)) + ",\n";
    json += "    \"variables\": [\n";
    for (int i = 1; i <= variables; ++i) {
        // names counts from 0 and may be shorter than the list of variables; a variable without a
        // name gets an empty one. The conditional makes a temporary string, which the reference
        // keeps alive to the end of the loop body.
        const std::string& name =
            static_cast<std::size_t>(i) <= names.size() ? names[i - 1] : std::string();
        json += "      {\"name\": " + JsonString(name) +
                ", \"mean\": " + Number(stats.Means(i), "a mean") +
                ", \"sd\": " + Number(stats.SDs(i), "an SD") +
                ", \"case_score\": " + Number(stats.CaseScores(i), "a case score") + "}";
        json += (i < variables) ? ",\n" : "\n";
    }
    json += "    ],\n    \"correlations\": [\n";
    for (int i = 1; i <= variables; ++i) {
        json += "      [";
        for (int j = 1; j <= variables; ++j) {
            if (j > 1) json += ", ";
            json += Number(stats.Correlations(i, j), "a correlation");
        }
        json += (i < variables) ? "],\n" : "]\n";
    }
    json += "    ]\n  },\n  \"regression\": {\n";
    json += "    \"intercept\": " + Number(r.Intercept, "the intercept") + ",\n";
    json += "    \"coefficients\": " + VectorJson(r.Coefficients, k, "a coefficient") + ",\n";
    json += "    \"standardized_coefficients\": " +
            VectorJson(r.StandardizedCoefficients, k, "a standardized coefficient") + ",\n";
    json += "    \"squared_semipartial\": " +
            VectorJson(r.SquaredSemipartial, k, "a squared semi-partial correlation") + ",\n";
    // Closes the regression object: the vectors above each end with a comma, and MembersJson
    // leaves none after f_probability's last followers.
    json += MembersJson(
        {
            {"multiple_r", r.MultipleR},
            {"r_squared", r.RSquared},
            {"adjusted_r_squared", r.AdjustedRSquared},
            {"f_value", r.FValue},
            {"df1", r.DF1},
            {"df2", r.DF2},
            {"f_probability", r.FProbability},
            {"standard_error_of_estimate", r.StandardErrorOfEstimate},
            {"residual_sd", r.ResidualSD},
        },
        "    ");
    json += "  },\n  \"case\": {\n";
    // The case's score on variable 1, the criterion, is the obtained score.
    json += MembersJson(CaseValues(stats.CaseScores(1), outcome, stats.Interval), "    ");
    json += "  }\n}\n";
    return json;
}

std::string EquationReportJson(const PublishedEquation& equation,
                               const std::vector<std::string>& names,
                               const EquationOutcome& outcome) {
    const int k = equation.PredictorCount;
    // Takes an index counted from 1, with the criterion first, and gives an empty string when
    // names is too short.
    const auto nameOf = [&names](int i) {
        return static_cast<std::size_t>(i) <= names.size() ? names[i - 1] : std::string();
    };

    std::string json = "{\n  \"inputs\": {\n";
    json += "    \"k\": " + std::to_string(k) + ",\n";
    json += "    \"n\": " + std::to_string(equation.SampleSize) + ",\n";
    json += "    \"interval\": " + JsonString(IntervalName(equation.Interval)) + ",\n";
    json += "    \"variables\": [\n";
    // The equation gives neither the criterion's mean nor, unless stated,
    // its SD.
    json += "      {\"name\": " + JsonString(nameOf(1)) + ", \"mean\": null, \"sd\": " +
            (equation.CriterionSD > 0 ? Number(equation.CriterionSD, "the criterion's SD")
                                      : std::string("null")) +
            ", \"case_score\": " + Number(equation.CaseScores(1), "a case score") + "}";
    // The predictors' own vectors count from 1 to k, while names and case scores have the
    // criterion in front: predictor 1 takes its mean from index 1 but its name and score from
    // index 2. The comma is written before each object, so the list stays valid JSON after the
    // criterion even with no predictors.
    for (int i = 1; i <= k; ++i) {
        json += ",\n      {\"name\": " + JsonString(nameOf(i + 1)) +
                ", \"mean\": " + Number(equation.PredictorMeans(i), "a mean") +
                ", \"sd\": " + Number(equation.PredictorSDs(i), "an SD") +
                ", \"case_score\": " + Number(equation.CaseScores(i + 1), "a case score") + "}";
    }
    json += "\n    ],\n    \"predictor_correlations\": [\n";
    for (int i = 1; i <= k; ++i) {
        json += "      [";
        for (int j = 1; j <= k; ++j) {
            if (j > 1) json += ", ";
            json += Number(equation.PredictorCorrelations(i, j), "a correlation");
        }
        json += (i < k) ? "],\n" : "]\n";
    }
    json += "    ]\n  },\n  \"equation\": {\n";
    json += "    \"intercept\": " + Number(equation.Intercept, "the intercept") + ",\n";
    json +=
        "    \"coefficients\": " + VectorJson(equation.Coefficients, k, "a coefficient") + ",\n";
    // R squared is written only when the equation's accuracy was given in that form; for any other
    // form the field's value is not used and null stands in its place.
    json += "    \"r_squared\": " +
            (equation.Accuracy == EquationAccuracy::RSquaredAndCriterionSD
                 ? Number(equation.RSquared, "R squared")
                 : std::string("null")) +
            ",\n";
    json += MembersJson(
        {
            {"standard_error_of_estimate", outcome.StandardErrorOfEstimate},
            {"residual_sd", outcome.ResidualSD},
        },
        "    ");
    json += "  },\n  \"case\": {\n";
    json += MembersJson(CaseValues(equation.CaseScores(1), outcome, equation.Interval), "    ");
    json += "  }\n}\n";
    return json;
}

std::string CaseCsvHeader() {
    std::string header = "id";
    // The outcome is a blank one and its numbers are ignored; only the keys are read. The choice
    // of interval does not matter, because undefined limits keep their keys.
    for (const NamedValue& value : CaseValues(0, AnalysisOutcome{}, IntervalKind::TwoSided)) {
        header += ',';
        header += value.Key;
    }
    return header + "\n";
}

std::string CaseCsvRow(const std::string& id, const std::vector<NamedValue>& values) {
    std::string row = CsvQuote(id);
    for (const NamedValue& value : values) {
        // The comma is written even when the field stays empty, so that later values remain under
        // their own headings.
        row += ',';
        if (value.Defined && value.Place == LimitPlace::Exact)
            row += Number(value.Value, value.Key);
    }
    return row + "\n";
}

std::string CaseJsonObject(const std::string& id, const std::vector<NamedValue>& values) {
    std::string json = "{\"id\": " + JsonString(id);
    // The id comes first, so each value can bring its comma before it and the end needs no special
    // case.
    for (const NamedValue& value : values)
        json += ", " + JsonString(value.Key) + ": " + JsonValue(value);
    return json + "}";
}
