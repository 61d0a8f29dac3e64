#include "case_batch.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

#include "ordered_work.h"
#include "published_equation.h"
#include "run_analysis.h"

namespace {

// Passes every message on, preceded by the row's line number, so that a
// warning from one of many parallel analyses says which row it concerns.
class RowMessages : public UserMessages {
public:
    RowMessages(UserMessages& target, int line)
        : target_(target), prefix_("line " + std::to_string(line) + ": ") {}

    void ShowWarning(const std::string& text) override { target_.ShowWarning(prefix_ + text); }
    void ShowError(const std::string& text) override { target_.ShowError(prefix_ + text); }
    void ShowInformation(const std::string& text) override {
        target_.ShowInformation(prefix_ + text);
    }
    bool AskConfirmation(const std::string& text) override {
        return target_.AskConfirmation(prefix_ + text);
    }
    void Beep() override { target_.Beep(); }

private:
    UserMessages& target_;
    std::string prefix_;
};

// One row's analysis, its messages preceded by the row's line number.
CaseRowResult AnalyseRow(const CaseRowAnalysis& analyse, const CaseRow& row,
                         UserMessages& messages) {
    CaseRowResult result;
    try {
        RowMessages rowMessages(messages, row.Line);
        result.Outcome = analyse(row.Scores, rowMessages);
        if (result.Outcome.NotPositiveDefinite)
            result.Error = "the correlation matrix is not positive definite";
        else
            result.Succeeded = true;
    } catch (const std::exception& e) {
        result.Error = e.what();
    }
    return result;
}

// Rows in memory at once: enough that no worker waits for a slow row
// ahead of it in all but extreme cases, few enough to be small.
std::size_t WindowFor(unsigned threads) {
    return std::max<std::size_t>(256, 16 * static_cast<std::size_t>(threads));
}

}  // namespace

CaseRowAnalysis SummaryRowAnalysis(const SummaryStatistics& base) {
    // The regression and everything else that does not depend on a row's
    // scores, once for the whole table; the rows only read it. A fault in
    // it is every row's fault.
    auto model = std::make_shared<AnalysisModel>();
    std::string modelError;
    try {
        *model = BuildAnalysisModel(base);
    } catch (const std::exception& e) {
        modelError = e.what();
    }
    return [model, modelError](const tVector& scores, UserMessages&) {
        if (!modelError.empty()) throw std::runtime_error(modelError);
        if (model->NotPositiveDefinite) {
            AnalysisOutcome outcome;
            outcome.NotPositiveDefinite = true;
            return outcome;
        }
        return AnalyseScores(*model, scores);
    };
}

CaseRowAnalysis EquationRowAnalysis(const PublishedEquation& base) {
    return [base](const tVector& scores, UserMessages& messages) {
        PublishedEquation equation = base;
        equation.CaseScores = scores;
        const EquationOutcome result = RunEquationAnalysis(equation, messages);
        AnalysisOutcome outcome;
        outcome.NotPositiveDefinite = result.NotPositiveDefinite;
        outcome.Case = result.Case;
        outcome.PredictedScore = result.PredictedScore;
        outcome.StandardErrorForCase = result.StandardErrorForCase;
        return outcome;
    };
}

std::vector<CaseRowResult> AnalyseCases(const SummaryStatistics& base,
                                        const std::vector<CaseRow>& rows, unsigned threads,
                                        UserMessages& messages,
                                        const std::function<void(std::size_t)>& progress,
                                        const CaseRowDone& rowDone) {
    return AnalyseCases(SummaryRowAnalysis(base), rows, threads, messages, progress, rowDone);
}

std::vector<CaseRowResult> AnalyseCases(const CaseRowAnalysis& analyse,
                                        const std::vector<CaseRow>& rows, unsigned threads,
                                        UserMessages& messages,
                                        const std::function<void(std::size_t)>& progress,
                                        const CaseRowDone& rowDone) {
    std::vector<CaseRowResult> results(rows.size());
    if (rows.empty()) {
        if (progress) progress(0);
        return results;
    }
    // The results are kept by row, so every slot just names its row.
    const std::size_t window = WindowFor(threads);
    std::vector<std::size_t> slots(window);
    std::size_t next = 0;
    OrderedWork work;
    work.Fetch = [&](std::size_t slot) {
        if (next >= rows.size()) return false;
        slots[slot] = next++;
        return true;
    };
    work.Work = [&](std::size_t slot) {
        const std::size_t i = slots[slot];
        results[i] = AnalyseRow(analyse, rows[i], messages);
        if (rowDone) rowDone(i, results[i]);
    };
    work.Deliver = [](std::size_t) { return true; };
    work.Progress = progress;
    RunOrderedWork(work, static_cast<unsigned>(std::min<std::size_t>(threads, rows.size())),
                   window);
    return results;
}

std::size_t StreamCases(const CaseRowAnalysis& analyse, const CaseRowSource& source,
                        unsigned threads, UserMessages& messages,
                        const std::function<void(std::size_t)>& progress,
                        const CaseRowFormat& format, const CaseRowSink& sink) {
    struct Slot {
        CaseRow Row;
        CaseRowOutput Output;
    };
    std::vector<Slot> slots(WindowFor(threads));
    OrderedWork work;
    work.Fetch = [&](std::size_t slot) {
        std::optional<CaseRow> row = source();
        if (!row) return false;
        slots[slot].Row = std::move(*row);
        return true;
    };
    work.Work = [&](std::size_t slot) {
        Slot& s = slots[slot];
        s.Output = format(s.Row, AnalyseRow(analyse, s.Row, messages));
    };
    work.Deliver = [&](std::size_t slot) {
        Slot& s = slots[slot];
        const bool more = sink(s.Output);
        s.Output = CaseRowOutput{};  // its memory goes back at once
        return more;
    };
    work.Progress = progress;
    return RunOrderedWork(work, threads, slots.size());
}
