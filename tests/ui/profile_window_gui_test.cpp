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
#include <QTableWidget>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "figure_test_support.h"
#include "profile_figure_painter.h"
#include "profile_report.h"
#include "profile_table.h"
#include "profile_window.h"
#include "published_equation.h"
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

// The number of pages of a PDF file.
int PdfPages(const QByteArray& pdf) {
    return static_cast<int>(
        QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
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

TEST_F(ProfileWindowTest, PrintsThroughThePrintSetupAndBreaksLongProfilesIntoPages) {
    OpenProfile();
    int setups = 0;
    window->setPrintSetup([&](QWidget*, QPrinter& printer) {
        ++setups;
        printer.setOutputFormat(QPrinter::PdfFormat);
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
        printer.setOutputFormat(QPrinter::PdfFormat);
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

    // Twenty-four tests: the figure and the report take more than a page.
    std::vector<ProfileAnalysis> many;
    for (int i = 0; i < 8; ++i)
        for (const ProfileAnalysis& a : viewer->profileAnalyses()) many.push_back(a);
    ProfileWindow big(messages, many);
    QString error;
    ASSERT_TRUE(big.writePdf(Path("big.pdf"), error)) << error.toStdString();
    EXPECT_GE(PdfPages(ReadFileBytes(Path("big.pdf"))), 2);
    EXPECT_EQ(big.profile().Rows.size(), 24u);
    EXPECT_TRUE(messages.entries.empty());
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
