#pragma once

#include <QString>
#include <QWidget>

#include <array>
#include <functional>

#include "worksheet_entries.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class SummaryGrid;
class TfrmTemplateResults;
class UserMessages;

// The worksheet's template settings, fixed at start-up.
struct WorksheetConfiguration {
    int LiveInputCount = 2;   // input boxes 1..n shown
    int SavedInputCount = 2;  // input boxes 1..n saved, and the focus rule of FormShow
    bool HasGrid = true;
    bool HasMatrix = true;
    int GridColumnCount = 5;  // the number column included
};

// The worksheet TfrmTemplate, the program's main form: the description,
// the user's notes, the interval choice, the k and N boxes, the summary-
// statistics grid, and the Continue (compute), Clear Data and Exit
// buttons. It reads the saved summary-statistics file when it is created
// and writes it after each accepted correlation matrix.
class TfrmTemplate : public QWidget {
    Q_OBJECT

public:
    // dataFilePath: where the saved summary statistics are read, written
    // and deleted.
    TfrmTemplate(UserMessages& messages, const QString& dataFilePath, QWidget* parent = nullptr);
    ~TfrmTemplate() override;

    // The viewer the compute command fills and shows.
    void setResultsViewer(TfrmTemplateResults* viewer) { m_viewer = viewer; }
    // What Exit does after a Yes, and what closing the form does (ends the
    // application by default).
    void setTerminateAction(std::function<void()> action) { m_terminate = std::move(action); }

    // Worksheet state shared with the compute command and the saved file.
    const WorksheetConfiguration& configuration() const { return m_configuration; }
    int gridRowCount() const;
    bool dataLoaded() const { return m_dataLoaded; }
    bool matrixEntered() const { return m_matrixEntered; }
    const DoubleMatrix& storedMatrix() const { return m_storedMatrix; }
    const QString& dataFilePath() const { return m_dataFilePath; }
    // The entries as they stand: box texts, every grid row, StoredMatrix.
    WorksheetEntries currentEntries() const;

    // The form's handlers.
    void FormShow();
    void FormActivate();
    void LoadPreviousData();
    // Writes the entries and StoredMatrix for a matrix of matrixDimension
    // variables; false (after an error box) when the file cannot be written.
    bool SaveCurrentData(int matrixDimension);
    void SizeGrid();
    void DescripFldChange();
    void cmdComputeClick();
    void btnclearDataClick();
    void ExitBtnClick();
    void txtInput1Change();
    void txtInput1KeyUp();
    void txtInput1Exit();
    void grdDataExit();
    void memoCommentsEnter();
    void memoCommentsKeyUp(int key);
    void memoCommentsExit();

    // The description text: the citation sentence followed by the fixed text.
    static QString descriptionText();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void buildForm();
    void buildMainPanel(QWidget* panel);
    void onFocusChanged(QWidget* old, QWidget* now);
    void runCompute();
    void limitNotesLength();
    QLineEdit* inputBox(int n) const { return m_inputs[static_cast<std::size_t>(n - 1)]; }
    QLabel* inputLabel(int n) const { return m_labels[static_cast<std::size_t>(n - 1)]; }
    bool guarded(const std::function<void()>& command);

    UserMessages& m_messages;
    QString m_dataFilePath;
    TfrmTemplateResults* m_viewer = nullptr;
    std::function<void()> m_terminate;

    WorksheetConfiguration m_configuration;
    bool m_dataLoaded = false;
    bool m_matrixEntered = false;
    DoubleMatrix m_storedMatrix = DoubleMatrix::Identity();

    QPlainTextEdit* m_descripFld = nullptr;
    QLabel* m_lblComments = nullptr;
    QPlainTextEdit* m_memoComments = nullptr;
    QWidget* m_mainPanel = nullptr;
    QGroupBox* m_radioGroup = nullptr;
    QButtonGroup* m_radioButtons = nullptr;
    std::array<QLabel*, 8> m_labels{};
    std::array<QLineEdit*, 8> m_inputs{};
    SummaryGrid* m_grid = nullptr;
    QLabel* m_lblItems = nullptr;
    std::array<QLabel*, 6> m_lblCols{};
    QLabel* m_lblGridColumnsTitle = nullptr;
    QPushButton* m_cmdCompute = nullptr;
    QPushButton* m_btnclearData = nullptr;
    QPushButton* m_exitBtn = nullptr;
};
