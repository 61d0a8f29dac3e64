// The profile window on the viewer's analyses: opened by the Profile
// command on the analyses since the last Clear Results (a mix of summary
// statistics and a published equation), its table holding each
// analysis's numbers as the core's profile prints them, the viewer's text
// left as it was, the side of impairment changed per test, the tests'
// correlation matrix pasted (a bad one refused with a message), the text,
// CSV and PDF files it saves, and where the painter draws its marks.

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <sys/stat.h>

#include "figure_test_support.h"
#include "pdf_test_page.h"
#include "profile_figure_painter.h"
#include "profile_printer.h"
#include "profile_report.h"
#include "profile_table.h"
#include "profile_window.h"
#include "published_equation.h"
#include "recording_device.h"
#include "report_printer.h"
#include "ui_fonts.h"
#include "ui_test_support.h"

namespace {

using Kind = RecordingMessages::Kind;

// A published equation with one predictor; the case's criterion score
// is given.
PublishedEquation Equation(long double criterion) {
    PublishedEquation e;
    e.PredictorCount = 1;
    e.SampleSize = 120;
    e.VariableNames = {"Fluency      ", "Age          "};
    e.Intercept = 30;
    e.Coefficients(1) = -0.2L;
    e.StandardErrorOfEstimate = 5;
    e.PredictorMeans(1) = 60;
    e.PredictorSDs(1) = 12;
    e.PredictorCorrelations(1, 1) = 1;
    e.CaseScores(1) = criterion;
    e.CaseScores(2) = 70;
    return e;
}

class ProfileWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        viewer = std::make_unique<TfrmTemplateResults>(messages);
        viewer->setTerminateAction([] {});
        QObject::connect(viewer.get(), &TfrmTemplateResults::profileOpened,
                         [this](QWidget* w) { window = qobject_cast<ProfileWindow*>(w); });
        for (long double score : {20.0L, 55.0L}) {
            const SummaryStatistics s = WorkedStats(score);
            outcomes.push_back(RunWorked(s));
            viewer->appendReport("Vornex", "User's Notes:", s, outcomes.back());
        }
        RecordingMessages quiet;
        equation = Equation(9);
        equationOutcome = RunEquationAnalysis(equation, quiet);
        viewer->appendEquationReport("Vornex", "User's Notes:", equation, equationOutcome);
    }
    void TearDown() override {
        delete window.data();
        viewer.reset();
        Settle();
    }
    void OpenProfile() {
        auto* action = viewer->findChild<QAction*>(QStringLiteral("mnuProfile"));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
        action->trigger();
        ASSERT_FALSE(window.isNull());
        Settle();
    }
    QString Path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

    QTemporaryDir folder;
    RecordingMessages messages;
    std::unique_ptr<TfrmTemplateResults> viewer;
    std::vector<AnalysisOutcome> outcomes;
    PublishedEquation equation;
    EquationOutcome equationOutcome;
    QPointer<ProfileWindow> window;
};

