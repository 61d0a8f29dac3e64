#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

#include "analysis_types.h"
#include "correlation_matrix_form.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class SummaryGrid;
class TfrmTemplateResults;

// An entry a run's check can stop at, as a page shows it: a box, or a grid
// cell (column and row), or nothing.
struct EntryTarget {
    QLineEdit* Box = nullptr;
    int Column = -1;
    int Row = -1;

    static EntryTarget Cell(int column, int row) { return {nullptr, column, row}; }
    bool IsCell() const { return Column >= 0 && Row >= 0; }
};

// The controls of a page that a run goes through: the k box (which sizes
// the grid) and the numeric boxes below it, the grid, the notes and their
// caption, the interval choice, Continue and Clear Data, and the scroll
// area the page stands in.
struct RunControls {
    QLineEdit* KBox = nullptr;
    std::vector<QLineEdit*> NumberBoxes;
    SummaryGrid* Grid = nullptr;
    QPlainTextEdit* Notes = nullptr;
    QLabel* NotesCaption = nullptr;
    QButtonGroup* Interval = nullptr;
    QPushButton* Compute = nullptr;
    QPushButton* ClearData = nullptr;
    QScrollArea* Scroller = nullptr;
};

// What the matrix form is opened on for a run: the matrix shown, its size,
// the form's caption and the variables' names that head it.
struct MatrixRequest {
    DoubleMatrix Shown;
    int Size = 0;
    QString Caption;
    QStringList Names;
};

// One kind of control data behind a worksheet page (summary statistics,
// a published equation): its entries, checks, matrix, saved file, analysis
// and report. RunController runs Continue and Clear Data through it, so
// that both pages share one run path.
class RunSource {
public:
    virtual ~RunSource() = default;

    // The question Clear Data asks first.
    virtual const char* clearQuestion() const = 0;
    // Clear Data's part in the session: the stored matrix and the saved file.
    virtual void clearSession() = 0;

    // Takes the page's entries (and the labels that name them) as they
    // stand, for the check, the save and the analysis that follow.
    virtual void takeEntries() = 0;
    // Where the checks would stop for the taken entries, found without a
    // message.
    virtual EntryTarget locateFault() const = 0;
    // The checks in their fixed order, with the first failure's message;
    // false when one failed, checkFault() naming it.
    virtual bool checkEntries() = 0;
    virtual EntryTarget checkFault() const = 0;

    // The matrix the run asks for, or nothing when it needs none.
    virtual std::optional<MatrixRequest> matrixRequest() const = 0;
    virtual void acceptMatrix(const DoubleMatrix& accepted) = 0;
    // Saves the checked entries for the next case; false when the file
    // could not be written (reported).
    virtual bool saveEntries() = 0;
    // Runs the analysis; false when the matrix is not positive definite.
    virtual bool analyse(IntervalKind interval, const std::vector<std::string>& notes) = 0;
    // Appends the last analysis's report to the viewer.
    virtual void appendReport(TfrmTemplateResults& viewer, const std::string& notesCaption) = 0;

    // The grid follows a new k: k + 1 rows, placed and numbered.
    virtual void showGridRows(int rows) = 0;
};
