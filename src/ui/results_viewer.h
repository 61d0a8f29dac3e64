#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "analysis_types.h"

class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class UserMessages;

// The results viewer TfrmTemplateResults: holds the reports of the
// analyses since it was last cleared, and saves, prints or clears them.
// Created hidden at start; the compute command appends to it and shows it.
class TfrmTemplateResults : public QWidget {
    Q_OBJECT

public:
    // Chooses the file to save to; gets the viewer and the proposed path,
    // returns the chosen path or an empty text when the user cancelled.
    using PathChooser = std::function<QString(QWidget* parent, const QString& proposed)>;

    explicit TfrmTemplateResults(UserMessages& messages, QWidget* parent = nullptr);

    // The form that Return to Worksheet shows again.
    void setWorksheet(QWidget* worksheet) { m_worksheet = worksheet; }
    // What Exit does after a Yes (ends the application by default).
    void setTerminateAction(std::function<void()> action) { m_terminate = std::move(action); }
    // Replace the save dialogs (tests).
    void setTextPathChooser(PathChooser chooser) { m_chooseTextPath = std::move(chooser); }
    void setPdfPathChooser(PathChooser chooser) { m_choosePdfPath = std::move(chooser); }

    // Appends the report of one analysis to the text, after a separator
    // line when the text is not empty. Nothing changes if the report
    // cannot be written.
    void appendReport(const std::string& programTitle, const std::string& notesCaption,
                      const SummaryStatistics& stats, const AnalysisOutcome& outcome);

    // The text area's lines (a final line break ends the last line).
    std::vector<std::string> textLines() const;
    // The name the next save proposes: "results.txt", then the last one.
    QString proposedSaveName() const { return m_saveFileName; }

    QPlainTextEdit* memoResults() const { return m_memoResults; }

    // The viewer's commands, as its buttons and menu items run them.
    void cmdSaveOutputClick();
    void cmdClearResultsClick();
    void cmdReturnClick();
    void cmdExitClick();
    void mnuPrintClick();
    void mnuPrintSelectionClick();
    void mnuSaveAsPdfClick();

    // The lines of a text area's content as the viewer counts them.
    static std::vector<std::string> splitLines(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildForm();
    void printText(const QString& text);
    // Runs a command, reporting any error it raises in an error box.
    void guarded(const std::function<void()>& command);

    UserMessages& m_messages;
    QWidget* m_worksheet = nullptr;
    std::function<void()> m_terminate;
    PathChooser m_chooseTextPath;
    PathChooser m_choosePdfPath;
    QString m_saveFileName = QStringLiteral("results.txt");
    QString m_pdfFileName = QStringLiteral("results.pdf");

    QMenuBar* m_menuBar = nullptr;
    QPlainTextEdit* m_memoResults = nullptr;
    QPushButton* m_cmdReturn = nullptr;
};