TEST_F(ProfileWindowTest, ShowsTheSessionsAnalysesAndLeavesTheViewerAsItWas) {
    const QString viewerText = viewer->memoResults()->toPlainText();
    OpenProfile();
    const CaseProfile& profile = window->profile();
    ASSERT_EQ(profile.Rows.size(), 3u);
    EXPECT_EQ(profile.Rows[0].Case, outcomes[0].Case);
    EXPECT_EQ(profile.Rows[1].Case, outcomes[1].Case);
    EXPECT_EQ(profile.Rows[2].Case, equationOutcome.Case);
    EXPECT_EQ(profile.Rows[2].Name, "Fluency");
    EXPECT_EQ(profile.Rows[2].Predicted, equationOutcome.PredictedScore);
    EXPECT_EQ(viewer->memoResults()->toPlainText(), viewerText);

    auto* table = window->findChild<QTableWidget*>(QStringLiteral("tblProfile"));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), 3);
    for (int r = 0; r < 3; ++r) {
        const ProfileRowTexts t = ProfileRowCells(profile.Rows[static_cast<std::size_t>(r)]);
        EXPECT_EQ(table->item(r, 7)->text().toStdString(), t.TValue);
        EXPECT_EQ(table->item(r, 9)->text().toStdString(), t.OneTailedP);
        EXPECT_EQ(table->item(r, 14)->text().toStdString(), t.ZOP);
        EXPECT_EQ(table->item(r, 17)->text(),
                  profile.Rows[static_cast<std::size_t>(r)].Abnormal ? "YES" : "no");
    }
    // 20 against a prediction of 62 is abnormal; 55 is not.
    EXPECT_TRUE(profile.Rows[0].Abnormal);
    EXPECT_FALSE(profile.Rows[1].Abnormal);

    // A picture of the window to look at: VORNEX_PROFILE_PNG=path.
    if (qEnvironmentVariableIsSet("VORNEX_PROFILE_PNG")) {
        window->resize(1100, 800);
        Settle();
        window->grab().save(qEnvironmentVariable("VORNEX_PROFILE_PNG"));
    }
    auto* report = window->findChild<QPlainTextEdit*>(QStringLiteral("memoProfile"));
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->toPlainText().contains(QString::fromLatin1(kBaseRateNeedsMatrix)));

    // After Clear Results the session has no analyses: no new window.
    delete window.data();
    viewer->findChild<QPushButton*>(QStringLiteral("cmdClearResults"))->click();
    EXPECT_TRUE(viewer->profileAnalyses().empty());
    messages.entries.clear();
    viewer->mnuProfileClick();
    EXPECT_TRUE(window.isNull());
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(messages.entries[0].kind, Kind::Information);
}

TEST_F(ProfileWindowTest, ImpairmentPerTestAndThePastedCorrelationMatrix) {
    OpenProfile();
    auto* side = window->findChild<QComboBox*>(QStringLiteral("cmbImpairment2"));
    ASSERT_NE(side, nullptr);
    side->setCurrentIndex(1);
    Settle();
    EXPECT_EQ(window->profile().Rows[1].Direction, ImpairmentDirection::AbovePrediction);
    EXPECT_EQ(window->profile().Rows[0].Direction, ImpairmentDirection::BelowPrediction);

    messages.entries.clear();
    EXPECT_FALSE(window->applyCorrelations(QStringLiteral("1\n0.3 1")));  // two tests, not three
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(messages.entries[0].kind, Kind::Warning);
    EXPECT_FALSE(window->baseRates().has_value());
    EXPECT_FALSE(window->applyCorrelations(QStringLiteral("1\n0.99 1\n-0.99 0.99 1")));
    EXPECT_FALSE(window->baseRates().has_value());

    auto* text = window->findChild<QPlainTextEdit*>(QStringLiteral("txtTestCorrelations"));
    ASSERT_NE(text, nullptr);
    text->setPlainText(QStringLiteral("0.3\n0.2 0.4"));  // the triangle without its diagonal
    window->findChild<QPushButton*>(QStringLiteral("cmdBaseRates"))->click();
    ASSERT_TRUE(window->baseRates().has_value());
    EXPECT_EQ(window->baseRates()->AtLeastPercent.size(), 3u);
    const QString report =
        window->findChild<QPlainTextEdit*>(QStringLiteral("memoProfile"))->toPlainText();
    EXPECT_TRUE(report.contains(QStringLiteral("Monte Carlo simulation: 1000000 draws")));
    EXPECT_TRUE(report.contains(QStringLiteral("<- the case")));
}

TEST_F(ProfileWindowTest, SavesTextCsvAndPdf) {
    OpenProfile();
    QStringList asked;
    QString chosen;
    window->setPathChooser([&](QWidget*, const QString& proposed) {
        asked << proposed;
        return chosen;
    });
    chosen = Path("profile");  // the suffix is added
    window->findChild<QPushButton*>(QStringLiteral("cmdSaveText"))->click();
    EXPECT_EQ(ReadFileBytes(Path("profile.txt")), CrLfLines(window->reportLines()));

    chosen = Path("profile.csv");
    window->findChild<QPushButton*>(QStringLiteral("cmdSaveCsv"))->click();
    const QByteArray csv = ReadFileBytes(Path("profile.csv"));
    EXPECT_EQ(csv.toStdString(), ProfileCsv(window->profile()));
    EXPECT_EQ(csv.count('\n'), 4);

    chosen = Path("profile.pdf");
    window->findChild<QPushButton*>(QStringLiteral("cmdSaveAsPdf"))->click();
    const QByteArray pdf = ReadFileBytes(Path("profile.pdf"));
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_GE(PdfPages(pdf), 1);
    if (qEnvironmentVariableIsSet("VORNEX_PDF_OUT"))
        WriteFileBytes(qEnvironmentVariable("VORNEX_PDF_OUT"), pdf);
    EXPECT_EQ(asked.size(), 3);

    // Cancelling writes nothing.
    chosen.clear();
    window->findChild<QPushButton*>(QStringLiteral("cmdSaveCsv"))->click();
    EXPECT_EQ(ReadFileBytes(Path("profile.csv")), csv);
    EXPECT_TRUE(messages.entries.empty());
}

