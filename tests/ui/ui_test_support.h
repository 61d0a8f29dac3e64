#pragma once

// Shared pieces of the GUI tests: the worksheet and the viewer wired as
// main() wires them, with a message recorder and a data file in a
// temporary folder; finding controls by name; driving the matrix form
// from inside its modal loop.

#include <QByteArray>
#include <QLineEdit>
#include <QMessageBox>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "recording_messages.h"
#include "results_viewer.h"
#include "worksheet_form.h"

class SqMatFrm;
class SummaryGrid;

// Lets posted events (deferred focus work, window activation) run.
void Settle();

// The whole file, or an empty array when there is none.
QByteArray ReadFileBytes(const QString& path);
void WriteFileBytes(const QString& path, const QByteArray& bytes);

// The lines joined with CR LF, each line ended by one.
QByteArray CrLfLines(const std::vector<std::string>& lines);

// The text of a golden report in tests/data, with the citation lines of
// this build in place of the golden's (they are a build setting).
std::vector<std::string> GoldenReportLines(const std::string& name);

// Runs action inside the next matrix form once it is on screen. If the
// action leaves the form open, the test fails and the form is left with
// Return to Worksheet, so that no test can hang in the modal loop.
// shown (when given) is set to true when the form appears.
void OnMatrixForm(std::function<void(SqMatFrm&)> action, bool* shown = nullptr);

// The example correlations typed into the matrix form: value text for the
// cell in row r, column c.
struct CellText {
    int Column;
    int Row;
    const char* Text;
};
// Types each text into its cell (replacing what was there).
void TypeCells(SqMatFrm& form, const std::vector<CellText>& cells);

// Records, besides every message, the texts of those shown while the
// hourglass cursor was up.
class DesktopMessages : public RecordingMessages {
public:
    void ShowWarning(const std::string& text) override {
        Note(text);
        RecordingMessages::ShowWarning(text);
    }
    void ShowError(const std::string& text) override {
        Note(text);
        RecordingMessages::ShowError(text);
    }
    void ShowInformation(const std::string& text) override {
        Note(text);
        RecordingMessages::ShowInformation(text);
    }
    bool AskConfirmation(const std::string& text) override {
        Note(text);
        return RecordingMessages::AskConfirmation(text);
    }

    std::vector<std::string> underHourglass;
    // Called with each message's text while its box would be up.
    std::function<void(const std::string&)> onShow;

private:
    void Note(const std::string& text);
};

class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the worksheet (reading the data file) and the viewer, and
    // shows the worksheet.
    void Start();
    QString DataPath() const { return m_folder.filePath(QStringLiteral("Vornex.txt")); }
    void SetDataPath(const QString& path) { m_dataPath = path; }

    QLineEdit* Box(int n) const;
    SummaryGrid* Grid() const;
    template <class T>
    T* Find(const char* name) const;
    QWidget* FocusWidget() const;

    // Types text into the k box after emptying it.
    void TypeK(const QString& text);
    // Fills k, N and grid rows 0..k from a table, without typing.
    void Fill(const QString& k, const QString& n, const std::vector<std::vector<QString>>& rows);
    // The example: k = 3, N = 120; Memory, Age, Education, Vocabulary.
    void FillExample();
    // Presses Continue on the worksheet.
    void Compute();
    // Fills the example, presses Continue and continues the matrix form
    // with the example's correlations: the run goes on to the viewer.
    void RunExampleToViewer();

    QTemporaryDir m_folder;
    QString m_dataPath;
    DesktopMessages messages;
    std::unique_ptr<TfrmTemplate> worksheet;
    std::unique_ptr<TfrmTemplateResults> viewer;
    int terminated = 0;
};

// The example's correlations, for the matrix form of k = 3.
extern const std::vector<CellText> kExampleCorrelations;

template <class T>
T* DesktopTest::Find(const char* name) const {
    T* found = worksheet->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << "no control named " << name;
    return found;
}

// Sends the close request a window manager sends (title bar's close
// button, Alt+F4) to a top-level widget's window.
void CloseFromWindowManager(QWidget* window);

// True when some top-level window of the program is on screen.
bool AnyWindowVisible();

// What a real message box showed.
struct SeenBox {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Answers every message box that opens while it lives, recording what each
// box showed: by pressing `press` (or the only button), or, when
// pressEnter is set, with the Enter key as a user would.
class BoxAnswerer {
public:
    explicit BoxAnswerer(QMessageBox::StandardButton press, bool pressEnter = false);
    std::vector<SeenBox> seen;

private:
    void answer();
    QMessageBox::StandardButton m_press;
    bool m_pressEnter;
    QTimer m_timer;
};

// Readable values in test failure messages.
void PrintTo(const QString& text, std::ostream* os);
void PrintTo(const RecordingMessages::Entry& entry, std::ostream* os);

// Compares two texts line by line and reports each differing line (with
// its number) rather than the whole texts.
void ExpectSameLines(const std::vector<std::string>& actual,
                     const std::vector<std::string>& expected);
