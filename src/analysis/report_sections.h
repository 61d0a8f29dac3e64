#pragma once

// The parts of the results report that every kind of analysis shares: the
// heading with the citation, the user's notes, the opening lines of the
// inputs (k, N and the kind of limits asked for) and the results for the
// case. The report of an analysis from summary statistics and the report
// of a case against a published equation are built from these, so their
// common lines cannot drift apart.

#include <string>
#include <vector>

#include "analysis_types.h"

// 102 underscores: between two reports in one list.
inline const std::string kReportSeparatorRule(102, '_');
// One blank and 97 underscores: above and below the report's tables.
inline const std::string kReportTableRule = " " + std::string(97, '_');
// Width to which the tables pad variable names.
inline constexpr std::size_t kReportNameWidth = 13;

// Name number variable (from 1) of names, padded to kReportNameWidth
// characters; an empty name when names holds fewer.
std::string PaddedReportName(const std::vector<std::string>& names, int variable);

// The separator rule when afterEarlierReport, then an empty line, the
// title, an empty line, the citation heading and its three lines, and two
// empty lines.
void AppendReportHeading(std::vector<std::string>& lines, const std::string& programTitle,
                         bool afterEarlierReport);

// Nothing without notes; otherwise the caption and the first line, the
// further lines indented by 15 blanks, and a blank line.
void AppendReportNotes(std::vector<std::string>& lines, const std::string& notesCaption,
                       const std::vector<std::string>& notes);

// " INPUTS :", the lines with k and N, and the kind of limits asked for.
void AppendReportInputCounts(std::vector<std::string>& lines, int predictorCount, int sampleSize,
                             IntervalKind interval);

// The heading of the inputs' table: its title line, then the column
// headings (measure, control mean and SD, the case's scores) between rules.
void AppendReportInputsTableHeading(std::vector<std::string>& lines, const std::string& title);

// " OUTPUTS: RESULTS FROM ANALYSIS OF THE INDIVIDUAL CASE:" and what
// follows it, to the empty line after the limits on the percentage.
// obtained is the case's criterion score, predicted and standardError are
// Y-hat and the standard error for an additional case.
void AppendReportCaseSection(std::vector<std::string>& lines, Extended obtained,
                             IntervalKind interval, const CaseResults& results, Extended predicted,
                             Extended standardError);