// The profile window's save dialogs share the viewer's memory of the last
// folder: each proposes its kind's last name (a bare name before the first
// save of that kind) in the folder of the last save from either window,
// also in a profile window opened later; a name typed without a suffix
// gets one, with a question before a file of that name is replaced.
TEST_F(ProfileWindowTest, SavesStartInTheFolderOfTheLastSaveOfTheViewerOrTheWindow) {
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("a")));
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("b")));
    QStringList proposals;
    QString chosen;
    const FormHelpers::PathChooser chooser = [&](QWidget*, const QString& proposed) {
        proposals << proposed;
        return chosen;
    };
    viewer->setTextPathChooser(chooser);
    viewer->setPdfPathChooser(chooser);
    chosen = Path("a/results.txt");
    viewer->cmdSaveOutputClick();
    ASSERT_TRUE(QFile::exists(chosen));

    const auto open = [&] {
        OpenProfile();
        window->setPathChooser(chooser);
    };
    open();
    const auto save = [&](const char* command) {
        const QString name = QString::fromLatin1(command);
        if (name == "viewerPdf")
            viewer->mnuSaveAsPdfClick();
        else
            window->findChild<QPushButton*>(name)->click();
    };
    const struct {
        const char* command;
        const char* chosen;  // "" cancels
        const char* proposal;
        const char* written;
    } steps[] = {
        {"cmdSaveText", "b/mine", "a/profile.txt", "b/mine.txt"},
        {"cmdSaveCsv", "b/table.csv", "b/profile.csv", "b/table.csv"},
        {"viewerPdf", "", "b/results.pdf", nullptr},
        {"cmdSaveText", "", "b/mine.txt", nullptr},
        {"cmdSaveAsPdf", "a/profile.pdf", "b/profile.pdf", "a/profile.pdf"},
        {"viewerPdf", "", "a/results.pdf", nullptr},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.command) + " " + step.chosen);
        proposals.clear();
        chosen = *step.chosen ? Path(step.chosen) : QString();
        save(step.command);
        EXPECT_EQ(proposals, QStringList{Path(step.proposal)});
        if (step.written != nullptr) {
            EXPECT_TRUE(QFile::exists(Path(step.written)));
        }
    }
    EXPECT_TRUE(messages.entries.empty());

    // A window opened later starts where the last save went.
    delete window.data();
    open();
    proposals.clear();
    chosen.clear();
    save("cmdSaveCsv");
    EXPECT_EQ(proposals, QStringList{Path("a/profile.csv")});

    // "b/table" typed for a CSV: b/table.csv exists, so the question
    // comes first; No writes nothing, Yes replaces it.
    WriteFileBytes(Path("b/table.csv"), "old");
    chosen = Path("b/table");
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace);
        messages.entries.clear();
        messages.answers.push_back(replace);
        save("cmdSaveCsv");
        ASSERT_EQ(messages.entries.size(), 1u);
        EXPECT_EQ(messages.entries[0].kind, Kind::Confirmation);
        EXPECT_NE(messages.entries[0].text.find("table.csv already exists"), std::string::npos);
        EXPECT_EQ(ReadFileBytes(Path("b/table.csv")).toStdString(),
                  replace ? ProfileCsv(window->profile()) : "old");
        EXPECT_FALSE(QFile::exists(Path("b/table")));
    }
}

