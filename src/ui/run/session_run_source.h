#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "run_controller.h"
#include "run_source.h"

class UserMessages;

// The part of a RunSource that a session of the worksheet layer answers
// the same way for either kind of control data: the session itself (which
// holds the stored matrix and the saved file), the entries and labels a
// run took, its checks, the save and the analysis. A page gives its
// entries and labels as they stand and shows where an entry stands on it
// (target).
template <class Session, class Entries, class Labels, class Location>
class SessionRunSource : public RunSource {
public:
    SessionRunSource(const std::filesystem::path& dataFile, UserMessages& messages)
        : m_session(dataFile, messages) {}

    Session& session() { return m_session; }
    const Session& session() const { return m_session; }

    // The page's entries as they stand (an open grid editor committed),
    // and the labels that name them in messages.
    virtual Entries currentEntries() const = 0;
    virtual Labels fieldLabels() const = 0;
    // The page's run path.
    virtual RunController& run() const = 0;

    // Highlights an entry the session names: a box focused with its text
    // selected, or the grid cell made current (and edited when focus is
    // true).
    void pointAt(const Location& entry, bool focus) { run().pointAt(target(entry), focus); }

    void clearSession() override { m_session.Clear(); }
    void takeEntries() override {
        m_entries = currentEntries();
        m_labels = fieldLabels();
    }
    EntryTarget locateFault() const override {
        return target(Session::LocateFault(m_entries, m_labels));
    }
    bool checkEntries() override { return m_session.CheckEntries(m_entries, m_labels); }
    EntryTarget checkFault() const override { return target(m_session.Fault()); }
    void acceptMatrix(const DoubleMatrix& accepted) override { m_session.AcceptMatrix(accepted); }
    bool saveEntries() override { return m_session.Save(m_entries); }
    bool analyse(IntervalKind interval, const std::vector<std::string>& notes) override {
        m_analysis = m_session.Analyse(interval, notes);
        return !m_analysis->Outcome.NotPositiveDefinite;
    }

protected:
    // Where an entry the session names stands on the page.
    virtual EntryTarget target(const Location& entry) const = 0;
    // The last analysis, for the report.
    const typename Session::Analysis& lastAnalysis() const { return *m_analysis; }

    Session m_session;

private:
    Entries m_entries;
    Labels m_labels;
    std::optional<typename Session::Analysis> m_analysis;
};
