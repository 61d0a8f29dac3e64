#include "case_batch.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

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

std::string Location(int line, int column) {
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

std::vector<CaseRow> ReadCaseRows(const std::vector<CsvRecord>& records, int variableCount,
                                  const std::vector<std::string>& names,
                                  std::vector<std::string>& errors) {
    const std::size_t expected = static_cast<std::size_t>(variableCount) + 1;
    const std::string expectation = "expected " + std::to_string(expected) + " fields (an id and " +
                                    std::to_string(variableCount) + " scores)";
    std::vector<CaseRow> rows;
    for (std::size_t r = 0; r < records.size(); ++r) {
        const CsvRecord& record = records[r];
        if (record.Error) {
            errors.push_back(Location(record.Error->Line, record.Error->Column) + ": " +
                             record.Error->Message);
            continue;
        }
        if (r == 0) continue;  // the header

        const std::size_t found = record.Fields.size();
        if (found < expected) {
            const CsvField& last = record.Fields.back();
            errors.push_back(Location(last.Line, static_cast<int>(found) + 1) +
                             ": missing field: " + expectation + ", found " +
                             std::to_string(found));
            continue;
        }
        if (found > expected) {
            const CsvField& extra = record.Fields[expected];
            errors.push_back(Location(extra.Line, static_cast<int>(expected) + 1) +
                             ": unexpected field \"" + DisplayText(extra.Text) +
                             "\": " + expectation + ", found " + std::to_string(found));
            continue;
        }

        CaseRow row;
        row.Line = record.Line;
        // An id is written to the results as it stands (in UTF-8, a table
        // of an older Windows program read as Windows-1252); a control
        // character in it would reach the terminal raw.
        row.Id = TextAsUtf8(record.Fields[0].Text);
        if (const std::optional<char32_t> control = FirstControlCharacter(row.Id)) {
            errors.push_back(Location(record.Fields[0].Line, 1) + ": the id \"" +
                             DisplayText(row.Id) + "\" holds a control character (code " +
                             std::to_string(static_cast<unsigned long>(*control)) + ")");
            continue;
        }
        bool readable = true;
        for (int v = 1; v <= variableCount && readable; ++v) {
            const CsvField& field = record.Fields[static_cast<std::size_t>(v)];
            const auto value = ParseCsvNumber(field.Text);
            if (value) {
                row.Scores(v) = *value;
                continue;
            }
            readable = false;
            std::string name = static_cast<std::size_t>(v) <= names.size() ? names[v - 1] : "";
            while (!name.empty() && name.back() == ' ') name.pop_back();
            const std::string score =
                name.empty() ? "score " + std::to_string(v) : "score on " + DisplayText(name);
            errors.push_back(Location(field.Line, v + 1) + " (" + score + "): " +
                             (field.Text.empty()
                                  ? std::string("empty field, expected a number")
                                  : "\"" + DisplayText(field.Text) + "\" is not a number"));
        }
        if (readable) rows.push_back(std::move(row));
    }
    return rows;
}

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
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    std::mutex mutex;
    std::condition_variable allDone;

    const auto work = [&] {
        for (;;) {
            const std::size_t i = next.fetch_add(1);
            if (i >= rows.size()) break;
            CaseRowResult& result = results[i];
            try {
                RowMessages rowMessages(messages, rows[i].Line);
                result.Outcome = analyse(rows[i].Scores, rowMessages);
                if (result.Outcome.NotPositiveDefinite)
                    result.Error = "the correlation matrix is not positive definite";
                else
                    result.Succeeded = true;
            } catch (const std::exception& e) {
                result.Error = e.what();
            }
            if (rowDone) rowDone(i, result);
            if (done.fetch_add(1) + 1 == rows.size()) {
                const std::lock_guard lock(mutex);
                allDone.notify_all();
            }
        }
    };

    const std::size_t threadCount =
        std::max<std::size_t>(1, std::min<std::size_t>(threads, rows.size()));
    {
        // Without a progress report the calling thread is one of the
        // workers; with one it only draws the progress while they run.
        const std::size_t spawned = progress ? threadCount : threadCount - 1;
        std::vector<std::jthread> workers;
        for (std::size_t t = 0; t < spawned; ++t) workers.emplace_back(work);
        if (!progress) {
            work();
        } else {
            std::unique_lock lock(mutex);
            while (done.load() < rows.size()) {
                const std::size_t count = done.load();
                lock.unlock();
                progress(count);
                lock.lock();
                allDone.wait_for(lock, std::chrono::milliseconds(200),
                                 [&] { return done.load() >= rows.size(); });
            }
        }
    }  // joins the workers
    if (progress) progress(rows.size());
    return results;
}
