/*
 * Builds a fixed-size window around one plain text area, and that area is the only store of the
 * reports. appendReport reads the text back as lines, has AppendReport extend them and writes the
 * whole text again, so edits the user made in between are kept. Saving goes through textLines,
 * while printing and PDF output take the text unsplit. The save, exit, print and PDF commands run
 * inside guarded, so an error they raise ends in a message. buildForm has to run before any other
 * method, because it creates the text area and the buttons they use.
 */
#include "results_viewer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>

#include <cmath>

#include "file_replace.h"
#include "form_helpers.h"
#include "report.h"
#include "report_printer.h"
#include "ui_fonts.h"
#include "user_messages.h"

namespace {

// Client area of the form, below its menu bar.
constexpr int kClientWidth = 792;
constexpr int kClientHeight = 554;

// Gives an empty path when the user cancels, which the save commands take as the sign to stop
// without touching the remembered name.
QString defaultChooser(QWidget* parent, const QString& proposed, const QString& title,
                       const QString& filter) {
    return QFileDialog::getSaveFileName(parent, title, proposed, filter);
}

}  // namespace

TfrmTemplateResults::TfrmTemplateResults(UserMessages& messages, QWidget* parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),  // no border icons
      m_messages(messages),
      m_terminate([] { QCoreApplication::exit(0); }),
      m_chooseTextPath([](QWidget* p, const QString& proposed) {
          return defaultChooser(p, proposed, QStringLiteral("Save Output"),
                                QStringLiteral("*.txt"));
      }),
      m_choosePdfPath([](QWidget* p, const QString& proposed) {
          return defaultChooser(p, proposed, QStringLiteral("Save as PDF"),
                                QStringLiteral("*.pdf"));
      }) {
    setObjectName(QStringLiteral("frmTemplateResults"));
    setWindowTitle(QStringLiteral("Output"));
    buildForm();
    // Has to follow buildForm, which creates the text area.
    m_memoResults->clear();
}

