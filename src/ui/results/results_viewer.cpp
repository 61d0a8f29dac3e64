#include "results_viewer.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <optional>

#include "accessible_names.h"
#include "desktop_texts.h"
#include "equation_report.h"
#include "file_replace.h"
#include "form_helpers.h"
#include "help_window.h"
#include "profile_window.h"
#include "report.h"
#include "report_figure_object.h"
#include "report_printer.h"
#include "result_figures.h"
#include "results_text_edit.h"
#include "text_lines.h"
#include "ui_fonts.h"
#include "user_messages.h"
#include "window_placement.h"

namespace {

// Client area of the form at its design size, below its menu bar.
constexpr int kClientWidth = 792;
constexpr int kClientHeight = 554;
// The row of buttons: 161 x 37 each, spread over 736 pixels from 28 at the
// design width.
constexpr int kButtonWidth = 161;
constexpr int kButtonHeight = 37;
constexpr int kButtonRowLeft = 28;
constexpr int kButtonRowWidth = 736;
constexpr int kButtonGap = 6;

}  // namespace

TfrmTemplateResults::TfrmTemplateResults(UserMessages& messages, QWidget* parent)
    : QWidget(parent, Qt::Window),
      m_messages(messages),
      m_terminate([] { QCoreApplication::exit(0); }),
      m_chooseTextPath(FormHelpers::fileDialogChooser({QStringLiteral("Save Output"),
                                                       {QStringLiteral("Text files (*.txt)")},
                                                       QStringLiteral("txt")})),
      m_choosePdfPath(FormHelpers::fileDialogChooser({QStringLiteral("Save as PDF"),
                                                      {QStringLiteral("PDF files (*.pdf)")},
                                                      QStringLiteral("pdf")})),
      m_printSetup(ReportPrinter::runPrintDialog),
      m_hasPrinter(ReportPrinter::hasPrinter),
      m_saveFolder(messages) {
    setObjectName(QStringLiteral("frmTemplateResults"));
    setWindowTitle(QStringLiteral("Output"));
    FormHelpers::drawFocusAlways(this);
    buildForm();
    m_memoResults->clear();
}

void TfrmTemplateResults::buildMenus() {
    m_menuBar = new QMenuBar(this);
    QMenu* printerMenu = m_menuBar->addMenu(QStringLiteral("&Printer options..."));
    printerMenu->setObjectName(QStringLiteral("mnuPrinterOptions"));
    QAction* mnuPrint = printerMenu->addAction(QStringLiteral("Print &All"));
    mnuPrint->setObjectName(QStringLiteral("mnuPrint"));
    mnuPrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    QAction* mnuPrintSelection = printerMenu->addAction(QStringLiteral("Print &Selection"));
    mnuPrintSelection->setObjectName(QStringLiteral("mnuPrintSelection"));
    QAction* mnuPrintPreview = printerMenu->addAction(QStringLiteral("Print Pre&view..."));
    mnuPrintPreview->setObjectName(QStringLiteral("mnuPrintPreview"));
    QAction* mnuSaveAsPdf = printerMenu->addAction(QStringLiteral("Save as &PDF..."));
    mnuSaveAsPdf->setObjectName(QStringLiteral("mnuSaveAsPdf"));
    connect(mnuPrint, &QAction::triggered, this, [this] { mnuPrintClick(); });
    connect(mnuPrintSelection, &QAction::triggered, this, [this] { mnuPrintSelectionClick(); });
    connect(mnuPrintPreview, &QAction::triggered, this, [this] { mnuPrintPreviewClick(); });
    connect(mnuSaveAsPdf, &QAction::triggered, this, [this] { mnuSaveAsPdfClick(); });
    // The profile of the case across the session's analyses: a menu item,
    // and a button at the menu bar's corner.
    QMenu* profileMenu = m_menuBar->addMenu(QStringLiteral("P&rofile"));
    profileMenu->setObjectName(QStringLiteral("mnuProfileMenu"));
    QAction* mnuProfile = profileMenu->addAction(QStringLiteral("Profile of the &Case..."));
    mnuProfile->setObjectName(QStringLiteral("mnuProfile"));
    mnuProfile->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    connect(mnuProfile, &QAction::triggered, this, [this] { mnuProfileClick(); });
    auto* cmdProfile = new QPushButton(QStringLiteral("Profile"), m_menuBar);
    cmdProfile->setObjectName(QStringLiteral("cmdProfile"));
    cmdProfile->setToolTip(
        QStringLiteral("The profile of the case across the analyses shown (Ctrl+Shift+P)"));
    cmdProfile->setFlat(true);
    connect(cmdProfile, &QPushButton::clicked, this, [this] { mnuProfileClick(); });
    m_menuBar->setCornerWidget(cmdProfile, Qt::TopRightCorner);
    DesktopHelp::addHelpMenu(m_menuBar, this);

    // Shortcuts of the buttons, and F10 for the menu bar.
    const auto addShortcut = [this](const QKeySequence& keys, const char* name, auto action) {
        auto* shortcut = new QAction(this);
        shortcut->setObjectName(QString::fromLatin1(name));
        shortcut->setShortcut(keys);
        connect(shortcut, &QAction::triggered, this, action);
        addAction(shortcut);
    };
    addShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), "actSaveOutput",
                [this] { cmdSaveOutputClick(); });
    addShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), "actExit", [this] { cmdExitClick(); });
    addShortcut(QKeySequence(Qt::Key_F10), "actMenuBar",
                [this] { m_menuBar->setActiveAction(m_menuBar->actions().value(0)); });
}

