#include "worksheet_form.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

#include <filesystem>
#include <memory>

#include "citation.h"
#include "correlation_matrix_form.h"
#include "desktop_texts.h"
#include "form_helpers.h"
#include "help_window.h"
#include "input_rules.h"
#include "numeric_key_filter.h"
#include "program_texts.h"
#include "results_viewer.h"
#include "summary_grid.h"
#include "text_lines.h"
#include "ui_fonts.h"
#include "user_messages.h"
#include "worksheet_texts.h"

namespace {

// The page that holds the controls at their design places.
constexpr int kClientWidth = 792;
constexpr int kClientHeight = 585;
// The worksheet's outer width in its design: the 792-pixel client area and
// a 4-pixel border on each side. The grid is centred by it.
constexpr int kOuterWidth = 800;
// The largest k the grid follows: 13 rows.
constexpr int kMaximumGridPredictors = 12;
constexpr const char* kGridLimitMessage = "Maximum size of grid is 12 rows.";
constexpr int kNotesMaxLength = 250;
constexpr int kNotesHeight = 25;
constexpr int kNotesOpenHeight = 70;
// The description gets a vertical scroll bar above this many characters.
constexpr int kDescriptionScrollLength = 550;

// The description after its citation sentence (it begins with two blanks).
constexpr const char* kDescriptionBody =
    "  The program builds a multiple regression equation from sample summary statistics (means, "
    "SDs, and correlation matrix). The equation is then applied to the data from the individual "
    "case.   The program: (a) calculates the case's predicted score; (b)tests whether there is a "
    "significant difference (one-tailed and two-tailed) between the case's predicted and "
    "obtained scores; (c) provides a point estimate of the percentage of the control population "
    "that would exhibit a larger discrepancy; and (d) provides accompanying 95% confidence "
    "limits on this percentage. To use the program first specify the number of predictor "
    "variables and the size of the sample used to provide the summary statistics. Thereafter "
    "enter the sample means and SDs and the individual's scores on the criterion variable and on "
    "the predictors. Then click on Continue to be taken to a form for entry of the correlation "
    "matrix (these correlations need to be entered in the same order as the means etc; e.g., the "
    "criterion variable is the first variable).  The summary statistics entered by the user are "
    "saved to file and read back in to the program for use with additional cases.  If you want "
    "to enter statistics to build a new equation then click on \"Clear Data\". The results can "
    "be viewed on screen, printed or saved to file.  ( Current version of program compiled on "
    "25/06/2013).";

// Captions of the input boxes' labels; only boxes 1 and 2 are shown.
const char* const kInputCaptions[8] = {
    kPredictorCountLabel,
    kSampleSizeLabel,
    "Control sample mean for task of interest:",
    "Control sample mean for task of interest:",
    "Control sample SD for task of interest:",
    " Case's score on task of interest:",
    " ",
    " ",
};

std::filesystem::path toPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// Takes every message and shows none.
class UnshownMessages : public UserMessages {
public:
    void ShowWarning(const std::string&) override {}
    void ShowError(const std::string&) override {}
    void ShowInformation(const std::string&) override {}
    bool AskConfirmation(const std::string&) override { return false; }
    void Beep() override {}
};

// The hourglass for the length of the computation; restored however the
// run ends.
class WaitCursor {
public:
    void set() {
        if (m_set) return;
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_set = true;
    }
    void restore() {
        if (!m_set) return;
        QGuiApplication::restoreOverrideCursor();
        m_set = false;
    }
    ~WaitCursor() { restore(); }

private:
    bool m_set = false;
};

}  // namespace

QString TfrmTemplate::descriptionText() {
    return QString::fromUtf8(kDescriptionCitation) + QString::fromUtf8(kDescriptionBody);
}

