/*
 * Shows the program's help text and About box, and hooks both to a Help menu on a form. The menu's
 * actions call showHelp or showAbout with their form as parent. At most one help window is
 * tracked, through a static guarded pointer that empties itself when the window is deleted.
 * showHelp therefore either brings the tracked window forward or builds a new one, replacing it
 * first when a modal form would block it. The About box is built afresh for each call and blocks
 * until it is closed.
 */
#include "help_window.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWidget>

#include "citation.h"
#include "form_helpers.h"
#include "program_texts.h"
#include "version.h"
#include "window_placement.h"

namespace DesktopHelp {

namespace {

// Rich text for the help browser, held in a raw string: a closing parenthesis directly followed by
// a double quote would end it early. Characters with a meaning in HTML are written as entities, as
// in the menu paths. The limits it quotes, such as k from 1 to 5 or N of at least 3 and at least k
// + 2, are plain prose tied to no constant, so a change to a form's rules needs a matching change
// here.
constexpr const char* kHelpHtml = R"(
<h2>Vornex</h2>
<p>Vornex builds a multiple regression equation from the summary statistics of a
control sample (its size, the means and SDs of the criterion and of the
predictors, and their correlations) and uses it to judge one case: how far the
case's score on the criterion lies from the score the equation predicts for it.</p>

<h3>The worksheet</h3>
<ul>
<li><b>User's Notes</b>: any text; it is copied into the report.</li>
<li><b>95% credible limit required</b>: <i>Two-sided</i>, <i>One-sided lower</i>
or <i>One-sided upper</i> (see below).</li>
<li><b>Number of predictor (i.e., X) variables</b>: k, from 1 to 5. The grid
below follows it with k + 1 rows.</li>
<li><b>Sample size (N)</b>: the number of people in the control sample, a whole
number of at least 3 and at least k + 2.</li>
<li>The grid, one row per variable: row 1 (<b>Var No.</b> 1) is the criterion,
the task of interest; rows 2 to k + 1 are the predictors. <b>Variable Name</b>
names the variable in the report (up to 12 characters fit its columns);
<b>Mean</b> and <b>SD</b> are the control sample's (an SD must be above 0);
<b>Case's Score</b> is the case's score on that variable. A number typed takes at
most six characters; a comma is taken as a decimal point. A longer number read
from a file keeps every digit.</li>
<li><b>Continue</b> checks the entries, then opens the form for the correlation
matrix. <b>Clear Data</b> empties the entries and deletes the saved statistics
(after a question). <b>Exit</b> ends the program.</li>
</ul>
<p>The statistics are saved after each accepted correlation matrix and read back
at the next start, so that further cases can be judged against the same
equation.</p>

<h3>The correlation matrix</h3>
<p>Type the lower triangle of the correlation matrix, in the order of the grid
(variable 1, the criterion, first). Each value must lie strictly between -1 and
+1. A cell left at 0.000 is asked about once. A correlation with more than
three decimals (from a file or a paste) is shown and used with every digit it
has. A block of numbers copied from a table or a spreadsheet can be pasted into
any cell. <b>Continue</b> accepts the
matrix and runs the analysis; <b>Return to Worksheet</b> leaves without it.</p>

<h3>A published equation</h3>
<p>Choose <b>Worksheet &gt; Published Equation</b> to judge a case against a
regression equation published elsewhere instead (<b>Worksheet &gt; Summary
Statistics</b> goes back; both pages keep their entries). Enter k and the N of
the sample the equation was built on, the <b>Intercept</b>, and either the
<b>Standard error of estimate</b> or <b>R Squared</b>; with R Squared also the
criterion's SD in the first row of the grid (Tab passes over that cell until R
Squared is entered). Each predictor's row holds its coefficient in the column
<b>b (unstd.)</b>: the <i>unstandardized</i> regression coefficient b, the
change in the criterion, in its own units, for one unit of the predictor. A
standardized coefficient (beta) from a paper gives a wrong prediction here:
convert it first (b = beta &times; SD of the criterion / SD of the predictor).
Then the sample's mean and SD, and the case's score; the criterion's row holds
the case's score. Numbers are taken in full, as published: digits, one decimal
point and a leading minus, up to 15 significant digits. With two or more
predictors,
<b>Continue</b> asks for the correlations between the predictors (predictor 1
is variable 1). The report goes to the same results viewer. The equation is
saved to its own file, Vornex-equation.txt beside the saved summary statistics,
after each run that passes its checks, and read back at the next start; the
command line's <tt>report</tt> and <tt>cases</tt> commands read that file too.
<b>Clear Data</b> on this page deletes it. <b>File &gt; Open</b> recognises an
equation file by its first line and shows it on this page; <b>File &gt; Save
As</b> and <b>New</b> work on the page that shows.</p>

<h3>One- and two-sided limits</h3>
<p>The report gives 95% limits on the percentage of the control population that
would show a discrepancy more extreme than the case's, and on the effect size
Z-OP. <i>Two-sided</i> gives a lower and an upper limit, each leaving 2.5%
outside. Choose <i>One-sided lower</i> or <i>One-sided upper</i> only when you
decided beforehand that just one direction matters: the report then gives that
one limit, which leaves 5% on its side.</p>

<h3>Reading the report</h3>
<ul>
<li><b>INPUTS</b> repeat what was entered: k, N, the kind of limits, the means,
SDs and case's scores, and the correlation matrix.</li>
<li><b>Regression equation</b>: the intercept (alpha) and a coefficient (beta)
for each predictor, with each predictor's squared semi-partial correlation;
then the standard error of estimate, multiple R, R squared, the adjusted R
squared and the F test of the whole regression with its p value.</li>
<li><b>The individual case</b>: the case's obtained and predicted scores and
their discrepancy (obtained minus predicted); the effect size Z-OP (the
discrepancy divided by the criterion's SD times the square root of 1 - R
squared) with its 95% limits;
the standard error for an additional case; the t test of the discrepancy with
its one- and two-tailed probabilities; the estimated percentage of the control
population whose discrepancy would be more extreme than the case's, with its 95%
limits.</li>
</ul>
<p>In the results viewer, <b>Save Output</b> (Ctrl+S) writes the reports to a
text file, <b>Printer options</b> prints them (Ctrl+P) or saves them as PDF, and
<b>Clear Results</b> starts afresh. Reports that were not saved are asked about
before they are cleared or the program ends.</p>

<h3>Keys</h3>
<p>Tab and Shift+Tab move between the controls and through the grid; Enter
presses the focused button; Alt with the underlined letter opens a menu, as does
F10; F1 shows this help; Ctrl+Q ends the program.</p>
)";

