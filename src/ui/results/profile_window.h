#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "case_profile.h"
#include "form_helpers.h"
#include "profile_base_rate.h"
#include "save_folder.h"

class QLabel;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QTableWidget;
class UserMessages;
class ProfileFigureView;

// The profile of the case across the analyses of the session (those in
// the results viewer since its last Clear Results): a table with one row
// per test (the side of impairment can be changed per test), the figure,
// and the profile's report, whose base rates follow once the tests'
// correlation matrix has been entered or pasted (by the matrix form's
// paste rules). Save writes the report as text or the table as CSV; Save
// as PDF, Print and Print Preview give pages with the figure and the
// report, decorated as the viewer's pages are (ProfilePrinter). The save
// dialogs remember their folder as the viewer's do (SaveFolder). A window
// of its own, closed with Close or by the window manager.
class ProfileWindow : public QWidget {
    Q_OBJECT

public:
    // Sets up the printer (the print dialog); false when cancelled.
    using PrintSetup = std::function<bool(QWidget*, QPrinter&)>;

    ProfileWindow(UserMessages& messages, std::vector<ProfileAnalysis> analyses,
                  QWidget* parent = nullptr);
    ~ProfileWindow() override;

    // Replaces the save dialogs of the three saves (tests): the chooser
    // gets the window and the proposed path (a name alone before the
    // first save, then a full path).
    void setPathChooser(FormHelpers::PathChooser chooser) { m_choosePath = std::move(chooser); }
    void setPrintSetup(PrintSetup setup) { m_printSetup = std::move(setup); }
    // Replaces the test for an installed printer (the viewer passes its own).
    void setPrinterCheck(std::function<bool()> check) { m_hasPrinter = std::move(check); }
    // The saves' folder of the results viewer, which outlives the window:
    // the window's dialogs start where the last save of either went.
    void shareSaveFolder(SaveFolder& folder) { m_saveFolder = &folder; }

    const CaseProfile& profile() const { return m_profile; }
    const std::optional<BaseRates>& baseRates() const { return m_baseRates; }
    // The report's lines as the text area shows them and Save writes them.
    std::vector<std::string> reportLines() const;

    // The side of impairment of test row (from 0); the profile, the
    // figure and the report follow.
    void setImpairment(int row, ImpairmentDirection direction);
    // Reads text as the tests' correlation matrix and estimates the base
    // rates; a text that is not such a matrix is reported and changes
    // nothing. An empty text removes the base rates.
    bool applyCorrelations(const QString& text);

    // Writes the pages (the figure, then the report) as a PDF file; false
    // with the reason.
    bool writePdf(const QString& path, QString& error) const;

    // The window's commands, as its buttons run them.
    void cmdBaseRatesClick();
    void cmdSaveTextClick();
    void cmdSaveCsvClick();
    void cmdSaveAsPdfClick();
    void cmdPrintClick();
    void cmdPrintPreviewClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void rebuild();
    void fillTable();
    bool saveBytes(const QString& title, const QString& filter, const QString& suffix,
                   QString& lastName, const std::string& bytes);
    // The path to save to, through the saves' folder: the test's chooser,
    // or the dialog of kind. Empty when cancelled.
    QString choosePath(const FormHelpers::FileDialogKind& kind, const QString& lastName);
    // Shows the report's base-rate section once it is there.
    void showBaseRates();

    UserMessages& m_messages;
    std::vector<ProfileAnalysis> m_analyses;
    CaseProfile m_profile;
    std::optional<TestCorrelations> m_correlations;
    std::optional<BaseRates> m_baseRates;
    // Empty: the save's own file dialog.
    FormHelpers::PathChooser m_choosePath;
    PrintSetup m_printSetup;
    std::function<bool()> m_hasPrinter;
    // The viewer's when shared, else the window's own.
    SaveFolder m_ownSaveFolder;
    SaveFolder* m_saveFolder = &m_ownSaveFolder;
    QString m_textName = QStringLiteral("profile.txt");
    QString m_csvName = QStringLiteral("profile.csv");
    QString m_pdfName = QStringLiteral("profile.pdf");

    QTableWidget* m_table = nullptr;
    ProfileFigureView* m_figure = nullptr;
    QPlainTextEdit* m_report = nullptr;
    QPlainTextEdit* m_correlationText = nullptr;
    QLabel* m_correlationLabel = nullptr;
};