TfrmTemplate::TfrmTemplate(UserMessages& messages, const QString& dataFilePath, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      m_messages(messages),
      m_dataFilePath(dataFilePath),
      m_session(toPath(dataFilePath), messages),
      m_terminate([] { QCoreApplication::exit(0); }) {
    setObjectName(QStringLiteral("frmTemplate"));
    FormHelpers::drawFocusAlways(this);
    buildForm();
    // An error while the form is created (a malformed saved file) is
    // reported, and start-up goes on.
    guarded([this] { FormCreate(); });
    connect(qApp, &QApplication::focusChanged, this, &TfrmTemplate::onFocusChanged);
}

TfrmTemplate::~TfrmTemplate() {
    // QWidget's destructor moves the focus away from this form's controls,
    // after this object has stopped being a TfrmTemplate; the application's
    // focus signal must no longer reach onFocusChanged by then.
    disconnect(qApp, &QApplication::focusChanged, this, &TfrmTemplate::onFocusChanged);
}

bool TfrmTemplate::guarded(const std::function<void()>& command) {
    return FormHelpers::runGuarded(m_messages, command);
}

// ---- Building the form ------------------------------------------------------

void TfrmTemplate::buildMenus() {
    m_menuBar = new QMenuBar(this);
    DesktopHelp::addHelpMenu(m_menuBar, this);
    // Exit's shortcut, and F10 for the menu bar.
    auto* exit = new QAction(this);
    exit->setObjectName(QStringLiteral("actExit"));
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(exit, &QAction::triggered, this, [this] { ExitBtnClick(); });
    addAction(exit);
    auto* menus = new QAction(this);
    menus->setShortcut(QKeySequence(Qt::Key_F10));
    connect(menus, &QAction::triggered, this,
            [this] { m_menuBar->setActiveAction(m_menuBar->actions().value(0)); });
    addAction(menus);
}

void TfrmTemplate::buildForm() {
    using FormHelpers::makeLabel;
    using FormHelpers::makePanel;
    buildMenus();

    // The controls stand at their design places on a page of the design
    // size; the page scrolls when the window is smaller than it.
    m_page = new QWidget;
    m_page->setObjectName(QStringLiteral("page"));
    m_page->setFixedSize(kClientWidth, kClientHeight);
    m_scroller = new QScrollArea(this);
    m_scroller->setObjectName(QStringLiteral("pageScroller"));
    m_scroller->setFrameShape(QFrame::NoFrame);
    m_scroller->setFocusPolicy(Qt::NoFocus);
    m_scroller->setWidget(m_page);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(m_menuBar);
    layout->addWidget(m_scroller);
    const int menuHeight = m_menuBar->sizeHint().height();
    setMaximumSize(kClientWidth, kClientHeight + menuHeight);
    setMinimumSize(240, menuHeight + 120);
    resize(kClientWidth, kClientHeight + menuHeight);

    m_descripFld = new QPlainTextEdit(m_page);
    m_descripFld->setObjectName(QStringLiteral("DescripFld"));
    m_descripFld->setGeometry(12, 7, 768, 94);
    m_descripFld->setReadOnly(true);
    m_descripFld->setFocusPolicy(Qt::ClickFocus);  // not a tab stop
    m_descripFld->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(m_descripFld, &QPlainTextEdit::textChanged, this, [this] { DescripFldChange(); });

    makePanel(m_page, QRect(12, 106, 768, 33), false, QStringLiteral("NotesStrip"));
    m_lblComments = makeLabel(m_page, QString::fromUtf8(kNotesCaption), QRect(22, 110, 88, 25),
                              QStringLiteral("lblComments"));

    m_mainPanel = makePanel(m_page, QRect(12, 143, 768, 346), false, QStringLiteral("MainPanel"));
    buildMainPanel(m_mainPanel);

    // The notes box stands on the page above both panels, so that it can
    // grow over the main panel while it has the focus.
    m_memoComments = new QPlainTextEdit(m_page);
    m_memoComments->setObjectName(QStringLiteral("memoComments"));
    m_memoComments->setGeometry(112, 110, 666, kNotesHeight);
    m_memoComments->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memoComments->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_memoComments->setTabChangesFocus(true);
    m_memoComments->document()->setDocumentMargin(2);
    m_memoComments->installEventFilter(this);
    connect(m_memoComments, &QPlainTextEdit::textChanged, this, [this] { limitNotesLength(); });

    const QFont bold = UiFonts::defaultBold();
    m_cmdCompute = new QPushButton(m_page);
    m_cmdCompute->setObjectName(QStringLiteral("cmdCompute"));
    m_cmdCompute->setGeometry(28, 506, 165, 37);
    m_btnclearData = new QPushButton(QStringLiteral("Clear Data "), m_page);
    m_btnclearData->setObjectName(QStringLiteral("btnclearData"));
    m_btnclearData->setGeometry(220, 506, 161, 37);
    m_exitBtn = new QPushButton(QStringLiteral("Exit"), m_page);
    m_exitBtn->setObjectName(QStringLiteral("ExitBtn"));
    m_exitBtn->setGeometry(603, 506, 161, 37);
    m_exitBtn->setToolTip(QStringLiteral("End the program (Ctrl+Q)"));
    for (QPushButton* button : {m_cmdCompute, m_btnclearData, m_exitBtn}) {
        button->setFont(bold);
        // Enter presses the focused button.
        button->setAutoDefault(true);
    }
    connect(m_cmdCompute, &QPushButton::clicked, this, [this] { cmdComputeClick(); });
    connect(m_btnclearData, &QPushButton::clicked, this, [this] { btnclearDataClick(); });
    connect(m_exitBtn, &QPushButton::clicked, this, [this] { ExitBtnClick(); });

    // Tab order: notes, interval, k, N, grid, buttons.
    QWidget* previous = m_memoComments;
    const auto chain = [&previous](QWidget* next) {
        QWidget::setTabOrder(previous, next);
        previous = next;
    };
    for (QAbstractButton* radio : m_radioButtons->buttons()) chain(radio);
    for (QLineEdit* input : m_inputs) chain(input);
    chain(m_grid);
    chain(m_cmdCompute);
    chain(m_btnclearData);
    chain(m_exitBtn);
}

void TfrmTemplate::buildMainPanel(QWidget* panel) {
    using FormHelpers::makeLabel;

    m_radioGroup = new QGroupBox(QStringLiteral("95% credible limit required..."), panel);
    m_radioGroup->setObjectName(QStringLiteral("RadioGroup1"));
    m_radioGroup->setGeometry(8, 16, 225, 105);
    m_radioButtons = new QButtonGroup(m_radioGroup);
    auto* radioLayout = new QVBoxLayout(m_radioGroup);
    const char* const items[] = {"Two-sided", "One-sided  lower", "One-sided upper"};
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(QString::fromLatin1(items[i]), m_radioGroup);
        radio->setObjectName(QStringLiteral("RadioGroup1Item%1").arg(i));
        m_radioButtons->addButton(radio, i);
        radioLayout->addWidget(radio);
    }

    const QFont bold = UiFonts::defaultBold();
    for (int n = 1; n <= 8; ++n) {
        // Boxes 1 and 2 at their design places; the template's hidden boxes
        // 3 to 8 below them.
        const int top = n <= 2 ? 24 + (n - 1) * 40 : 104 + (n - 3) * 40;
        QLabel* label =
            makeLabel(panel, {}, QRect(312, top + 4, 370, 17), QStringLiteral("Label%1").arg(n));
        auto* input = new QLineEdit(panel);
        input->setObjectName(QStringLiteral("txtInput%1").arg(n));
        input->setGeometry(688, top, 56, 24);
        input->setFont(bold);
        input->installEventFilter(this);
        m_labels[static_cast<std::size_t>(n - 1)] = label;
        m_inputs[static_cast<std::size_t>(n - 1)] = input;
    }
    connect(inputBox(1), &QLineEdit::textChanged, this,
            [this] { guarded([this] { txtInput1Change(); }); });

    m_grid = new SummaryGrid(m_messages, panel);
    m_lblGridColumnsTitle =
        makeLabel(panel, {}, QRect(0, 0, 241, 25), QStringLiteral("lblGridColumnsTitle"));
    m_lblGridColumnsTitle->setAlignment(Qt::AlignCenter);
    m_lblItems = makeLabel(panel, {}, QRect(0, 0, 53, 33), QStringLiteral("lblItems"));
    for (int n = 1; n <= 6; ++n)
        m_lblCols[static_cast<std::size_t>(n - 1)] =
            makeLabel(panel, {}, QRect(0, 0, 53, 33), QStringLiteral("lblCol%1").arg(n));
    m_lblItems->setAlignment(Qt::AlignCenter);
    m_lblItems->setWordWrap(true);
    for (QLabel* heading : m_lblCols) {
        heading->setAlignment(Qt::AlignCenter);
        heading->setWordWrap(true);
    }
}