void TfrmTemplateResults::buildForm() {
    using FormHelpers::makePanel;
    buildMenus();

    // Everything else stands in the client area below the menu bar; it is
    // laid out for the window's size (layOut).
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    m_textPanel = makePanel(m_client, {});
    m_memoResults = new ResultsTextEdit(m_textPanel);
    m_memoResults->setObjectName(QStringLiteral("memoResults"));
    m_memoResults->setAccessibleName(QStringLiteral("Results"));
    // Courier New at 12 pixels advances a whole 7 pixels a character on the
    // screens this layout was drawn for; a fixed font with a fractional
    // advance is brought to whole pixels, so that the report's widest
    // lines (102 characters) fit without wrapping.
    QFont memoFont = UiFonts::courierNew(12);
    const qreal advance = QFontMetricsF(memoFont).horizontalAdvance(QLatin1Char('M'));
    if (advance - std::floor(advance) > 0.01)
        memoFont.setLetterSpacing(QFont::AbsoluteSpacing, std::floor(advance) - advance);
    m_memoResults->setFont(memoFont);
    m_memoResults->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_memoResults->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memoResults->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_memoResults->document()->setDocumentMargin(2);
    // Tab moves on to the buttons rather than typing into the report.
    m_memoResults->setTabChangesFocus(true);
    QPalette palette = m_memoResults->palette();
    palette.setColor(QPalette::Text, Qt::black);
    // Keep the selection visible while another control has the focus.
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    m_memoResults->setPalette(palette);

    m_buttonPanel = makePanel(m_client, {}, true);

    struct ButtonLayout {
        const char* name;
        const char* caption;
        const char* tip;
        void (TfrmTemplateResults::*action)();
    };
    const ButtonLayout buttons[] = {
        {"cmdSaveOutput", "Save Output", "Save the reports to a text file (Ctrl+S)",
         &TfrmTemplateResults::cmdSaveOutputClick},
        {"cmdClearResults", "Clear Results", "Clear the reports",
         &TfrmTemplateResults::cmdClearResultsClick},
        {"cmdReturn", "Return to Worksheet", "Back to the worksheet for another case",
         &TfrmTemplateResults::cmdReturnClick},
        {"cmdExit", "Exit", "End the program (Ctrl+Q)", &TfrmTemplateResults::cmdExitClick},
    };
    m_widestButton = 0;
    for (const auto& entry : buttons) {
        auto* button = new QPushButton(QString::fromLatin1(entry.caption), m_client);
        button->setObjectName(QString::fromLatin1(entry.name));
        button->setToolTip(QString::fromLatin1(entry.tip));
        button->setFont(UiFonts::systemBold(13));
        // Enter presses the focused button.
        button->setAutoDefault(true);
        QPalette buttonPalette = button->palette();
        buttonPalette.setColor(QPalette::ButtonText, Qt::black);
        button->setPalette(buttonPalette);
        const auto action = entry.action;
        connect(button, &QPushButton::clicked, this, [this, action] { (this->*action)(); });
        if (entry.action == &TfrmTemplateResults::cmdReturnClick) m_cmdReturn = button;
        m_widestButton = std::max(m_widestButton, button->sizeHint().width());
        m_buttons.push_back(button);
    }

    // The design size, and the smallest at which the buttons keep their
    // captions (in two rows) and some text shows.
    const int menuHeight = m_menuBar->sizeHint().height();
    setMinimumSize(2 * kButtonRowLeft + 2 * m_widestButton + kButtonGap,
                   menuHeight + 86 + kButtonHeight + kButtonGap +
                       4 * QFontMetrics(m_memoResults->font()).height() + 16);
    resize(kClientWidth, kClientHeight + menuHeight);
    layOut();
    WindowPlacement::manage(this, [this] {
        return QSize(kClientWidth, kClientHeight + m_menuBar->sizeHint().height());
    });
}