void TfrmTemplateResults::buildForm() {
    using FormHelpers::makePanel;

    m_menuBar = new QMenuBar(this);
    QMenu* printerMenu = m_menuBar->addMenu(QStringLiteral("Printer options..."));
    QAction* mnuPrint = printerMenu->addAction(QStringLiteral("Print All"));
    mnuPrint->setObjectName(QStringLiteral("mnuPrint"));
    QAction* mnuPrintSelection = printerMenu->addAction(QStringLiteral("Print Selection"));
    mnuPrintSelection->setObjectName(QStringLiteral("mnuPrintSelection"));
    QAction* mnuSaveAsPdf = printerMenu->addAction(QStringLiteral("Save as PDF..."));
    mnuSaveAsPdf->setObjectName(QStringLiteral("mnuSaveAsPdf"));
    connect(mnuPrint, &QAction::triggered, this, [this] { mnuPrintClick(); });
    connect(mnuPrintSelection, &QAction::triggered, this, [this] { mnuPrintSelectionClick(); });
    connect(mnuSaveAsPdf, &QAction::triggered, this, [this] { mnuSaveAsPdfClick(); });

    // Measured after the menu has been filled, since an empty menu bar can report a different
    // height. Both the client's top edge and the window's total height depend on it.
    const int menuHeight = m_menuBar->sizeHint().height();
    m_menuBar->setGeometry(0, 0, kClientWidth, menuHeight);

    // Everything else stands in the client area below the menu bar.
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setGeometry(0, menuHeight, kClientWidth, kClientHeight);
    setFixedSize(kClientWidth, kClientHeight + menuHeight);

    QFrame* textPanel = makePanel(client, QRect(12, 2, 765, 468));
    m_memoResults = new QPlainTextEdit(textPanel);
    m_memoResults->setObjectName(QStringLiteral("memoResults"));
    m_memoResults->setGeometry(8, 8, 749, 452);
    // Courier New at 12 pixels advances a whole 7 pixels a character on the
    // screens this layout was drawn for; a fixed font with a fractional
    // advance is brought to whole pixels, so that the report's widest
    // lines (102 characters) fit without wrapping.
    QFont memoFont = UiFonts::courierNew(12);
    const qreal advance = QFontMetricsF(memoFont).horizontalAdvance(QLatin1Char('M'));
    // An advance of 7.2 pixels gets a spacing of -0.2, so 102 characters take 714 pixels instead
    // of 734.4. The area is 749 wide and also has to hold the scroll bar and the margins.
    if (advance - std::floor(advance) > 0.01)
        memoFont.setLetterSpacing(QFont::AbsoluteSpacing, std::floor(advance) - advance);
    m_memoResults->setFont(memoFont);
    m_memoResults->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A bar that is always there keeps the wrapping width the same whether the text is short or
    // long.
    m_memoResults->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memoResults->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_memoResults->document()->setDocumentMargin(2);
    QPalette palette = m_memoResults->palette();
    palette.setColor(QPalette::Text, Qt::black);
    // Keep the selection visible while another control has the focus.
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    m_memoResults->setPalette(palette);

    // Created before the buttons, which are its siblings and not its children, so they are stacked
    // above it. Their top of 488 leaves 6 pixels below the panel's top of 482, and their bottom at
    // 525 leaves 6 above its end at 531.
    makePanel(client, QRect(12, 482, 765, 49), true);

    // One row per button; left is measured in the client area, and action is the member function a
    // click runs.
    struct ButtonLayout {
        const char* name;
        const char* caption;
        int left;
        void (TfrmTemplateResults::*action)();
    };
    const ButtonLayout buttons[] = {
        {"cmdSaveOutput", "Save Output", 28, &TfrmTemplateResults::cmdSaveOutputClick},
        {"cmdClearResults", "Clear Results", 220, &TfrmTemplateResults::cmdClearResultsClick},
        {"cmdReturn", "Return to Worksheet", 411, &TfrmTemplateResults::cmdReturnClick},
        {"cmdExit", "Exit", 603, &TfrmTemplateResults::cmdExitClick},
    };
    for (const auto& entry : buttons) {
        auto* button = new QPushButton(QString::fromLatin1(entry.caption), client);
        button->setObjectName(QString::fromLatin1(entry.name));
        button->setGeometry(entry.left, 488, 161, 37);
        button->setFont(UiFonts::systemBold(13));
        QPalette buttonPalette = button->palette();
        buttonPalette.setColor(QPalette::ButtonText, Qt::black);
        button->setPalette(buttonPalette);
        // Copied because the lambda outlives the table, which is local to this method.
        const auto action = entry.action;
        connect(button, &QPushButton::clicked, this, [this, action] { (this->*action)(); });
        // Kept so that showEvent can give this button the focus.
        if (entry.action == &TfrmTemplateResults::cmdReturnClick) m_cmdReturn = button;
    }
}

// Centres the window, brings it to the front and puts the focus on Return to Worksheet each time
// it is shown, so a key press there leaves the text untouched.
void TfrmTemplateResults::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormHelpers::centreOnScreen(this);
    raise();
    activateWindow();
    m_cmdReturn->setFocus();
}

// Splits at line feeds and drops the empty piece after a final one: "a\nb\n" splits into a, b and
// an empty piece, and gives two lines. "a\n\n" gives a and one empty line, and an empty text gives
// no lines at all.
std::vector<std::string> TfrmTemplateResults::splitLines(const QString& text) {
    std::vector<std::string> lines;
    if (text.isEmpty()) return lines;
    const QStringList parts = text.split(QLatin1Char('\n'));
    for (const QString& part : parts) lines.push_back(part.toStdString());
    // A final line break ends the last line rather than starting another.
    if (text.endsWith(QLatin1Char('\n'))) lines.pop_back();
    return lines;
}

std::vector<std::string> TfrmTemplateResults::textLines() const {
    return splitLines(m_memoResults->toPlainText());
}