// ---- Start, showing, closing ------------------------------------------------

void TfrmTemplate::FormCreate() {
    m_memoComments->clear();
    m_cmdCompute->setText(QStringLiteral("Continue"));
    for (QLineEdit* input : m_inputs) input->clear();
    m_lblGridColumnsTitle->hide();
    for (QLabel* heading : m_lblCols) heading->hide();
    m_lblItems->hide();
    setWindowTitle(QString::fromUtf8(kProgramTitle));
    m_descripFld->setPlainText(descriptionText());
    for (int n = 1; n <= 8; ++n) inputLabel(n)->setText(QString::fromUtf8(kInputCaptions[n - 1]));
    m_radioButtons->button(0)->setChecked(true);
    m_configuration = WorksheetConfiguration{};
    m_grid->setGridRowCount(4);
    if (m_configuration.HasGrid) {
        m_grid->show();
        m_grid->move(m_grid->x(), 200);
    } else {
        m_grid->hide();
    }
    LoadPreviousData();
}

void TfrmTemplate::LoadPreviousData() {
    const SummaryFileLoad load = m_session.Load();
    {
        // The file's k sizes the grid below, as the file says; the k box's
        // change handler is not to resize it first.
        const QSignalBlocker blocker(inputBox(1));
        inputBox(1)->setText(QString::fromStdString(load.Entries.PredictorCountText));
    }
    inputBox(2)->setText(QString::fromStdString(load.Entries.SampleSizeText));
    if (m_configuration.HasGrid) {
        for (int r = 0; r < static_cast<int>(load.Entries.Grid.size()); ++r)
            for (int c = 1; c <= 4; ++c)
                m_grid->setCell(
                    c, r,
                    QString::fromStdString(load.Entries.Grid[static_cast<std::size_t>(r)].Cell(c)));
        m_grid->setGridRowCount(load.GridRowCount);
        SizeGrid();
    }
    for (int n = 1; n <= 8; ++n) {
        const bool live = n <= m_configuration.LiveInputCount;
        inputBox(n)->setVisible(live);
        inputLabel(n)->setVisible(live);
    }
}