// Base Rates shows the report's new section, and the read-only report is
// read with the keys as well.
TEST_F(ProfileWindowTest, BaseRatesBringTheirSectionIntoViewAndTheKeysMoveThroughTheReport) {
    OpenProfile();
    window->resize(1000, 760);
    window->show();
    Settle();
    auto* report = window->findChild<QPlainTextEdit*>(QStringLiteral("memoProfile"));
    ASSERT_NE(report, nullptr);
    ASSERT_TRUE(window->applyCorrelations(QStringLiteral("1\n0.3 1\n0.2 0.4 1")));
    Settle();
    const QTextCursor heading = report->document()->find(QString::fromLatin1(kBaseRateHeading));
    ASSERT_FALSE(heading.isNull());
    EXPECT_TRUE(report->viewport()->rect().contains(report->cursorRect(heading).center()));
    // The report is far longer than the area: its heading has scrolled away.
    QTextCursor top(report->document());
    EXPECT_FALSE(report->viewport()->rect().contains(report->cursorRect(top).center()));

    report->setFocus();
    QTest::keyClick(report, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(report->textCursor().position(), 0);
    QTest::keyClick(report, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(report->textCursor().position(), report->document()->characterCount() - 1);
}

// Opened on a few tests, the window shows the table's rows and the figure
// whole; the report below takes what is left.
TEST_F(ProfileWindowTest, OpensWithTheTableAndTheFigureWhole) {
    std::vector<ProfileAnalysis> five = viewer->profileAnalyses();
    five.push_back(five[0]);
    five.push_back(five[2]);
    ProfileWindow shown(messages, five);
    shown.show();
    Settle();
    auto* table = shown.findChild<QTableWidget*>(QStringLiteral("tblProfile"));
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(table->verticalScrollBar()->isVisible());
    auto* figure = shown.findChild<QWidget*>(QStringLiteral("figProfile"));
    ASSERT_NE(figure, nullptr);
    auto* area = qobject_cast<QScrollArea*>(figure->parentWidget()->parentWidget());
    ASSERT_NE(area, nullptr);
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
}

// A named pipe, a device or a folder chosen for Save Text, Save CSV or
// Save as PDF is refused at once with a message naming it, as the viewer's
// saves are; opening a pipe would hold the program until some reader
// came. Run by ctest under its timeout.
TEST_F(ProfileWindowTest, SavesOntoANamedPipeDeviceOrFolderAreRefusedAtOnce) {
    OpenProfile();
    QString chosen;
    window->setPathChooser([&](QWidget*, const QString&) { return chosen; });
    // Named with their suffixes, as the dialogs give them.
    const struct {
        const char* button;
        const char* suffix;
    } saves[] = {{"cmdSaveText", ".txt"}, {"cmdSaveCsv", ".csv"}, {"cmdSaveAsPdf", ".pdf"}};
    for (const auto& save : saves) {
        const QString suffix = QLatin1String(save.suffix);
        ASSERT_EQ(::mkfifo(QFile::encodeName(Path("pipe") + suffix).constData(), 0600), 0);
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), Path("null") + suffix));
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder") + suffix));
    }
    const struct {
        const char* name;
        std::string reason;
    } targets[] = {{"pipe", "it is a named pipe (FIFO), not a regular file"},
                   {"null", "it is a device, not a regular file"},
                   {"folder", "Is a directory"}};
    for (const auto& target : targets) {
        for (const auto& save : saves) {
            SCOPED_TRACE(std::string(target.name) + save.suffix);
            messages.Clear();
            chosen = Path(target.name) + QLatin1String(save.suffix);
            window->findChild<QPushButton*>(QLatin1String(save.button))->click();
            ASSERT_EQ(messages.entries.size(), 1u);
            EXPECT_EQ(messages.entries[0].kind, Kind::Error);
            const std::string& text = messages.entries[0].text;
            EXPECT_NE(text.find(QDir::toNativeSeparators(chosen).toStdString()), std::string::npos)
                << text;
            EXPECT_NE(text.find(target.reason), std::string::npos) << text;
        }
    }
    struct stat info {};
    ASSERT_EQ(::lstat(QFile::encodeName(Path("pipe.csv")).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// Twenty-four tests: the figure and the report take more than a page.
std::vector<ProfileAnalysis> ManyTests(const std::vector<ProfileAnalysis>& three) {
    std::vector<ProfileAnalysis> many;
    for (int i = 0; i < 8; ++i)
        for (const ProfileAnalysis& a : three) many.push_back(a);
    return many;
}

// Print goes through the viewer's printer check and the print setup, whose
// page range and copies are printed as the viewer prints them.
TEST_F(ProfileWindowTest, PrintsTheChoicesOfThePrintSetupAndBreaksLongProfilesIntoPages) {
    viewer->setPrinterCheck([] { return true; });
    OpenProfile();
    int setups = 0;
    window->setPrintSetup([&](QWidget*, QPrinter& printer) {
        ++setups;
        UseTestPage(printer);
        printer.setOutputFileName(Path("printed.pdf"));
        return true;
    });
    window->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
    EXPECT_EQ(setups, 1);
    EXPECT_EQ(PdfPages(ReadFileBytes(Path("printed.pdf"))), 1);

    // Printed to a file that is a named pipe: refused at once, naming it
    // (Qt opened it and waited for a reader).
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("pipe.pdf")).constData(), 0600), 0);
    window->setPrintSetup([&](QWidget*, QPrinter& printer) {
        UseTestPage(printer);
        printer.setOutputFileName(Path("pipe.pdf"));
        return true;
    });
    window->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(messages.entries[0].kind, Kind::Error);
    EXPECT_NE(messages.entries[0].text.find(Path("pipe.pdf").toStdString()), std::string::npos)
        << messages.entries[0].text;
    EXPECT_NE(messages.entries[0].text.find("it is a named pipe (FIFO)"), std::string::npos)
        << messages.entries[0].text;
    messages.Clear();

    ProfileWindow big(messages, ManyTests(viewer->profileAnalyses()));
    EXPECT_EQ(big.profile().Rows.size(), 24u);
    QString error;
    ASSERT_TRUE(big.writePdf(Path("big.pdf"), error)) << error.toStdString();
    const int pages = PdfPages(ReadFileBytes(Path("big.pdf")));
    ASSERT_GE(pages, 2);
    big.setPrinterCheck([] { return true; });
    for (const PrintChoice& c : PrintChoices(pages)) {
        SCOPED_TRACE(c.name);
        const QString path = folder.filePath(QString::fromLatin1(c.name) + ".pdf");
        bool copiesByPrinter = false;
        big.setPrintSetup([&](QWidget*, QPrinter& printer) {
            return ApplyPrintChoice(printer, c, path, copiesByPrinter);
        });
        big.cmdPrintClick();
        if (c.cancel) {
            EXPECT_FALSE(QFile::exists(path));
            continue;
        }
        EXPECT_EQ(PdfPages(ReadFileBytes(path)), ExpectedPdfPages(c, copiesByPrinter));
    }
    EXPECT_TRUE(messages.entries.empty());

    // Without a printer: the viewer's message, and no print setup.
    viewer->setPrinterCheck([] { return false; });
    OpenProfile();
    setups = 0;
    window->setPrintSetup([&](QWidget*, QPrinter&) { return ++setups > 0; });
    window->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
    EXPECT_EQ(setups, 0);
    EXPECT_EQ(messages.entries,
              (std::vector<RecordingMessages::Entry>{
                  {Kind::Error, ReportPrinter::noPrinterMessage().toStdString()}}));
}

