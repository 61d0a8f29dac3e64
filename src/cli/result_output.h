#pragma once

// The machine-readable forms of a run's results: the JSON object of the
// report command and the CSV rows and JSON objects of the cases command.
// Every number is written with 17 significant digits (FormatNumber).

#include <string>
#include <vector>

#include "analysis_types.h"
#include "published_equation.h"

// One named result. A confidence limit that lies beyond the range of the
// non-central t distribution has the bound in Value and a Place other
// than Exact; it is written as an empty CSV field or a JSON null.
struct NamedValue {
    const char* Key;
    Extended Value;
    LimitPlace Place = LimitPlace::Exact;
    // False for the limit that a one-sided interval does not define: JSON
    // writes it as null and CSV leaves its field empty.
    bool Defined = true;
};

// For a value written as empty: what the user should know about it, as in
// "zop_lower lies below -6058.582, beyond the range of the non-central t
// distribution, and is left empty". Empty for an exact value.
std::string BeyondRangeNote(const NamedValue& value);

// The results for the case, in output order: obtained, predicted,
// discrepancy, se_additional_case, t, df, p_one_tailed, p_two_tailed,
// percentage, percentage_lower, percentage_upper, zop, zop_lower, zop_upper.
// obtained is the case's criterion score. A two-sided interval defines
// both limits of each pair; a one-sided lower interval only the lower
// limits (percentage_lower, zop_lower) and a one-sided upper interval only
// the upper ones: the other limit of each pair is marked not defined.
std::vector<NamedValue> CaseValues(Extended obtained, const AnalysisOutcome& outcome,
                                   IntervalKind interval);
std::vector<NamedValue> CaseValues(Extended obtained, const EquationOutcome& outcome,
                                   IntervalKind interval);

// The report as one JSON object with the members inputs, regression and
// case, ended by a line feed. names are the variable names as typed
// (without the report's padding), criterion first.
std::string ReportJson(const SummaryStatistics& stats, const std::vector<std::string>& names,
                       const AnalysisOutcome& outcome);

// The report of a case against a published equation as one JSON object
// with the members inputs, equation and case, ended by a line feed. The
// inputs name the variables as ReportJson does (mean null for the
// criterion, and its sd null unless the equation gives it) and hold the
// predictors' correlations; the equation holds the intercept, the
// coefficients, R squared (null unless given), the standard error of
// estimate and the residual SD for Z-OP.
std::string EquationReportJson(const PublishedEquation& equation,
                               const std::vector<std::string>& names,
                               const EquationOutcome& outcome);

// The header of the cases command's CSV output ("id," and the case keys)
// and one row, each ended by a line feed.
std::string CaseCsvHeader();
std::string CaseCsvRow(const std::string& id, const std::vector<NamedValue>& values);

// One object {"id": ..., case keys...} of the cases command's JSON array,
// on one line, without a line end.
std::string CaseJsonObject(const std::string& id, const std::vector<NamedValue>& values);