WorksheetEntries TfrmTemplate::currentEntries() const {
    m_grid->commitEditor();
    WorksheetEntries entries;
    entries.PredictorCountText = inputBox(1)->text().toStdString();
    entries.SampleSizeText = inputBox(2)->text().toStdString();
    for (int r = 0; r < m_grid->storedRowCount(); ++r) {
        GridRow row;
        for (int c = 1; c <= 4; ++c) row.Cell(c) = m_grid->cell(c, r).toStdString();
        entries.Grid.push_back(row);
    }
    entries.Matrix = m_session.StoredMatrix();
    return entries;
}

void TfrmTemplate::DescripFldChange() {
    m_descripFld->setVerticalScrollBarPolicy(
        m_descripFld->toPlainText().size() > kDescriptionScrollLength ? Qt::ScrollBarAlwaysOn
                                                                      : Qt::ScrollBarAlwaysOff);
}

void TfrmTemplate::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) return;  // restored by the window system, not shown by the program
    if (!m_placed) {
        // Centred, and no larger than the screen leaves room for.
        m_placed = true;
        FormHelpers::fitOnScreen(this, maximumSize());
    }
    // Once the window system has framed the form, its frame is known.
    QTimer::singleShot(0, this, [this] { FormHelpers::keepOnScreen(this); });
    guarded([this] {
        FormShow();
        FormActivate();
    });
}

