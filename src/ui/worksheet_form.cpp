#include "worksheet_form.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QVBoxLayout>

#include <filesystem>

#include "citation.h"
#include "form_helpers.h"
#include "input_rules.h"
#include "numeric_key_filter.h"
#include "program_texts.h"
#include "summary_file.h"
#include "summary_grid.h"
#include "ui_fonts.h"
#include "user_messages.h"
#include "worksheet_texts.h"

namespace {

constexpr int kClientWidth = 792;
constexpr int kClientHeight = 585;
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
      m_terminate([] { QCoreApplication::exit(0); }) {
    setObjectName(QStringLiteral("frmTemplate"));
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

void TfrmTemplate::buildForm() {
    using FormHelpers::makeLabel;
    using FormHelpers::makePanel;
    setFixedSize(kClientWidth, kClientHeight);

    m_descripFld = new QPlainTextEdit(this);
    m_descripFld->setObjectName(QStringLiteral("DescripFld"));
    m_descripFld->setGeometry(12, 7, 768, 94);
    m_descripFld->setReadOnly(true);
    m_descripFld->setFocusPolicy(Qt::ClickFocus);  // not a tab stop
    m_descripFld->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(m_descripFld, &QPlainTextEdit::textChanged, this, [this] { DescripFldChange(); });

    makePanel(this, QRect(12, 106, 768, 33), false, QStringLiteral("NotesStrip"));
    m_lblComments = makeLabel(this, QString::fromUtf8(kNotesCaption), QRect(22, 110, 88, 25),
                              QStringLiteral("lblComments"));

    m_mainPanel = makePanel(this, QRect(12, 143, 768, 346), false, QStringLiteral("MainPanel"));
    buildMainPanel(m_mainPanel);

    // The notes box stands on the form above both panels, so that it can
    // grow over the main panel while it has the focus.
    m_memoComments = new QPlainTextEdit(this);
    m_memoComments->setObjectName(QStringLiteral("memoComments"));
    m_memoComments->setGeometry(112, 110, 666, kNotesHeight);
    m_memoComments->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memoComments->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_memoComments->setTabChangesFocus(true);
    m_memoComments->document()->setDocumentMargin(2);
    m_memoComments->installEventFilter(this);
    connect(m_memoComments, &QPlainTextEdit::textChanged, this, [this] { limitNotesLength(); });

    const QFont bold = UiFonts::defaultBold();
    m_cmdCompute = new QPushButton(this);
    m_cmdCompute->setObjectName(QStringLiteral("cmdCompute"));
    m_cmdCompute->setGeometry(28, 506, 165, 37);
    m_btnclearData = new QPushButton(QStringLiteral("Clear Data "), this);
    m_btnclearData->setObjectName(QStringLiteral("btnclearData"));
    m_btnclearData->setGeometry(220, 506, 161, 37);
    m_exitBtn = new QPushButton(QStringLiteral("Exit"), this);
    m_exitBtn->setObjectName(QStringLiteral("ExitBtn"));
    m_exitBtn->setGeometry(603, 506, 161, 37);
    for (QPushButton* button : {m_cmdCompute, m_btnclearData, m_exitBtn}) button->setFont(bold);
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

void TfrmTemplate::FormCreate() {
    m_matrixEntered = false;
    m_memoComments->clear();
    m_cmdCompute->setText(QStringLiteral("Continue"));
    m_storedMatrix = DoubleMatrix::Identity();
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

void TfrmTemplate::DescripFldChange() {
    m_descripFld->setVerticalScrollBarPolicy(
        m_descripFld->toPlainText().size() > kDescriptionScrollLength ? Qt::ScrollBarAlwaysOn
                                                                      : Qt::ScrollBarAlwaysOff);
}

void TfrmTemplate::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) return;  // restored by the window system, not shown by the program
    FormHelpers::centreOnScreen(this);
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

void TfrmTemplate::closeEvent(QCloseEvent* event) {
    // Closing the worksheet through its title bar ends the program at once.
    event->accept();
    m_terminate();
}

void TfrmTemplate::ExitBtnClick() {
    guarded([this] {
        if (m_messages.AskConfirmation("Exit from program?")) m_terminate();
    });
}

void TfrmTemplate::btnclearDataClick() {
    guarded([this] {
        for (QLineEdit* input : m_inputs) input->clear();
        m_memoComments->clear();
        if (!RemoveSummaryFile(
                std::filesystem::path(QFile::encodeName(m_dataFilePath).toStdString())))
            m_messages.ShowError("The saved summary statistics could not be deleted:\r" +
                                 m_dataFilePath.toStdString());
        m_storedMatrix = DoubleMatrix::Identity();
        m_grid->commitEditor();
        for (int r = 0; r < gridRowCount(); ++r)
            for (int c = 1; c <= 4; ++c) m_grid->setCell(c, r, {});
        for (int r = 0; r < 4; ++r)
            m_grid->setCell(1, r, QString::fromStdString(DefaultVariableName(r)));
        inputBox(1)->setFocus();
    });
}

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

void TfrmTemplate::onFocusChanged(QWidget* old, QWidget* now) {
    // Moving to another window (a message box, another form) is not
    // leaving a control; only moves within the worksheet are.
    if (now == nullptr || now->window() != this) return;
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
    const bool keyPress = event->type() == QEvent::KeyPress;
    const bool keyRelease = event->type() == QEvent::KeyRelease;
    if (!keyPress && !keyRelease) return QWidget::eventFilter(watched, event);
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    bool handled = false;
    if (watched == m_memoComments) {
        if (keyRelease) guarded([&] { memoCommentsKeyUp(keyEvent->key()); });
    } else if (watched == inputBox(1)) {
        if (keyRelease) guarded([this] { txtInput1KeyUp(); });
    } else {
        for (int n = 2; n <= 8; ++n) {
            QLineEdit* input = inputBox(n);
            if (watched != input) continue;
            guarded([&] {
                if (keyPress) {
                    handled = NumericKeys::filterKeyPress(keyEvent, input, m_messages);
                } else if (input->text().size() > 6) {
                    input->setText(QString::fromStdString(
                        LimitToSixCharacters(input->text().toStdString(), m_messages)));
                    input->selectAll();
                }
            });
        }
    }
    return handled;
}