// Every page of the profile carries the viewer's header and footer, drawn
// where the viewer's pages have them, and its lines stay within the body.
TEST_F(ProfileWindowTest, PagesHaveTheViewersHeaderAndFooter) {
    ProfileWindow big(messages, ManyTests(viewer->profileAnalyses()));
    const std::vector<std::string> lines = big.reportLines();
    RecordingDevice device;
    const QSizeF page(device.width(), device.height());
    const ProfilePrinter::PagePlan plan =
        ProfilePrinter::planPages(device, page, big.profile(), lines);
    ASSERT_GE(plan.pageCount, 2u);
    ReportPrinter::PageDecoration decoration;
    decoration.printedAt = QDateTime(QDate(2026, 5, 2), QTime(9, 30));

    // The viewer's page on the same device, for the places of its header.
    const QFont font = ReportPrinter::printFont(UiFonts::courierNew(12));
    const ReportItems viewerItems = reportItemsFromText(QStringLiteral("a line"));
    const ReportPrinter::PagePlan viewerPlan =
        ReportPrinter::planPages(device, page, viewerItems, font);
    {
        QPainter painter(&device);
        ReportPrinter::renderPage(painter, viewerPlan, 0, viewerItems, decoration, font);
    }
    const std::vector<RecordingEngine::Text> viewerTexts = device.engine.texts;
    const auto find = [](const std::vector<RecordingEngine::Text>& texts, const QString& text) {
        return std::find_if(texts.begin(), texts.end(),
                            [&](const RecordingEngine::Text& t) { return t.text == text; });
    };
    const auto viewerName = find(viewerTexts, QStringLiteral("Vornex"));
    const auto viewerTime = find(viewerTexts, QStringLiteral("2026-05-02 09:30"));
    const auto viewerFooter = find(viewerTexts, QStringLiteral("Page 1 of 1"));
    ASSERT_NE(viewerName, viewerTexts.end());
    ASSERT_NE(viewerTime, viewerTexts.end());
    ASSERT_NE(viewerFooter, viewerTexts.end());
    EXPECT_EQ(plan.header, viewerPlan.header);
    EXPECT_EQ(plan.footer, viewerPlan.footer);

    std::size_t linesDrawn = 0;
    for (std::size_t p = 0; p < plan.pageCount; ++p) {
        SCOPED_TRACE(p);
        device.engine.texts.clear();
        {
            QPainter painter(&device);
            ProfilePrinter::renderPage(painter, plan, p, big.profile(), lines, decoration);
        }
        const auto& texts = device.engine.texts;
        const auto name = find(texts, QStringLiteral("Vornex"));
        const auto time = find(texts, QStringLiteral("2026-05-02 09:30"));
        const auto title = find(texts, QStringLiteral("Profile of the case"));
        const auto footer =
            find(texts, QStringLiteral("Page %1 of %2").arg(p + 1).arg(plan.pageCount));
        ASSERT_NE(name, texts.end());
        ASSERT_NE(time, texts.end());
        ASSERT_NE(title, texts.end());
        ASSERT_NE(footer, texts.end());
        EXPECT_EQ(name->at, viewerName->at);
        EXPECT_EQ(time->at, viewerTime->at);
        EXPECT_EQ(footer->at.y(), viewerFooter->at.y());
        EXPECT_LT(title->at.y(), plan.body.top());
        for (const auto& t : texts)
            if (t.text.startsWith(QLatin1Char(' '))) {
                EXPECT_TRUE(plan.body.contains(t.at)) << t.text.toStdString();
                ++linesDrawn;
            }
    }
    // Every line of the report that begins with a space is on some page.
    EXPECT_EQ(linesDrawn, static_cast<std::size_t>(std::count_if(
                              lines.begin(), lines.end(), [](const std::string& line) {
                                  return !line.empty() && line[0] == ' ';
                              })));
}