void TfrmTemplate::FormShow() {
    if (inputBox(1)->text().isEmpty()) {
        inputBox(1)->setFocus();
        return;
    }
    raise();
    activateWindow();
    const int s = m_configuration.SavedInputCount;
    if (s >= 1 && s <= 7) {
        if (!inputBox(s + 1)->isHidden())
            inputBox(s + 1)->setFocus();
        else
            inputBox(s)->setFocus();
    }
}

void TfrmTemplate::FormActivate() {
    if (m_grid->isHidden()) return;
    if (m_configuration.GridColumnCount > 0)
        m_grid->setCurrentGridCell(2, 0);
    else if (gridRowCount() > 0)
        m_grid->setCurrentGridCell(1, 1);
}

bool TfrmTemplate::confirmExit() {
    const std::string question =
        m_viewer != nullptr ? m_viewer->exitQuestion() : std::string(kExitQuestion);
    return m_messages.AskConfirmation(question);
}

void TfrmTemplate::closeEvent(QCloseEvent* event) {
    // Closing the worksheet is Exit, with its question.
    bool yes = false;
    guarded([&] { yes = confirmExit(); });
    if (!yes) {
        event->ignore();
        return;
    }
    event->accept();
    m_terminate();
}

void TfrmTemplate::ExitBtnClick() {
    guarded([this] {
        if (confirmExit()) m_terminate();
    });
}

void TfrmTemplate::btnclearDataClick() {
    guarded([this] {
        // The entries and the saved file are the user's work: asked first.
        if (!m_messages.AskConfirmation(kClearDataQuestion)) return;
        for (QLineEdit* input : m_inputs) input->clear();
        m_memoComments->clear();
        m_session.Clear();
        m_grid->commitEditor();
        for (int r = 0; r < gridRowCount(); ++r)
            for (int c = 1; c <= 4; ++c) m_grid->setCell(c, r, {});
        for (int r = 0; r < 4; ++r)
            m_grid->setCell(1, r, QString::fromStdString(DefaultVariableName(r)));
        inputBox(1)->setFocus();
    });
}

// ---- The notes ----------------------------------------------------------------

void TfrmTemplate::memoCommentsEnter() {
    if (m_memoComments->document()->blockCount() > 1) {
        m_memoComments->resize(m_memoComments->width(), kNotesOpenHeight);
        m_memoComments->raise();
    }
}

void TfrmTemplate::memoCommentsKeyUp(int key) {
    if (m_memoComments->document()->blockCount() > 1 || key == Qt::Key_Return ||
        key == Qt::Key_Enter) {
        m_memoComments->resize(m_memoComments->width(), kNotesOpenHeight);
        m_memoComments->raise();
    }
}

void TfrmTemplate::memoCommentsExit() {
    m_memoComments->resize(m_memoComments->width(), kNotesHeight);
}

void TfrmTemplate::limitNotesLength() {
    const QString notes = m_memoComments->toPlainText();
    if (notes.size() <= kNotesMaxLength) return;
    // Like a maximum length on the box: what goes beyond is not taken.
    QTextCursor cursor = m_memoComments->textCursor();
    const int position = std::min(cursor.position(), kNotesMaxLength);
    m_memoComments->setPlainText(notes.left(kNotesMaxLength));
    cursor = m_memoComments->textCursor();
    cursor.setPosition(position);
    m_memoComments->setTextCursor(cursor);
}