void TfrmTemplateResults::layOut() {
    const int menuHeight = m_menuBar->sizeHint().height();
    m_menuBar->setGeometry(0, 0, width(), menuHeight);
    const int w = width();
    const int h = height() - menuHeight;
    m_client->setGeometry(0, menuHeight, w, h);
    // At the design size: the text panel at (12, 2) 765 x 468 with the
    // text 8 pixels inside it, the button panel at (12, 482) 765 x 49 and
    // the buttons at 28, 220, 411 and 603, top 488. Bigger or smaller, the
    // text takes up the change and the buttons spread over their row.
    // When the window is too narrow for the four in a row, they stand in
    // two rows of two.
    const int row = w - 2 * kButtonRowLeft;
    const bool oneRow = row >= 4 * m_widestButton + 3 * kButtonGap;
    const int perRow = oneRow ? 4 : 2;
    const int rows = oneRow ? 1 : 2;
    const int extra = (rows - 1) * (kButtonHeight + kButtonGap);
    m_textPanel->setGeometry(12, 2, w - 27, h - 86 - extra);
    m_memoResults->setGeometry(8, 8, m_textPanel->width() - 16, m_textPanel->height() - 16);
    m_buttonPanel->setGeometry(12, h - 72 - extra, w - 27, 49 + extra);
    const int buttonWidth = std::min(kButtonWidth, (row - (perRow - 1) * kButtonGap) / perRow);
    const int group = std::min(row, oneRow ? kButtonRowWidth : 2 * kButtonWidth + 3 * kButtonGap);
    const int left = kButtonRowLeft + (row - group) / 2;
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        const int column = static_cast<int>(i) % perRow;
        const int line = static_cast<int>(i) / perRow;
        const int x = left + static_cast<int>(std::lround(static_cast<double>(column) *
                                                          (group - buttonWidth) / (perRow - 1)));
        m_buttons[i]->setGeometry(x, h - 66 - extra + line * (kButtonHeight + kButtonGap),
                                  buttonWidth, kButtonHeight);
    }
}

void TfrmTemplateResults::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
}

void TfrmTemplateResults::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    raise();
    activateWindow();
    m_cmdReturn->setFocus();
}

void TfrmTemplateResults::closeEvent(QCloseEvent* event) {
    // Closing the viewer is Return to Worksheet: the reports stay, and the
    // worksheet comes back on screen.
    event->accept();
    cmdReturnClick();
}

std::vector<std::string> TfrmTemplateResults::textLines() const {
    return SplitTextLines(ReportFigureObject::plainText(*m_memoResults->document()).toStdString());
}

ReportItems TfrmTemplateResults::printItems(bool selectionOnly) const {
    const QTextCursor cursor = m_memoResults->textCursor();
    if (selectionOnly)
        return ReportFigureObject::items(*m_memoResults->document(), cursor.selectionStart(),
                                         cursor.selectionEnd());
    return ReportFigureObject::items(*m_memoResults->document());
}

bool TfrmTemplateResults::hasUnsavedReports() const {
    const QTextDocument* document = m_memoResults->document();
    return !document->isEmpty() && document->isModified();
}

std::string TfrmTemplateResults::exitQuestion() const {
    return hasUnsavedReports() ? kExitUnsavedQuestion : kExitQuestion;
}