void TfrmTemplateResults::appendReport(const std::string& programTitle,
                                       const std::string& notesCaption,
                                       const SummaryStatistics& stats,
                                       const AnalysisOutcome& outcome) {
    // Works on a copy, so if AppendReport throws, the text area has not been changed yet.
    std::vector<std::string> lines = textLines();
    // Blocks are numbered from zero, so the old line count is the number of the first added line:
    // after 40 lines, blocks 0 to 39 are old and block 40 is new.
    const auto firstNewLine = static_cast<int>(lines.size());
    AppendReport(lines, programTitle, notesCaption, stats, outcome.Regression, outcome.Case,
                 outcome.PredictedScore, outcome.StandardErrorForCase);
    // Every line is ended by a line break, as in a text file, so that a
    // report's final empty line stays a line of its own.
    QString text;
    for (const auto& line : lines) text += QString::fromStdString(line) + QLatin1Char('\n');
    // Replacing the whole text also clears the undo history and the selection.
    m_memoResults->setPlainText(text);
    // Show the new report from its top.
    QTextCursor cursor(m_memoResults->document()->findBlockByNumber(firstNewLine));
    // The cursor is moved first, because the two scrolling calls below go by its position.
    m_memoResults->setTextCursor(cursor);
    m_memoResults->centerCursor();
    m_memoResults->ensureCursorVisible();
}

// Qt does not support exceptions passing through its event loop, so commands started by a click
// must not let one escape.
void TfrmTemplateResults::guarded(const std::function<void()>& command) {
    FormHelpers::runGuarded(m_messages, command);
}

void TfrmTemplateResults::cmdSaveOutputClick() {
    guarded([this] {
        const QString path = m_chooseTextPath(this, m_saveFileName);
        if (path.isEmpty()) return;
        // Stored before the write, so after a failed save the next dialog proposes the same path
        // again.
        m_saveFileName = path;
        std::string bytes;
        // Each line gets its own ending, the last one included: "a\nb" is written as a and b, both
        // followed by a carriage return and line feed. The bytes are UTF-8, as toStdString gives
        // them.
        for (const auto& line : textLines()) {
            bytes += line;
            bytes += "\r\n";
        }
        // A failed save leaves an existing file as it was.
        const FileReplaceResult written = ReplaceFileContents(FormHelpers::toFilePath(path), bytes);
        if (!written.Done)
            m_messages.ShowError(
                QStringLiteral("The results could not be saved in the file %1.\r%2")
                    .arg(QDir::toNativeSeparators(path), QString::fromStdString(written.Reason))
                    .toStdString());
    });
}

// Empties the text without a question; the remembered file names stay, so the next save still
// proposes the last one.
void TfrmTemplateResults::cmdClearResultsClick() {
    m_memoResults->clear();
}

void TfrmTemplateResults::cmdReturnClick() {
    // Show the worksheet before hiding the viewer, so that a form is on
    // screen at every moment.
    if (m_worksheet != nullptr) m_worksheet->show();
    // Hidden and not destroyed, so the text is still there when the next report is appended.
    hide();
}

void TfrmTemplateResults::cmdExitClick() {
    guarded([this] {
        if (m_messages.AskConfirmation("Exit from program?")) m_terminate();
    });
}

// Shared by Print All and Print Selection. The added line break matches the one in
// mnuSaveAsPdfClick, so a print of the whole text and a PDF get the same content.
void TfrmTemplateResults::printText(const QString& text) {
    QString error;
    if (!ReportPrinter::printOnDefaultPrinter(
            text + QLatin1Char('\n'), ReportPrinter::printFont(m_memoResults->font()), error))
        m_messages.ShowError(error.toStdString());
}

void TfrmTemplateResults::mnuPrintClick() {
    guarded([this] { printText(m_memoResults->toPlainText()); });
}

void TfrmTemplateResults::mnuPrintSelectionClick() {
    guarded([this] {
        // Read from the cursor, so this is empty when nothing is marked, and the command then
        // stops with a warning before reaching the printer.
        QString selected = m_memoResults->textCursor().selectedText();
        if (selected.isEmpty()) {
            m_messages.ShowWarning("You have not selected any text.");
            return;
        }
        // A selection separates its paragraphs with U+2029.
        selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        // Goes in with line feeds between its lines, the same form that toPlainText gives Print
        // All.
        printText(selected);
    });
}

void TfrmTemplateResults::mnuSaveAsPdfClick() {
    guarded([this] {
        const QString path = m_choosePdfPath(this, m_pdfFileName);
        if (path.isEmpty()) return;
        // Kept apart from the text file's name, so saving a PDF does not change what Save Output
        // proposes.
        m_pdfFileName = path;
        QString error;
        if (!ReportPrinter::writePdf(path, m_memoResults->toPlainText() + QLatin1Char('\n'),
                                     ReportPrinter::printFont(m_memoResults->font()), error))
            m_messages.ShowError(error.toStdString());
    });
}