// ---- The grid and the k box -------------------------------------------------

int TfrmTemplate::gridRowCount() const {
    return m_grid->gridRowCount();
}

void TfrmTemplate::SizeGrid() {
    // Each column as wide as the grid's font needs (at least 75 pixels),
    // each row as high (at least 20); the grid one pixel wider than its
    // columns and grid lines, and 3 for the frame.
    const int C = m_configuration.GridColumnCount;
    const int R = gridRowCount();
    const int H = m_grid->verticalHeader()->defaultSectionSize();
    int width = 3;
    for (int c = 0; c < C; ++c) width += m_grid->fittedColumnWidth(c) + 1;
    int height = (H + 1) * R + 4;
    if (R >= 6) height = H * 6 + 10;  // at most six rows show; the rest scroll
    if (R > 6)  // room for the vertical scroll bar, 17 pixels or what the style draws
        width += std::max(17, m_grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2);
    const int left = std::max(0, (kOuterWidth - width) / 2);
    m_grid->setGeometry(left, m_grid->y(), width, height);

    // Headings over their columns, as wide as they, wrapped onto as many
    // lines as they need, standing on the grid's top edge.
    const int frame = m_grid->frameWidth();
    int headingHeight = 33;
    for (int n = 0; n < C && n <= 6; ++n) {
        QLabel* heading = n == 0 ? m_lblItems : m_lblCols[static_cast<std::size_t>(n - 1)];
        headingHeight =
            std::max(headingHeight, heading->heightForWidth(m_grid->fittedColumnWidth(n)));
    }
    const int headingTop = m_grid->y() - headingHeight;
    m_lblGridColumnsTitle->show();
    m_lblGridColumnsTitle->setGeometry(left, headingTop - m_lblGridColumnsTitle->height(), width,
                                       m_lblGridColumnsTitle->height());
    m_lblGridColumnsTitle->setText({});
    m_lblItems->setGeometry(left + frame + m_grid->columnViewportPosition(0), headingTop,
                            m_grid->fittedColumnWidth(0), headingHeight);
    m_lblItems->show();
    for (int n = 1; n <= 6; ++n) {
        QLabel* heading = m_lblCols[static_cast<std::size_t>(n - 1)];
        if (n < SummaryGrid::kColumnCount)
            heading->setGeometry(left + frame + m_grid->columnViewportPosition(n), headingTop,
                                 m_grid->fittedColumnWidth(n), headingHeight);
        heading->setVisible(C >= n + 1);
    }

    for (int r = 0; r < R; ++r) m_grid->setCell(0, r, QString::number(r + 1));

    m_lblItems->setText(QString::fromUtf8(kVarNoLabel));
    m_lblCols[0]->setText(QString::fromUtf8(kVariableNameLabel));
    m_lblCols[1]->setText(QString::fromUtf8(kMeanLabel));
    m_lblCols[2]->setText(QString::fromUtf8(kSDLabel));
    m_lblCols[3]->setText(QString::fromUtf8(kCaseScoreLabel));
}

void TfrmTemplate::txtInput1Change() {
    QLineEdit* box = inputBox(1);
    const std::string text = box->text().toStdString();
    if (ParseNumber(text, m_messages) == 0) {
        // The invalid-entry message says the entry will be highlighted.
        if (InputError) box->selectAll();
        return;  // also an empty box: the grid stays
    }
    const auto k = ConvertWholeNumber(text);
    if (!k) {
        m_messages.ShowError("'" + text + "' is not a valid whole number.");
        return;
    }
    if (*k > kMaximumGridPredictors) {
        // Reached without a key release only by pasting with the mouse;
        // the grid never grows beyond 13 rows.
        m_messages.ShowWarning(kGridLimitMessage);
        box->setText(QString::number(kMaximumGridPredictors));
        box->selectAll();
        return;
    }
    if (*k < 0) return;  // no sensible row count; the analysis refuses such a k
    m_grid->setGridRowCount(*k + 1);
    SizeGrid();
}