void TfrmTemplateResults::appendReport(const std::string& programTitle,
                                       const std::string& notesCaption,
                                       const SummaryStatistics& stats,
                                       const AnalysisOutcome& outcome,
                                       const std::string& fileName) {
    appendLines(
        [&](std::vector<std::string>& lines) {
            AppendReport(lines, programTitle, notesCaption, stats, outcome.Regression, outcome.Case,
                         outcome.PredictedScore, outcome.StandardErrorForCase);
        },
        [&] { return MakeResultFigures(stats, outcome); });
    if (m_reports.size() > m_profileAnalyses.size())
        m_profileAnalyses.push_back(MakeProfileAnalysis(stats, outcome, fileName));
}

void TfrmTemplateResults::appendEquationReport(const std::string& programTitle,
                                               const std::string& notesCaption,
                                               const PublishedEquation& equation,
                                               const EquationOutcome& outcome,
                                               const std::string& fileName) {
    appendLines(
        [&](std::vector<std::string>& lines) {
            AppendEquationReport(lines, programTitle, notesCaption, equation, outcome);
        },
        [&] { return MakeResultFigures(equation, outcome); });
    if (m_reports.size() > m_profileAnalyses.size())
        m_profileAnalyses.push_back(MakeProfileAnalysis(equation, outcome, fileName));
}

void TfrmTemplateResults::appendLines(
    const std::function<void(std::vector<std::string>&)>& writeReport,
    const std::function<ResultFigures()>& makeFigures) {
    // The report's lines; a text area that is not empty asks for the
    // separator line, which the report writer adds after existing lines.
    QTextDocument* document = m_memoResults->document();
    const bool separated = !document->isEmpty();
    std::vector<std::string> lines;
    if (separated) lines.emplace_back();
    writeReport(lines);
    if (separated) lines.erase(lines.begin());

    // Added at the end of the text as it stands, each line ended by a line
    // break as in a text file, so that a report's final empty line stays a
    // line of its own. Text the user typed after the last line break is
    // ended first.
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    if (!cursor.block().text().isEmpty()) cursor.insertText(QStringLiteral("\n"));
    const int firstNewBlock = cursor.blockNumber();
    QString text;
    for (const auto& line : lines) text += QString::fromStdString(line) + QLatin1Char('\n');
    // The figures follow the report on a line of their own. An outcome
    // that cannot make them still gives its report.
    std::optional<ResultFigures> figures;
    try {
        figures = makeFigures();
    } catch (const std::exception&) {
        figures.reset();
    }
    cursor.insertText(text);
    if (figures) {
        ReportFigureObject::install(m_memoResults);
        ReportFigureObject::insert(cursor, *figures);
        cursor.insertText(QStringLiteral("\n"));
        // A screen reader meets the figures as one object character: the
        // text area's description says what the latest ones show.
        m_memoResults->setAccessibleDescription(QStringLiteral("After the latest report: ") +
                                                AccessibleNames::figures(*figures));
    }
    m_reports.push_back(std::move(lines));

    // Show the new report from its top.
    m_memoResults->setTextCursor(QTextCursor(document->findBlockByNumber(firstNewBlock)));
    m_memoResults->centerCursor();
    m_memoResults->ensureCursorVisible();
}

void TfrmTemplateResults::rememberSave(const QString& path) {
    m_saveFolder.remember(path);
    // What is in a file now counts as saved.
    m_memoResults->document()->setModified(false);
}

void TfrmTemplateResults::guarded(const std::function<void()>& command) {
    FormHelpers::runGuarded(m_messages, command);
}

void TfrmTemplateResults::cmdSaveOutputClick() {
    guarded([this] {
        const QString path =
            m_saveFolder.choose(m_chooseTextPath, this, m_saveFileName, QStringLiteral("txt"));
        if (path.isEmpty()) return;
        m_saveFileName = path;
        std::string bytes;
        for (const auto& line : textLines()) {
            bytes += line;
            bytes += "\r\n";
        }
        // A failed save leaves an existing file as it was.
        const FileReplaceResult written = ReplaceFileContents(FormHelpers::toFilePath(path), bytes);
        if (!written.Done) {
            m_messages.ShowError(
                QStringLiteral("The results could not be saved in the file %1: %2.")
                    .arg(QDir::toNativeSeparators(path), QString::fromStdString(written.Reason))
                    .toStdString());
            return;
        }
        rememberSave(path);
    });
}

