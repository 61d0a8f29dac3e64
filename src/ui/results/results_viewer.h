#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "analysis_types.h"
#include "case_profile.h"
#include "form_helpers.h"
#include "published_equation.h"
#include "report_items.h"
#include "result_figures.h"
#include "save_folder.h"

class QFrame;
class QMenuBar;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class UserMessages;

// The results viewer TfrmTemplateResults: holds the reports of the
// analyses since it was last cleared, and saves, prints or clears them.
// Created hidden at start; the compute command appends to it and shows it.
// The reports are kept as the lines they were written with and shown in
// the text area, each followed by its figures, where the user may edit
// them; saving and printing take the text area as it stands (a text file
// without the figures, printed pages and PDF files with them). Printing
// goes through the print dialog, and a print preview is offered. The
// window can be resized and maximised; its text follows. Closing it is
// Return to Worksheet.
class TfrmTemplateResults : public QWidget {
    Q_OBJECT

public:
    // Sets up printer before a print (the print dialog): gets the viewer,
    // the printer and whether text is selected; false when the user
    // cancelled.
    using PrintSetup = std::function<bool(QWidget* parent, QPrinter& printer, bool selection)>;

    explicit TfrmTemplateResults(UserMessages& messages, QWidget* parent = nullptr);

    // The form that Return to Worksheet shows again.
    void setWorksheet(QWidget* worksheet) { m_worksheet = worksheet; }
    // What Exit does after a Yes (ends the application by default).
    void setTerminateAction(std::function<void()> action) { m_terminate = std::move(action); }
    // Exit's questions in place of the viewer's own (the worksheet asks
    // about its unsaved changes too): given whether the viewer holds
    // unsaved reports, true when the program may end.
    void setExitCheck(std::function<bool(bool unsavedReports)> check) {
        m_exitCheck = std::move(check);
    }
    // Replace the save dialogs (tests). A chooser gets the viewer and the
    // proposed path (a name alone before the first save, then a full
    // path).
    void setTextPathChooser(FormHelpers::PathChooser chooser) {
        m_chooseTextPath = std::move(chooser);
    }
    void setPdfPathChooser(FormHelpers::PathChooser chooser) {
        m_choosePdfPath = std::move(chooser);
    }
    // Replace the print dialog, and the test for an installed printer
    // (tests).
    void setPrintSetup(PrintSetup setup) { m_printSetup = std::move(setup); }
    void setPrinterCheck(std::function<bool()> check) { m_hasPrinter = std::move(check); }

    // Appends the report of one analysis at the end of the text, after a
    // separator line when the text is not empty, and its figures after it
    // on a line of their own. Nothing changes if the report cannot be
    // written.
    // fileName names the file the analysis came from in the case's
    // profile; empty when the worksheet has no file open.
    void appendReport(const std::string& programTitle, const std::string& notesCaption,
                      const SummaryStatistics& stats, const AnalysisOutcome& outcome,
                      const std::string& fileName = {});

    // The same for the report of a case against a published equation, and
    // its figures.
    void appendEquationReport(const std::string& programTitle, const std::string& notesCaption,
                              const PublishedEquation& equation, const EquationOutcome& outcome,
                              const std::string& fileName = {});

    // The reports appended since the start or the last Clear Results, each
    // as the lines it was written with.
    const std::vector<std::vector<std::string>>& reports() const { return m_reports; }
    // True while the text holds reports or typing that were not saved.
    bool hasUnsavedReports() const;
    // The question Exit asks: plain, or naming the unsaved reports.
    std::string exitQuestion() const;

    // The text area's lines without the figures (a final line break ends
    // the last line): what Save Output writes.
    std::vector<std::string> textLines() const;
    // The text area's lines and figures, as they are printed: all of them,
    // or the selected part.
    ReportItems printItems(bool selectionOnly) const;
    // The name the next save proposes: "results.txt", then the last one.
    QString proposedSaveName() const { return m_saveFileName; }

    QPlainTextEdit* memoResults() const { return m_memoResults; }

    // The analyses since the start or the last Clear Results, in order:
    // the session's profile of the case.
    const std::vector<ProfileAnalysis>& profileAnalyses() const { return m_profileAnalyses; }

    // The viewer's commands, as its buttons and menu items run them.
    void cmdSaveOutputClick();
    void cmdClearResultsClick();
    void cmdReturnClick();
    void cmdExitClick();
    void mnuPrintClick();
    void mnuPrintSelectionClick();
    void mnuPrintPreviewClick();
    void mnuSaveAsPdfClick();
    // Opens the profile of the session's analyses in a window of its own.
    void mnuProfileClick();

signals:
    // A profile window was opened (tests find it here).
    void profileOpened(QWidget* window);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildForm();
    void buildMenus();
    // Appends the lines writeReport gives (after the separator rule when
    // the text is not empty) and the figures makeFigures gives, and shows
    // the new report from its top.
    void appendLines(const std::function<void(std::vector<std::string>&)>& writeReport,
                     const std::function<ResultFigures()>& makeFigures);
    void layOut();
    // Print All and Print Selection: the print dialog, then the pages.
    void print(bool selectionOnly);
    // After a save: the folder is remembered, the text counts as saved.
    void rememberSave(const QString& path);
    // Runs a command, reporting any error it raises in an error box.
    void guarded(const std::function<void()>& command);

    UserMessages& m_messages;
    QWidget* m_worksheet = nullptr;
    std::function<void()> m_terminate;
    std::function<bool(bool)> m_exitCheck;
    FormHelpers::PathChooser m_chooseTextPath;
    FormHelpers::PathChooser m_choosePdfPath;
    PrintSetup m_printSetup;
    std::function<bool()> m_hasPrinter;
    QString m_saveFileName = QStringLiteral("results.txt");
    QString m_pdfFileName = QStringLiteral("results.pdf");
    // Shared with the profile windows, whose saves start where the
    // viewer's last one went, and the other way round.
    SaveFolder m_saveFolder;
    std::vector<std::vector<std::string>> m_reports;
    std::vector<ProfileAnalysis> m_profileAnalyses;

    QMenuBar* m_menuBar = nullptr;
    QWidget* m_client = nullptr;
    QFrame* m_textPanel = nullptr;
    QFrame* m_buttonPanel = nullptr;
    QPlainTextEdit* m_memoResults = nullptr;
    std::vector<QPushButton*> m_buttons;
    int m_widestButton = 0;
    QPushButton* m_cmdReturn = nullptr;
};