void TfrmTemplate::txtInput1KeyUp() {
    QLineEdit* box = inputBox(1);
    // The change handler has already reported an unreadable text.
    UnshownMessages unshown;
    if (ParseNumber(box->text().toStdString(), unshown) > kMaximumGridPredictors) {
        m_messages.ShowWarning(kGridLimitMessage);
        box->setText(QString::number(kMaximumGridPredictors));
        box->selectAll();
    }
}

void TfrmTemplate::txtInput1Exit() {
    if (!m_grid->isHidden()) m_grid->setCurrentGridCell(1, 0);
}

void TfrmTemplate::grdDataExit() {
    m_grid->setCurrentGridCell(1, 0);
}

void TfrmTemplate::onFocusChanged(QWidget* old, QWidget* now) {
    // Moving to another window (a message box, another form) is not
    // leaving a control; only moves within the worksheet are.
    if (now == nullptr || now->window() != this) return;
    // A control that takes the focus is scrolled into view.
    if (m_page->isAncestorOf(now)) m_scroller->ensureWidgetVisible(now, 8, 8);
    const auto inGrid = [this](QWidget* widget) {
        return widget != nullptr && (widget == m_grid || m_grid->isAncestorOf(widget));
    };
    guarded([&] {
        if (old == inputBox(1) && now != old) txtInput1Exit();
        if (inGrid(old) && !inGrid(now)) grdDataExit();
        if (old == m_memoComments && now != old) memoCommentsExit();
        if (now == m_memoComments && old != now) memoCommentsEnter();
    });
}

bool TfrmTemplate::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool keyPress = type == QEvent::KeyPress;
    const bool keyRelease = type == QEvent::KeyRelease;
    bool handled = false;
    if (watched == m_memoComments) {
        if (keyRelease) guarded([&] { memoCommentsKeyUp(static_cast<QKeyEvent*>(event)->key()); });
    } else if (watched == inputBox(1)) {
        if (keyRelease) guarded([this] { txtInput1KeyUp(); });
    } else {
        // The numeric boxes: typed keys through the key filter, pasted and
        // dropped text through the same rules, and the six-character cut.
        for (int n = 2; n <= 8; ++n) {
            QLineEdit* input = inputBox(n);
            if (watched != input) continue;
            guarded([&] {
                if (keyPress) {
                    handled = NumericKeys::filterKeyPress(static_cast<QKeyEvent*>(event), input,
                                                          m_messages);
                } else if (keyRelease) {
                    if (input->text().size() > NumericKeys::kMaximumLength) {
                        input->setText(QString::fromStdString(
                            LimitToSixCharacters(input->text().toStdString(), m_messages)));
                        input->selectAll();
                    }
                } else {
                    handled = NumericKeys::filterOtherEvent(event, input, m_messages);
                }
            });
        }
    }
    return handled || QWidget::eventFilter(watched, event);
}

// ---- The compute command ----------------------------------------------------

FieldLabels TfrmTemplate::fieldLabels() const {
    FieldLabels labels;
    labels.PredictorCount = inputLabel(1)->text().toStdString();
    labels.SampleSize = inputLabel(2)->text().toStdString();
    labels.VarNo = m_lblItems->text().toStdString();
    labels.SD = m_lblCols[2]->text().toStdString();
    return labels;
}

