#pragma once

// The profile command of vornex-cli: `vornex-cli profile FILE...` analyses
// the case held in each file (summary statistics or a published equation,
// in any mix; the same person's scores), and writes the profile of the
// case across these tests as text, CSV or JSON, optionally its figure as
// SVG and, given the tests' correlation matrix, the base rates of abnormal
// results among healthy people.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "analysis_types.h"
#include "case_profile.h"
#include "cli_options.h"
#include "profile_base_rate.h"
#include "stderr_messages.h"

struct ProfileOptions {
    std::vector<std::string> Files;
    IntervalKind Interval = IntervalKind::TwoSided;
    OutputFormat Format = OutputFormat::Text;
    // The side of impairment: one for every test, or one per file in the
    // order of the files; empty means below the prediction for every test.
    std::vector<ImpairmentDirection> Directions;
    std::string FigurePath;            // empty: no figure
    std::string TestCorrelationsPath;  // empty: no base rates
};

// Parses the arguments after the program's name, the first being
// "profile". Throws EUsageError; "--help" gives an empty Files list and
// help set.
ProfileOptions ParseProfileCommandLine(const std::vector<std::string>& args, bool& help);

// The command, after parsing. Returns the exit code.
int RunProfileCommand(const ProfileOptions& options, std::ostream& out, StderrMessages& messages);

// The whole command from its arguments, with RunCli's handling of usage
// errors (the message and the usage text, exit code 2) and of analysis
// errors (the message, exit code 1).
int RunProfileCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The profile as JSON: one object with the criterion, the tests (each with
// the report command's case values) and the base rates (null when the
// tests' correlation matrix was not given). The CSV form is ProfileCsv
// (profile_table.h), which the desktop program writes too.
std::string ProfileJson(const CaseProfile& profile, const std::optional<BaseRates>& rates);
