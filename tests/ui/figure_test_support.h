#pragma once

// Analyses for the tests of the figures and of printing: the worked
// one-predictor example (b = 0.4, a = 10, s_e = sqrt(80), N = 6; the case
// scores 130 on the predictor, so Y-hat = 62) with the criterion score and
// the notes the test gives.

#include <string>
#include <vector>

#include "analysis_types.h"
#include "recording_messages.h"
#include "run_analysis.h"

inline SummaryStatistics WorkedStats(long double criterion, std::vector<std::string> notes = {},
                                     IntervalKind kind = IntervalKind::TwoSided) {
    SummaryStatistics s;
    s.PredictorCount = 1;
    s.SampleSize = 6;
    s.Interval = kind;
    s.VariableNames = {"Naming       ", "Vocabulary   "};
    s.Means(1) = 50;
    s.Means(2) = 100;
    s.SDs(1) = 10;
    s.SDs(2) = 15;
    s.CaseScores(1) = criterion;
    s.CaseScores(2) = 130;
    s.Correlations(1, 1) = s.Correlations(2, 2) = 1;
    s.Correlations(1, 2) = s.Correlations(2, 1) = 0.6L;
    s.Notes = std::move(notes);
    return s;
}

inline AnalysisOutcome RunWorked(const SummaryStatistics& s) {
    RecordingMessages messages;
    return RunAnalysis(s, messages);
}