// Holds the one help window for the whole program. It returns a reference so that showHelp can
// both read and replace the pointer, which turns null by itself once the window is destroyed.
QPointer<QWidget>& openHelp() {
    static QPointer<QWidget> window;
    return window;
}

}  // namespace

QString helpText() {
    return QString::fromUtf8(kHelpHtml);
}

// Joins the version, the title and the citation with blank lines between the first parts. The
// result is plain text with real newlines, which showAbout relies on when it sets the text format.
QString aboutText() {
    QString text = QStringLiteral("Vornex version %1\n\n").arg(QString::fromUtf8(kVornexVersion));
    text += QString::fromUtf8(kProgramTitle) + QStringLiteral("\n\n");
    text += QStringLiteral(
        "This program implements statistical methods developed in the "
        "following paper:\n");
    // Indentation and trailing spaces are trimmed from each citation line, and one newline is put
    // after it.
    for (const char* line : kCitationLines)
        text += QString::fromUtf8(line).trimmed() + QLatin1Char('\n');
    return text;
}

// Reuses the open help window where it can still take input, otherwise builds one. The parent
// argument only picks the screen of a new window; the widget parent is the active modal form, or
// none.
void showHelp(QWidget* parent) {
    QPointer<QWidget>& window = openHelp();
    // While a modal form is up, only its own windows take input: the help
    // is opened anew as one of them.
    QWidget* modal = QApplication::activeModalWidget();
    // With no modal form up, an open help window is kept whoever its parent is. With one up, it is
    // kept only if it is already that form's child; a help window opened earlier from the
    // worksheet is closed here.
    if (QWidget* open = window.data();
        open != nullptr && modal != nullptr && open->parentWidget() != modal) {
        open->close();
        // A window with WA_DeleteOnClose is deleted later, from the event loop, so the pointer
        // would still be set at the next test; clearing it by hand makes that test build the new
        // window.
        window = nullptr;
    }
    if (window == nullptr) {
        // A window of its own, so that it can stay open beside the forms.
        window = new QWidget(modal, Qt::Window);
        window->setObjectName(QStringLiteral("HelpWindow"));
        // Closing destroys the window rather than hiding it, which empties the shared pointer, so
        // the next call builds a new one.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowTitle(QStringLiteral("Vornex Help"));
        auto* layout = new QVBoxLayout(window);
        auto* browser = new QTextBrowser(window);
        browser->setObjectName(QStringLiteral("helpText"));
        // A click on a link must not make the browser load another page in place of the help text.
        browser->setOpenLinks(false);
        browser->setHtml(helpText());
        layout->addWidget(browser);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, window);
        // The Close button has the reject role, so its click arrives as rejected, not accepted.
        QObject::connect(buttons, &QDialogButtonBox::rejected, window, &QWidget::close);
        layout->addWidget(buttons);
        // A plain QWidget, unlike a QDialog, does not close on Escape; this action adds the key.
        // It has no text and is in no menu, and works only because it is added to the window
        // below.
        auto* close = new QAction(window);
        close->setShortcut(QKeySequence(Qt::Key_Escape));
        QObject::connect(close, &QAction::triggered, window, &QWidget::close);
        window->addAction(close);
        // Called before the window is shown, so the filter it installs sees the first showing too.
        FormHelpers::drawFocusAlways(window);
        window->setMinimumSize(320, 240);
        window->resize(620, 640);
        // Must come before show(): the placement is worked out at the first Show event. The 620 by
        // 640 is the preferred size, cut down where the screen's available area has less room, but
        // not below the 320 by 240 minimum.
        WindowPlacement::manage(window, [] { return QSize(620, 640); });
        // Set before showing as well, because the placement reads the window's screen to centre it
        // there.
        if (parent != nullptr && parent->screen() != nullptr) window->setScreen(parent->screen());
    }
    // These run for new and reused windows alike: a help window hidden behind the forms comes to
    // the front and is given the focus.
    window->show();
    window->raise();
    window->activateWindow();
}

// The box lives on the stack, and exec() returns only when it is dismissed.
void showAbout(QWidget* parent) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("About Vornex"), aboutText(),
                    QMessageBox::Ok, parent);
    // Stops Qt from guessing the format: the newlines stay line breaks, and characters such as <
    // or & appear as written.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// The menu bar owns the menu, and the menu its actions. The form is the context of both
// connections, so they end when it is destroyed and the lambdas never run with a dangling form
// pointer.
void addHelpMenu(QMenuBar* menuBar, QWidget* form) {
    QMenu* menu = menuBar->addMenu(QStringLiteral("&Help"));
    menu->setObjectName(QStringLiteral("mnuHelpMenu"));
    QAction* help = menu->addAction(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    // A shortcut works in its action's own window by default, so a form has F1 by having this menu
    // in its own menu bar.
    help->setShortcut(QKeySequence(Qt::Key_F1));
    QAction* about = menu->addAction(QStringLiteral("&About Vornex"));
    about->setObjectName(QStringLiteral("mnuAbout"));
    QObject::connect(help, &QAction::triggered, form, [form] { showHelp(form); });
    QObject::connect(about, &QAction::triggered, form, [form] { showAbout(form); });
}

}  // namespace DesktopHelp
