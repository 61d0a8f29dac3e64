/*
 * Builds and runs the window that shows a case's profile: it keeps the analyses it was given,
 * derives the profile from them and presents it as a table, a drawn figure and a text report.
 * State flows one way: a changed side of impairment or an entered correlation matrix is stored
 * first, then rebuild() recomputes the profile and the base rates and refreshes the three views.
 * Saving and printing read the same stored profile and report lines, so they give what the views
 * show. The figure view holds a pointer to the window's profile, so it has to be told after each
 * rebuild. The save, print and base-rate commands run through FormHelpers::runGuarded with the
 * window's messages.
 */
#include "profile_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTableWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>

#include "file_replace.h"
#include "form_helpers.h"
#include "pasted_matrix.h"
#include "profile_figure_painter.h"
#include "profile_printer.h"
#include "profile_report.h"
#include "profile_table.h"
#include "program_texts.h"
#include "report_printer.h"
#include "ui_fonts.h"
#include "user_messages.h"
#include "wait_cursor.h"
#include "window_placement.h"

// The figure on screen: the painter's drawing at the widget's width.
class ProfileFigureView : public QWidget {
public:
    // The painter takes the widget's font as it is at construction. Until setProfile is called
    // there is no profile: nothing is painted and the height is given as 100.
    explicit ProfileFigureView(QWidget* parent) : QWidget(parent), m_painter(font()) {
        setObjectName(QStringLiteral("figProfile"));
        setAccessibleName(QStringLiteral("Profile figure"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    // Keeps the pointer, not a copy, so the profile must not be null and must outlive its use
    // here. The window passes the address of its own member, which stays the same when a new
    // profile is assigned to it; calling this again is what refreshes the description, the size
    // and the picture.
    void setProfile(const CaseProfile* profile) {
        m_profile = profile;
        QString description;
        // The layout is computed at a fixed width of 700 just to read its rows' descriptions; the
        // width on screen plays no part in the text for screen readers.
        for (const ProfileFigureRow& row : m_painter.geometry(*m_profile, 700, this).Rows)
            description += QString::fromStdString(row.Description) + QStringLiteral("; ");
        setAccessibleDescription(description);
        // A new profile can need another height, so the size hint is announced as changed as well
        // as the picture.
        updateGeometry();
        update();
    }

    QSize sizeHint() const override {
        const qreal w = std::max(width(), 600);
        if (m_profile == nullptr) return {static_cast<int>(w), 100};
        // Rounded up, here and in heightForWidth, so that a height of 301.2 gives 302 pixels and
        // the last fraction of the drawing is not cut off.
        return {static_cast<int>(w),
                static_cast<int>(std::ceil(m_painter.geometry(*m_profile, w, this).Height))};
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override {
        if (m_profile == nullptr) return 100;
        return static_cast<int>(std::ceil(m_painter.geometry(*m_profile, w, this).Height));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (m_profile == nullptr) return;
        QPainter painter(this);
        m_painter.paint(painter, QPointF(0, 0), *m_profile, width());
    }
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // The scroll area resizes the figure to its viewport, which may be lower than the drawing.
        // The minimum height stops that and makes the area scroll instead. The height follows from
        // the width alone, so the resize this may cause settles at once.
        setMinimumHeight(heightForWidth(width()));
    }

private:
    ProfileFigurePainter m_painter;
    const CaseProfile* m_profile = nullptr;
};

namespace {

// The order is shared with the cells array in fillTable, which also addresses columns by number: 3
// holds the combo box, 4 to 16 are figures, 17 is the abnormal mark. A column added or moved here
// has to be added or moved there too.
const char* const kColumns[] = {
    "No.",         "Test",        "File", "Impaired",     "Obtained",     "Predicted",
    "Discrepancy", "t",           "df",   "One-tailed p", "Two-tailed p", "Percentage",
    "Lower limit", "Upper limit", "Z-OP", "Z-OP lower",   "Z-OP upper",   "Abnormal"};

}  // namespace

// The position of an analysis in the vector becomes its row number, which setImpairment later uses
// as an index. The print setup and the printer check get working defaults here and can be replaced
// through their setters. All widgets are made before rebuild() is called, because it writes to the
// table, the figure and the report.
ProfileWindow::ProfileWindow(UserMessages& messages, std::vector<ProfileAnalysis> analyses,
                             QWidget* parent)
    : QWidget(parent, Qt::Window),
      m_messages(messages),
      m_analyses(std::move(analyses)),
      m_printSetup([](QWidget* owner, QPrinter& printer) {
          return ReportPrinter::runPrintDialog(owner, printer, false);
      }),
      m_hasPrinter(ReportPrinter::hasPrinter),
      m_ownSaveFolder(messages) {
    setObjectName(QStringLiteral("frmProfile"));
    setWindowTitle(QStringLiteral("Profile of the case"));
    FormHelpers::drawFocusAlways(this);

    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("tblProfile"));
    m_table->setAccessibleName(QStringLiteral("Profile of the case, one row per test"));
    m_table->setColumnCount(static_cast<int>(std::size(kColumns)));
    QStringList headers;
    for (const char* column : kColumns) headers << QString::fromLatin1(column);
    m_table->setHorizontalHeaderLabels(headers);
    m_table->verticalHeader()->setVisible(false);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table instead of stepping through its cells; the arrow keys still move
    // between them.
    m_table->setTabKeyNavigation(false);

    m_figure = new ProfileFigureView(this);
    auto* figureScroll = new QScrollArea(this);
    figureScroll->setWidget(m_figure);
    // The figure follows the viewport's width, so it is redrawn to fit rather than scrolled
    // sideways.
    figureScroll->setWidgetResizable(true);

    m_report = new QPlainTextEdit(this);
    m_report->setObjectName(QStringLiteral("memoProfile"));
    m_report->setAccessibleName(QStringLiteral("Profile report"));
    m_report->setReadOnly(true);
    // Read-only, yet the keys move through it and select, as with the mouse.
    m_report->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_report->setFont(UiFonts::courierNew(12));
    m_report->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_report->setTabChangesFocus(true);

    m_correlationLabel = new QLabel(
        QStringLiteral("Tests' &correlation matrix (normative sample; lower triangle or full "
                       "matrix, in the order of the rows):"),
        this);
    m_correlationLabel->setWordWrap(true);
    m_correlationText = new QPlainTextEdit(this);
    m_correlationText->setObjectName(QStringLiteral("txtTestCorrelations"));
    m_correlationText->setAccessibleName(QStringLiteral("Tests' correlation matrix"));
    // Tab moves on to the next control, so it cannot be typed into the matrix; tabs within pasted
    // text are still kept.
    m_correlationText->setTabChangesFocus(true);
    m_correlationText->setFont(UiFonts::courierNew(12));
    // The buddy gives the label's mnemonic its target: Alt+C puts the cursor in the matrix field.
    m_correlationLabel->setBuddy(m_correlationText);
    auto* baseRates = new QPushButton(QStringLiteral("&Base Rates"), this);
    baseRates->setObjectName(QStringLiteral("cmdBaseRates"));
    baseRates->setToolTip(
        QStringLiteral("Estimate how common this many abnormal results are among healthy people"));
    connect(baseRates, &QPushButton::clicked, this, [this] { cmdBaseRatesClick(); });

    auto* correlationBox = new QWidget(this);
    auto* correlationLayout = new QVBoxLayout(correlationBox);
    correlationLayout->setContentsMargins(0, 0, 0, 0);
    correlationLayout->addWidget(m_correlationLabel);
    correlationLayout->addWidget(m_correlationText, 1);
    correlationLayout->addWidget(baseRates);

    auto* lower = new QSplitter(Qt::Horizontal, this);
    lower->addWidget(m_report);
    lower->addWidget(correlationBox);
    lower->setStretchFactor(0, 3);
    lower->setStretchFactor(1, 1);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(m_table);
    splitter->addWidget(figureScroll);
    splitter->addWidget(lower);

    auto* buttons = new QHBoxLayout;
    struct Button {
        const char* name;
        const char* caption;
        void (ProfileWindow::*action)();
    };
    // One row per command button, in the order they stand from left to right; the object name, the
    // caption and the method to run are all that differ.
    const Button list[] = {
        {"cmdSaveText", "Save &Text...", &ProfileWindow::cmdSaveTextClick},
        {"cmdSaveCsv", "Save &CSV...", &ProfileWindow::cmdSaveCsvClick},
        {"cmdSaveAsPdf", "Save as &PDF...", &ProfileWindow::cmdSaveAsPdfClick},
        {"cmdPrint", "P&rint...", &ProfileWindow::cmdPrintClick},
        {"cmdPrintPreview", "Print Pre&view...", &ProfileWindow::cmdPrintPreviewClick},
    };
    for (const Button& b : list) {
        auto* button = new QPushButton(QString::fromLatin1(b.caption), this);
        button->setObjectName(QString::fromLatin1(b.name));
        // In a window that is not a dialog this is off by default; with it on, Enter presses the
        // button that has the focus, as Space does.
        button->setAutoDefault(true);
        // Copied out of the local table, which is gone when the constructor returns, while the
        // button's connection lives on.
        const auto action = b.action;
        connect(button, &QPushButton::clicked, this, [this, action] { (this->*action)(); });
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setAutoDefault(true);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);

    // Has to come after the widgets are made and before the sizes below: the table's height
    // depends on its row count, and the figure would report 100 without a profile.
    rebuild();
    // The table as tall as its rows, the figure whole, the report below.
    const int tableHeight = m_table->horizontalHeader()->sizeHint().height() +
                            m_table->rowCount() * m_table->verticalHeader()->defaultSectionSize() +
                            m_table->horizontalScrollBar()->sizeHint().height() + 8;
    // The table's height is capped at 260, beyond which it scrolls. With a header of 24, rows of
    // 30 and a scroll bar of 16, five rows need 24 + 150 + 16 + 8 = 198 and are shown whole, while
    // ten need 348 and get 260. The figure is measured at a width of 960 because it has not been
    // laid out yet.
    splitter->setSizes({std::min(tableHeight, 260),
                        m_figure->heightForWidth(960) + 2 * figureScroll->frameWidth() + 8, 360});
    // A change of the window's height goes to the report: the table and
    // the figure keep the heights that show them whole.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 0);
    splitter->setStretchFactor(2, 1);
    resize(1000, 760);
    WindowPlacement::manage(this, [] { return QSize(1000, 760); });
}

ProfileWindow::~ProfileWindow() = default;

// Closing is accepted without a question, whether or not the profile has been saved.
void ProfileWindow::closeEvent(QCloseEvent* event) {
    event->accept();
}

// Composed anew at each call from the current profile and base rates, so the text area, the text
// file and the printed pages cannot drift apart. The base rates are passed as an optional, empty
// while there is no matrix.
std::vector<std::string> ProfileWindow::reportLines() const {
    std::vector<std::string> lines;
    AppendProfileReport(lines, kProgramTitle, m_profile, m_baseRates);
    return lines;
}

// The one place where the derived state is made from m_analyses and m_correlations. The order
// matters: the base rates are simulated for the new profile, and the views read both. It destroys
// the table's combo boxes, so it must not run inside one of their signals.
void ProfileWindow::rebuild() {
    m_profile = MakeCaseProfile(m_analyses);
    // The old rates belong to the old profile. Clearing them first leaves none when there is no
    // matrix, or when the simulation throws.
    m_baseRates.reset();
    // The matrix is kept between rebuilds, so changing a side of impairment simulates the base
    // rates again without the matrix being entered anew.
    if (m_correlations) m_baseRates = SimulateBaseRates(*m_correlations, m_profile);
    fillTable();
    m_figure->setProfile(&m_profile);
    QString text;
    for (const std::string& line : reportLines())
        text += QString::fromStdString(line) + QLatin1Char('\n');
    // Replacing the text also drops the selection and puts the cursor back at the start, which is
    // why showBaseRates has to follow a rebuild and not precede it.
    m_report->setPlainText(text);
}

// Rows are refilled in place: setItem and setCellWidget delete the item or widget that was in the
// cell before, so repeated calls leave nothing behind.
void ProfileWindow::fillTable() {
    m_table->setRowCount(static_cast<int>(m_profile.Rows.size()));
    for (std::size_t i = 0; i < m_profile.Rows.size(); ++i) {
        const ProfileRow& row = m_profile.Rows[i];
        const ProfileRowTexts t = ProfileRowCells(row);
        const int r = static_cast<int>(i);
        // Same order and number of entries as kColumns. The direction's word in column 3 lies
        // beneath the combo box put there further down.
        const std::string cells[] = {std::to_string(i + 1),
                                     row.Name,
                                     row.FileName.empty() ? std::string("-") : row.FileName,
                                     ImpairmentDirectionWord(row.Direction),
                                     t.Obtained,
                                     t.Predicted,
                                     t.Discrepancy,
                                     t.TValue,
                                     t.DF,
                                     t.OneTailedP,
                                     t.TwoTailedP,
                                     t.Percentage,
                                     t.PercentageLower,
                                     t.PercentageUpper,
                                     t.ZOP,
                                     t.ZOPLower,
                                     t.ZOPUpper,
                                     row.Abnormal ? "YES" : "no"};
        for (int c = 0; c < static_cast<int>(std::size(cells)); ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(cells[c]));
            // Columns 4 (Obtained) to 16 (Z-OP upper) hold figures and are aligned right; the
            // number, the names, the direction and the mark keep the default alignment.
            if (c >= 4 && c < 17) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (row.Abnormal && c == 17) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
            m_table->setItem(r, c, item);
        }
        // The side of impairment, chosen per test.
        auto* side = new QComboBox(m_table);
        side->setObjectName(QStringLiteral("cmbImpairment%1").arg(i + 1));
        side->setAccessibleName(
            QStringLiteral("Impaired side of %1").arg(QString::fromStdString(row.Name)));
        side->addItems({QStringLiteral("below"), QStringLiteral("above")});
        // Set before the signal is connected, so filling the table does not itself count as a
        // change of side.
        side->setCurrentIndex(row.Direction == ImpairmentDirection::AbovePrediction ? 1 : 0);
        // The row is captured by value and ends up as an index into m_analyses, so the profile's
        // rows have to stay in the order of the analyses.
        connect(side, &QComboBox::currentIndexChanged, this, [this, r](int index) {
            FormHelpers::runGuarded(m_messages, [&] {
                setImpairment(r, index == 1 ? ImpairmentDirection::AbovePrediction
                                            : ImpairmentDirection::BelowPrediction);
            });
        });
        m_table->setCellWidget(r, 3, side);
    }
    // Done last, since the widths are taken from the cells' contents.
    m_table->resizeColumnsToContents();
}

// Stores the new side at once but rebuilds later, from the event loop: until then profile(),
// baseRates() and reportLines() still give the old state. A row out of range is ignored. The
// queued call is tied to the window, so Qt drops it if the window is destroyed first.
void ProfileWindow::setImpairment(int row, ImpairmentDirection direction) {
    if (row < 0 || static_cast<std::size_t>(row) >= m_analyses.size()) return;
    // An unchanged side ends here, which spares a rebuild and, with a matrix present, a whole
    // simulation.
    if (m_analyses[static_cast<std::size_t>(row)].Direction == direction) return;
    m_analyses[static_cast<std::size_t>(row)].Direction = direction;
    // Rebuilding replaces the combo boxes, among them the one whose signal
    // called this: later, once its signal has returned.
    QMetaObject::invokeMethod(
        this, [this] { FormHelpers::runGuarded(m_messages, [this] { rebuild(); }); },
        Qt::QueuedConnection);
}

// Every refusal returns before m_correlations is assigned, so an earlier matrix and its base rates
// stay in force after a warning. The simulation itself happens in rebuild(), not here.
bool ProfileWindow::applyCorrelations(const QString& text) {
    // Text of spaces and line breaks alone counts as empty. This is a success, not a refusal, and
    // is handled before the number of tests is looked at.
    if (text.trimmed().isEmpty()) {
        m_correlations.reset();
        rebuild();
        return true;
    }
    const int tests = static_cast<int>(m_analyses.size());
    if (tests < 2) {
        m_messages.ShowWarning("The base rate needs at least two tests.");
        return false;
    }
    // The number of tests is passed along so that the matrix is read for exactly the rows of the
    // table.
    const PastedMatrix matrix = ParsePastedMatrix(text.toStdString(), tests);
    if (!matrix.Accepted) {
        m_messages.ShowWarning("The tests' correlation matrix cannot be read: " + matrix.Problem);
        return false;
    }
    const TestCorrelations correlations{matrix.Size, matrix.Values};
    try {
        // Called for its exception alone; the factor is not kept. A Cholesky factor exists for
        // positive definite matrices: three tests correlated 0.9, 0.9 and -0.9 give the
        // determinant 1 - 1.458 - 2.43 = -2.888, so no factor exists. Checking here refuses a
        // matrix before it is stored and used by later rebuilds.
        CholeskyFactor(correlations);
    } catch (const std::exception& e) {
        m_messages.ShowWarning(e.what());
        return false;
    }
    m_correlations = correlations;
    {
        // A million simulated people take a moment: the hourglass meanwhile.
        WaitCursor wait;
        wait.set();
        rebuild();
    }
    showBaseRates();
    return true;
}

void ProfileWindow::showBaseRates() {
    // The section is at the report's end, below what the text area shows:
    // scrolled to its heading, so that the new figures are in sight.
    const QTextCursor found = m_report->document()->find(QString::fromLatin1(kBaseRateHeading));
    // Without the heading in the report the view stays where it is.
    if (found.isNull()) return;
    QTextCursor end(m_report->document());
    // ensureCursorVisible scrolls no further than it must. Coming from the top, the heading would
    // stop at the lower edge with its figures still hidden. Going to the end first means that the
    // view then moves up, if at all, until the heading is its top line, with the section below it.
    end.movePosition(QTextCursor::End);
    m_report->setTextCursor(end);
    m_report->ensureCursorVisible();
    QTextCursor heading(found);
    // The found cursor has the heading selected; moving it to the start of the line also drops
    // that selection, so the heading is not shown highlighted.
    heading.movePosition(QTextCursor::StartOfBlock);
    m_report->setTextCursor(heading);
    m_report->ensureCursorVisible();
}

void ProfileWindow::cmdBaseRatesClick() {
    FormHelpers::runGuarded(m_messages,
                            [this] { applyCorrelations(m_correlationText->toPlainText()); });
}

QString ProfileWindow::choosePath(const FormHelpers::FileDialogKind& kind,
                                  const QString& lastName) {
    // A chooser that has been set takes the place of the dialog for all three saves; only without
    // one is a file dialog of this kind made.
    const FormHelpers::PathChooser chooser =
        m_choosePath ? m_choosePath : FormHelpers::fileDialogChooser(kind);
    return m_saveFolder->choose(chooser, this, lastName, kind.Suffix);
}

// Writes the bytes as they are, so the caller settles line ends and encoding. The result is false
// both for a cancelled dialog, which is silent, and for a failed write, which is reported here.
bool ProfileWindow::saveBytes(const QString& title, const QString& filter, const QString& suffix,
                              QString& lastName, const std::string& bytes) {
    const QString path = choosePath({title, {filter}, suffix}, lastName);
    if (path.isEmpty()) return false;
    // lastName refers to the caller's member, so the next dialog proposes this path. It is set
    // before writing, so a failed save proposes the same path again.
    lastName = path;
    const FileReplaceResult written = ReplaceFileContents(FormHelpers::toFilePath(path), bytes);
    if (!written.Done) {
        m_messages.ShowError(
            QStringLiteral("The profile could not be saved in the file %1: %2.")
                .arg(QDir::toNativeSeparators(path), QString::fromStdString(written.Reason))
                .toStdString());
        return false;
    }
    // The folder is remembered only once the file has been written, unlike the name above.
    m_saveFolder->remember(path);
    return true;
}

void ProfileWindow::cmdSaveTextClick() {
    FormHelpers::runGuarded(m_messages, [this] {
        std::string bytes;
        // Each line, the last included, ends with CR LF: the lines "a" and "b" become
        // "a\r\nb\r\n". The strings go out unconverted, in the UTF-8 that the text area reads them
        // as.
        for (const std::string& line : reportLines()) bytes += line + "\r\n";
        saveBytes(QStringLiteral("Save Profile"), QStringLiteral("Text files (*.txt)"),
                  QStringLiteral("txt"), m_textName, bytes);
    });
}

void ProfileWindow::cmdSaveCsvClick() {
    FormHelpers::runGuarded(m_messages, [this] {
        // Made from the profile alone; the base rates are held apart from it and appear only in
        // the report.
        saveBytes(QStringLiteral("Save Profile as CSV"), QStringLiteral("CSV files (*.csv)"),
                  QStringLiteral("csv"), m_csvName, ProfileCsv(m_profile));
    });
}

// Asks and reports nothing itself: the reason for a failure goes to error, and the caller shows
// it. The page decoration is fetched at each call.
bool ProfileWindow::writePdf(const QString& path, QString& error) const {
    return ProfilePrinter::writePdf(path, m_profile, reportLines(), ReportPrinter::decorationNow(),
                                    error);
}

// Follows the steps of saveBytes, but the PDF is written straight to the path by ProfilePrinter,
// so there is no string of bytes to hand over.
void ProfileWindow::cmdSaveAsPdfClick() {
    FormHelpers::runGuarded(m_messages, [this] {
        const QString path = choosePath({QStringLiteral("Save Profile as PDF"),
                                         {QStringLiteral("PDF files (*.pdf)")},
                                         QStringLiteral("pdf")},
                                        m_pdfName);
        if (path.isEmpty()) return;
        m_pdfName = path;
        QString error;
        if (!writePdf(path, error)) {
            m_messages.ShowError(error.toStdString());
            return;
        }
        m_saveFolder->remember(path);
    });
}

// The printer check comes before the dialog, so that with no printer the user gets the message
// instead. Cancelling the setup ends the command silently.
void ProfileWindow::cmdPrintClick() {
    FormHelpers::runGuarded(m_messages, [this] {
        if (!m_hasPrinter()) {
            m_messages.ShowError(ReportPrinter::noPrinterMessage().toStdString());
            return;
        }
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(QStringLiteral("Vornex profile of the case"));
        if (!m_printSetup(this, printer)) return;
        QString error;
        // Taken after the setup and once for the whole job, so all its pages carry the same
        // header.
        const ReportPrinter::PageDecoration decoration = ReportPrinter::decorationNow();
        const bool printed = ReportPrinter::printOrWriteFile(
            printer,
            [&](QPagedPaintDevice& device, QString& renderError) {
                // The pages are drawn on the device handed in, but the selection is read from
                // printer, the object that the setup dialog has filled in.
                return ProfilePrinter::print(device, m_profile, reportLines(), decoration,
                                             ReportPrinter::selectionOf(printer), renderError);
            },
            error);
        if (!printed) m_messages.ShowError(error.toStdString());
    });
}

void ProfileWindow::cmdPrintPreviewClick() {
    FormHelpers::runGuarded(m_messages, [this] {
        // The pages as Print prints them; the preview's own print button
        // prints them so.
        const std::vector<std::string> lines = reportLines();
        // Lines and decoration are fixed before the preview opens. It asks for the pages again
        // whenever its settings change or it prints, and each time gets the same content.
        const ReportPrinter::PageDecoration decoration = ReportPrinter::decorationNow();
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(QStringLiteral("Vornex profile of the case"));
        // The dialog uses this printer without owning it, so the printer is declared first and
        // destroyed last.
        QPrintPreviewDialog dialog(&printer, this);
        dialog.setObjectName(QStringLiteral("printPreview"));
        dialog.setWindowTitle(QStringLiteral("Print Preview: profile of the case"));
        // Connected before exec(), since the preview asks for its pages as it opens. The captured
        // references are locals that outlive the dialog. The selection is read from target at each
        // request, so it follows the settings of that moment.
        connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [&](QPrinter* target) {
            QString error;
            if (!ProfilePrinter::print(*target, m_profile, lines, decoration,
                                       ReportPrinter::selectionOf(*target), error))
                m_messages.ShowError(error.toStdString());
        });
        dialog.exec();
    });
}