void TfrmTemplateResults::cmdClearResultsClick() {
    guarded([this] {
        if (hasUnsavedReports() && !m_messages.AskConfirmation(kClearResultsQuestion)) return;
        m_memoResults->clear();
        m_memoResults->document()->setModified(false);
        m_memoResults->setAccessibleDescription({});
        m_reports.clear();
        m_profileAnalyses.clear();
    });
}

void TfrmTemplateResults::mnuProfileClick() {
    guarded([this] {
        if (m_profileAnalyses.empty()) {
            m_messages.ShowInformation(
                "The profile shows the analyses in the results viewer: there are none yet.");
            return;
        }
        // A window of its own, owned by the viewer so that it goes with it.
        auto* window = new ProfileWindow(m_messages, m_profileAnalyses, this);
        window->shareSaveFolder(m_saveFolder);
        window->setPrinterCheck(m_hasPrinter);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        emit profileOpened(window);
    });
}

void TfrmTemplateResults::cmdReturnClick() {
    // Show the worksheet before hiding the viewer, so that a form is on
    // screen at every moment.
    if (m_worksheet != nullptr) m_worksheet->show();
    hide();
}

void TfrmTemplateResults::cmdExitClick() {
    guarded([this] {
        const bool exit = m_exitCheck ? m_exitCheck(hasUnsavedReports())
                                      : m_messages.AskConfirmation(exitQuestion());
        if (exit) m_terminate();
    });
}

void TfrmTemplateResults::print(bool selectionOnly) {
    if (!m_hasPrinter()) {
        m_messages.ShowError(ReportPrinter::noPrinterMessage().toStdString());
        return;
    }
    const bool hasSelection = m_memoResults->textCursor().hasSelection();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Vornex results"));
    printer.setPrintRange(selectionOnly ? QPrinter::Selection : QPrinter::AllPages);
    if (!m_printSetup(this, printer, hasSelection)) return;
    const bool selection = hasSelection && printer.printRange() == QPrinter::Selection;
    QString error;
    if (!ReportPrinter::printOnPrinter(printer, printItems(selection),
                                       ReportPrinter::printFont(m_memoResults->font()),
                                       ReportPrinter::decorationNow(), error))
        m_messages.ShowError(error.toStdString());
}

void TfrmTemplateResults::mnuPrintClick() {
    guarded([this] { print(false); });
}

void TfrmTemplateResults::mnuPrintSelectionClick() {
    guarded([this] {
        if (!m_memoResults->textCursor().hasSelection()) {
            m_messages.ShowWarning("You have not selected any text.");
            return;
        }
        print(true);
    });
}

void TfrmTemplateResults::mnuPrintPreviewClick() {
    guarded([this] {
        // The pages as Print All prints them; the preview's own print
        // button prints them so.
        const ReportItems items = printItems(false);
        const QFont font = ReportPrinter::printFont(m_memoResults->font());
        const ReportPrinter::PageDecoration decoration = ReportPrinter::decorationNow();
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(QStringLiteral("Vornex results"));
        QPrintPreviewDialog dialog(&printer, this);
        dialog.setObjectName(QStringLiteral("printPreview"));
        dialog.setWindowTitle(QStringLiteral("Print Preview"));
        connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [&](QPrinter* target) {
            QString error;
            if (!ReportPrinter::printOnPrinter(*target, items, font, decoration, error))
                m_messages.ShowError(error.toStdString());
        });
        dialog.exec();
    });
}

void TfrmTemplateResults::mnuSaveAsPdfClick() {
    guarded([this] {
        const QString path =
            m_saveFolder.choose(m_choosePdfPath, this, m_pdfFileName, QStringLiteral("pdf"));
        if (path.isEmpty()) return;
        m_pdfFileName = path;
        QString error;
        if (!ReportPrinter::writePdf(path, printItems(false),
                                     ReportPrinter::printFont(m_memoResults->font()),
                                     ReportPrinter::decorationNow(), error)) {
            m_messages.ShowError(error.toStdString());
            return;
        }
        rememberSave(path);
    });
}