void TfrmTemplate::pointAt(const EntryLocation& entry, bool focus) {
    switch (entry.Field) {
        case EntryField::PredictorCountBox:
        case EntryField::SampleSizeBox: {
            QLineEdit* box = inputBox(entry.Field == EntryField::SampleSizeBox ? 2 : 1);
            box->setFocus();
            box->selectAll();
            break;
        }
        case EntryField::GridCell:
            if (focus)
                m_grid->focusGridCell(entry.Column, entry.Row);
            else
                m_grid->setCurrentGridCell(entry.Column, entry.Row);
            m_scroller->ensureWidgetVisible(m_grid, 8, 8);
            break;
        case EntryField::None:
        case EntryField::MatrixCell:
            break;
    }
}

void TfrmTemplate::cmdComputeClick() {
    WaitCursor cursor;
    try {
        // The entries are checked first: k, N, k against N, then the grid
        // column by column. The faulty entry is highlighted while its
        // message is up, and has the focus afterwards; the run ends there.
        const WorksheetEntries entries = currentEntries();
        const FieldLabels labels = fieldLabels();
        pointAt(WorksheetSession::LocateFault(entries, labels), false);
        if (!m_session.CheckEntries(entries, labels)) {
            pointAt(m_session.Fault(), true);
            return;
        }
        const int variables = m_session.PredictorCount() + 1;

        // The correlation matrix form opens on the stored matrix (read from
        // the file or accepted earlier), otherwise on the identity, headed
        // by the variables' names.
        auto buffer = std::make_unique<CorrelationMatrixBuffer>();
        const DoubleMatrix shown = m_session.MatrixToShow();
        QStringList names;
        for (int i = 1; i <= variables; ++i) {
            for (int j = 1; j <= variables; ++j) (*buffer)(i, j) = shown(i, j);
            names << m_grid->cell(1, i - 1);
        }
        hide();
        EditCorrelationMatrix(*buffer, MatrixDimensions{variables, variables},
                              QStringLiteral("Enter Correlation Matrix"), this, true, m_messages,
                              names);
        if (MatrixReturnRequested) {
            MatrixReturnRequested = false;
            buffer.reset();
            show();
            return;
        }
        DoubleMatrix accepted = m_session.StoredMatrix();
        for (int i = 1; i <= variables; ++i)
            for (int j = 1; j <= variables; ++j) accepted(i, j) = (*buffer)(i, j);
        buffer.reset();
        m_session.AcceptMatrix(accepted);

        // The accepted matrix and the entries are saved for the next case;
        // a file that cannot be written ends the run with the worksheet on
        // screen.
        if (!m_session.Save(entries)) {
            show();
            return;
        }

        // The hourglass while the analysis runs, and the worksheet repainted
        // once so that it does not stay blank meanwhile.
        cursor.set();
        show();
        QCoreApplication::processEvents();

        const WorksheetSession::Analysis analysis =
            m_session.Analyse(static_cast<IntervalKind>(m_radioButtons->checkedId()),
                              SplitTextLines(m_memoComments->toPlainText().toStdString()));

        // A matrix that is not positive definite: the message, then the
        // default cursor and the focus on the k box.
        if (analysis.Outcome.NotPositiveDefinite) {
            m_messages.ShowError(kNotPositiveDefiniteMessage);
            cursor.restore();
            inputBox(1)->setFocus();
            return;
        }

        // The report goes into the viewer, which replaces the worksheet on
        // screen. The report is written first, so that a report that cannot
        // be written leaves the viewer as it was.
        m_viewer->appendReport(kProgramTitle, m_lblComments->text().toStdString(),
                               analysis.Statistics, analysis.Outcome);
        cursor.restore();
        m_viewer->setWindowTitle(QStringLiteral("Results viewer: ") +
                                 QString::fromUtf8(kProgramTitle));
        m_viewer->show();
        hide();
    } catch (const std::exception& error) {
        // An analysis that raised an error: the default cursor, the
        // worksheet on screen with the focus on the k box, and the error's
        // text in an error box.
        cursor.restore();
        show();
        inputBox(1)->setFocus();
        m_messages.ShowError(error.what());
        inputBox(1)->setFocus();
    }
}