TEST_F(ProfileWindowTest, PainterDrawsEachPointWhereTheGeometryPutsIt) {
    OpenProfile();
    const CaseProfile& profile = window->profile();
    QImage image(900, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QFont font;
    font.setPixelSize(14);
    const ProfileFigurePainter painter(font);
    QPainter p(&image);
    const qreal height = painter.paint(p, QPointF(0, 0), profile, 900);
    p.end();
    const ProfileFigure f = painter.geometry(profile, 900, &image);
    EXPECT_NEAR(height, f.Height, 1e-9);
    for (const ProfileFigureRow& row : f.Rows) {
        const QColor centre = image.pixelColor(static_cast<int>(std::lround(row.PointX)),
                                               static_cast<int>(std::lround(row.Y)));
        if (row.Abnormal)
            EXPECT_EQ(centre, ProfileFigurePainter::kAbnormalColour) << row.Label;
        else
            EXPECT_EQ(centre, QColor(Qt::white)) << row.Label;
        // The bar's colour just inside its left end (a cap or an arrowhead).
        const QColor bar = image.pixelColor(static_cast<int>(std::lround(row.BarLeftX + 1)),
                                            static_cast<int>(std::lround(row.Y)));
        EXPECT_EQ(bar, ProfileFigurePainter::kBarColour) << row.Label;
    }
}

}  // namespace
