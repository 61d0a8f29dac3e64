// Printing the reports: the page breaks (titled sections kept whole where
// they fit, figures never split, blank lines dropped at a page's top), the
// header and "Page n of m" on every page as drawn (recorded by a paint
// engine that keeps the texts), and the viewer's print commands: the print
// dialog (replaced by a setup that prints into a PDF file) with its page
// range and copies, the print preview, and Save as PDF.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPaintEngine>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTimer>

#include <sys/stat.h>

#include <climits>

#include "figure_test_support.h"
#include "pdf_test_page.h"
#include "recording_device.h"
#include "report_page_layout.h"
#include "report_printer.h"
#include "ui_test_support.h"

namespace {

using Layout = ReportPageLayout::Item;
using Kind = RecordingMessages::Kind;
using Entry = RecordingMessages::Entry;

// Pages as lists of item indices.
std::vector<std::vector<std::size_t>> PageItems(const std::vector<ReportPageLayout::Page>& pages) {
    std::vector<std::vector<std::size_t>> result;
    for (const auto& page : pages) {
        result.emplace_back();
        for (const auto& placement : page.placements) result.back().push_back(placement.item);
    }
    return result;
}

TEST(ReportPageLayout, SectionsBreakOnlyWhereTheyMust) {
    // Items of height 1 on pages of 10 (S: starts a section, B: blank,
    // F: a figure of height 4, L: a line).
    const auto items = [](const char* code) {
        std::vector<Layout> result;
        for (const char* c = code; *c; ++c) {
            if (*c == 'F')
                result.push_back({4, false, true});
            else
                result.push_back({1, *c == 'B', *c == 'S'});
        }
        return result;
    };
    using Pages = std::vector<std::vector<std::size_t>>;
    const struct {
        const char* name;
        const char* code;
        Pages pages;
    } cases[] = {
        {"all on one page", "SLLSLL", {{0, 1, 2, 3, 4, 5}}},
        {"a section that does not fit moves whole",
         "SLLLLLLSLLLL",
         {{0, 1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11}}},
        {"its trailing blanks do not count", "SLLLLLSLLLBB", {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}},
        {"blank lines that would start a page are dropped",
         "SLLLLLLLLBBBSL",
         {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {12, 13}}},
        {"a section moves whole, its trailing blank lines with it",
         "SLLLLLLLSLLLBBSLLLLLLLLL",
         {{0, 1, 2, 3, 4, 5, 6, 7},
          {8, 9, 10, 11, 12, 13},
          {14, 15, 16, 17, 18, 19, 20, 21, 22, 23}}},
        {"a section longer than a page breaks where the page is full",
         "SLLSLLLLLLLLLLLL",
         {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {10, 11, 12, 13, 14, 15}}},
        {"a figure is never split", "SLLLLLLLFL", {{0, 1, 2, 3, 4, 5, 6, 7}, {8, 9}}},
        {"an empty report is one empty page", "", {{}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PageItems(ReportPageLayout::layOut(items(c.code), 10)), c.pages) << c.name;
}

TEST(ReportPageLayout, LinesOfTheReport) {
    EXPECT_TRUE(ReportPageLayout::startsSection(" INPUTS :"));
    EXPECT_TRUE(ReportPageLayout::startsSection(
        " OUTPUTS: FURTHER RESULTS FOR THE MULTIPLE REGRESSION MODEL:"));
    EXPECT_TRUE(ReportPageLayout::startsSection(QString(102, QLatin1Char('_'))));
    EXPECT_FALSE(ReportPageLayout::startsSection(QLatin1Char(' ') + QString(97, QLatin1Char('_'))));
    EXPECT_FALSE(ReportPageLayout::startsSection(" Multiple R for regression equation ="));
    EXPECT_EQ(ReportPageLayout::notesOfLine(" User's Notes: Patient A, 2 May"), "Patient A, 2 May");
    EXPECT_EQ(ReportPageLayout::notesOfLine("               second line"), "");
    EXPECT_TRUE(ReportPageLayout::isBlank(" "));
    EXPECT_TRUE(ReportPageLayout::isBlank(""));
}

// The viewer with two reports (and their figures) appended.
class PrintingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        viewer = std::make_unique<TfrmTemplateResults>(messages);
        viewer->setTerminateAction([] {});
        for (const auto& [score, note] :
             {std::pair{40.0L, "Patient A, first visit"}, std::pair{84.0L, "Patient B"}}) {
            const SummaryStatistics s = WorkedStats(score, {note, "more notes"});
            viewer->appendReport("Vornex.exe: a title", "User's Notes:", s, RunWorked(s));
        }
        items = viewer->printItems(false);
    }
    void TearDown() override {
        viewer.reset();
        Settle();
    }
    QString Path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

    QTemporaryDir folder;
    RecordingMessages messages;
    std::unique_ptr<TfrmTemplateResults> viewer;
    ReportItems items;
    const QFont font = ReportPrinter::printFont(QFont(QStringLiteral("Courier New")));
};

TEST_F(PrintingTest, TitledSectionsAndFiguresStayWholeOnTheirPages) {
    RecordingDevice device;
    // A page short enough that the two reports take several pages.
    const QSizeF page(device.width(), device.height() / 2.0);
    const ReportPrinter::PagePlan plan = ReportPrinter::planPages(device, page, items, font);
    ASSERT_GE(plan.pages.size(), 4u);

    // The page of every piece; every piece placed once, in order.
    std::vector<int> pageOf(plan.pieces.size(), -1);
    std::size_t next = 0;
    for (std::size_t p = 0; p < plan.pages.size(); ++p)
        for (const auto& placement : plan.pages[p].placements) {
            while (next < placement.item) {
                EXPECT_TRUE(ReportPageLayout::isBlank(plan.pieces[next].text)) << next;
                ++next;
            }
            EXPECT_EQ(placement.item, next);
            pageOf[placement.item] = static_cast<int>(p);
            ++next;
            EXPECT_LE(placement.top + plan.pieces[placement.item].height,
                      plan.body.height() + 1e-6);
        }
    // Each titled section on one page (each fits on one here), and each
    // figure on the page where its report's last section ends or the next.
    int sections = 0;
    for (std::size_t i = 0; i < plan.pieces.size();) {
        std::size_t end = i + 1;
        while (end < plan.pieces.size() && !plan.pieces[end].figure &&
               !ReportPageLayout::startsSection(plan.pieces[end].text))
            ++end;
        int first = -1;
        int last = -1;
        for (std::size_t j = i; j < end; ++j)
            if (pageOf[j] >= 0) {
                if (first < 0) first = pageOf[j];
                last = pageOf[j];
            }
        EXPECT_EQ(first, last) << "section from \"" << plan.pieces[i].text.toStdString() << "\"";
        if (plan.pieces[i].figure) {
            // The page of the report's last line shown, or the next one.
            int before = -1;
            for (std::size_t j = 0; j < i; ++j)
                if (pageOf[j] >= 0) before = pageOf[j];
            EXPECT_TRUE(first == before || first == before + 1) << first << " after " << before;
        }
        ++sections;
        i = end;
    }
    EXPECT_GE(sections, 16);
    EXPECT_EQ(std::count_if(plan.pieces.begin(), plan.pieces.end(),
                            [](const auto& piece) { return piece.figure; }),
              2);
}

TEST_F(PrintingTest, EveryPageHasItsHeaderAndPageNOfM) {
    RecordingDevice device;
    const QSizeF page(device.width(), device.height());
    const ReportPrinter::PagePlan plan = ReportPrinter::planPages(device, page, items, font);
    const std::size_t count = plan.pages.size();
    ASSERT_GE(count, 2u);
    ReportPrinter::PageDecoration decoration;
    decoration.printedAt = QDateTime(QDate(2026, 5, 2), QTime(9, 30));
    QStringList notesSeen;
    for (std::size_t p = 0; p < count; ++p) {
        SCOPED_TRACE(p);
        device.engine.texts.clear();
        {
            QPainter painter(&device);
            ReportPrinter::renderPage(painter, plan, p, items, decoration, font);
        }
        const auto& texts = device.engine.texts;
        const auto find = [&](const QString& text) {
            return std::find_if(texts.begin(), texts.end(),
                                [&](const auto& t) { return t.text == text; });
        };
        const auto footer = find(QStringLiteral("Page %1 of %2").arg(p + 1).arg(count));
        ASSERT_NE(footer, texts.end());
        EXPECT_GT(footer->at.y(), plan.body.bottom());
        const auto name = find(QStringLiteral("Vornex"));
        ASSERT_NE(name, texts.end());
        EXPECT_LT(name->at.y(), plan.body.top());
        EXPECT_NE(find(QStringLiteral("2026-05-02 09:30")), texts.end());
        // The notes of the report the page begins in, in the header.
        for (const auto& t : texts)
            if (t.at.y() < plan.body.top() && t.text.startsWith(QLatin1String("Patient")))
                notesSeen << t.text;
        // Each page's body lines are drawn within the body.
        for (const auto& t : texts)
            if (t.text.startsWith(QLatin1String(" INPUTS"))) {
                EXPECT_TRUE(plan.body.contains(t.at)) << t.text.toStdString();
            }
    }
    EXPECT_EQ(notesSeen.first(), "Patient A, first visit");
    EXPECT_EQ(notesSeen.last(), "Patient B");
    EXPECT_EQ(notesSeen.size(), static_cast<int>(count));
}

TEST_F(PrintingTest, ThePrintDialogsChoicesArePrinted) {
    RecordingDevice device;
    // The number of pages, on the PDF printer's page.
    QPrinter probe(QPrinter::HighResolution);
    UseTestPage(probe);
    const int pages = static_cast<int>(
        ReportPrinter::planPages(probe, QSizeF(probe.width(), probe.height()), items, font)
            .pages.size());
    ASSERT_GE(pages, 2);

    viewer->setPrinterCheck([] { return true; });
    for (const PrintChoice& c : PrintChoices(pages)) {
        SCOPED_TRACE(c.name);
        const QString path = Path(c.name) + QStringLiteral(".pdf");
        bool offeredSelection = true;
        bool copiesByPrinter = false;
        viewer->setPrintSetup([&](QWidget*, QPrinter& printer, bool selection) {
            offeredSelection = selection;
            return ApplyPrintChoice(printer, c, path, copiesByPrinter);
        });
        viewer->findChild<QAction*>(QStringLiteral("mnuPrint"))->trigger();
        EXPECT_TRUE(messages.entries.empty());
        EXPECT_FALSE(offeredSelection);
        if (c.cancel) {
            EXPECT_FALSE(QFile::exists(path));
            continue;
        }
        EXPECT_EQ(PdfPages(ReadFileBytes(path)), ExpectedPdfPages(c, copiesByPrinter));
    }

    // A range beyond the report prints nothing and says why.
    viewer->setPrintSetup([&](QWidget*, QPrinter& printer, bool) {
        UseTestPage(printer);
        printer.setOutputFileName(Path("beyond.pdf"));
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(pages + 1, pages + 2);
        return true;
    });
    viewer->findChild<QAction*>(QStringLiteral("mnuPrint"))->trigger();
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(messages.entries[0].kind, Kind::Error);
    EXPECT_NE(messages.entries[0].text.find("cannot be printed"), std::string::npos);
}

// The print dialog's Print to File onto a named pipe is refused at once
// with a message naming it (Qt opened it and waited for a reader); an
// existing file is left as it was when the job fails. Run by ctest under
// its timeout.
TEST_F(PrintingTest, PrintToAFileThatIsANamedPipeIsRefusedAtOnce) {
    const QString pipe = Path("pipe.pdf");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    viewer->setPrinterCheck([] { return true; });  // the dialog offers Print to File then
    viewer->setPrintSetup([&](QWidget*, QPrinter& printer, bool) {
        UseTestPage(printer);
        printer.setOutputFileName(pipe);
        return true;
    });
    viewer->findChild<QAction*>(QStringLiteral("mnuPrint"))->trigger();
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(messages.entries[0].kind, Kind::Error);
    EXPECT_NE(messages.entries[0].text.find(pipe.toStdString()), std::string::npos)
        << messages.entries[0].text;
    EXPECT_NE(messages.entries[0].text.find("it is a named pipe (FIFO), not a regular file"),
              std::string::npos)
        << messages.entries[0].text;
    struct stat info {};
    ASSERT_EQ(::lstat(QFile::encodeName(pipe).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST_F(PrintingTest, PrintOpensThePrintDialogWithCopiesAndPageRange) {
    // The real dialog, as if a printer were installed; cancelled, it
    // prints nothing and says nothing.
    viewer->setPrinterCheck([] { return true; });
    bool seen = false;
    bool pageRange = false;
    bool collate = false;
    bool selection = true;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        seen = true;
        pageRange = dialog->testOption(QAbstractPrintDialog::PrintPageRange);
        collate = dialog->testOption(QAbstractPrintDialog::PrintCollateCopies);
        selection = dialog->testOption(QAbstractPrintDialog::PrintSelection);
        dialog->reject();
    });
    viewer->findChild<QAction*>(QStringLiteral("mnuPrint"))->trigger();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(pageRange);
    EXPECT_TRUE(collate);
    EXPECT_FALSE(selection);  // nothing is selected
    EXPECT_TRUE(messages.entries.empty());
}

// With the machine's own printers: every installed printer is offered in
// the print dialog, whether or not one is the system's default (with a
// printer but no default, Print used to say that none was installed);
// with none, the message points at Save as PDF.
TEST_F(PrintingTest, PrintOffersEveryInstalledPrinterOrPointsAtSaveAsPdf) {
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    EXPECT_EQ(ReportPrinter::hasPrinter(), !printers.isEmpty());
    if (printers.isEmpty()) {
        viewer->findChild<QAction*>(QStringLiteral("mnuPrint"))->trigger();
        EXPECT_EQ(
            messages.entries,
            (std::vector<Entry>{{Kind::Error, ReportPrinter::noPrinterMessage().toStdString()}}));
        EXPECT_NE(messages.entries[0].text.find("Save as PDF"), std::string::npos);
        return;
    }
    bool seen = false;
    QStringList listed;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        seen = true;
        if (auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("printers")))
            for (int i = 0; i < combo->count(); ++i) listed << combo->itemText(i);
        dialog->reject();
    });
    viewer->findChild<QAction*>(QStringLiteral("mnuPrint"))->trigger();
    EXPECT_TRUE(seen);
    for (const QString& printer : printers)
        EXPECT_TRUE(listed.contains(printer)) << printer.toStdString();
    EXPECT_TRUE(messages.entries.empty());
}

TEST_F(PrintingTest, PrintSelectionPrintsTheSelectedPart) {
    viewer->setPrinterCheck([] { return true; });
    // Select the first report's first 20 lines: one page, no figure.
    QPlainTextEdit* memo = viewer->memoResults();
    QTextCursor cursor(memo->document());
    cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, 20);
    memo->setTextCursor(cursor);
    const ReportItems selected = viewer->printItems(true);
    ASSERT_EQ(selected.size(), 21u);  // the 21st is the empty start of line 21
    EXPECT_TRUE(std::none_of(selected.begin(), selected.end(),
                             [](const auto& item) { return item.isFigure(); }));
    bool offered = false;
    viewer->setPrintSetup([&](QWidget*, QPrinter& printer, bool selection) {
        offered = selection;
        EXPECT_EQ(printer.printRange(), QPrinter::Selection);
        UseTestPage(printer);
        printer.setOutputFileName(Path("selection.pdf"));
        return true;
    });
    viewer->findChild<QAction*>(QStringLiteral("mnuPrintSelection"))->trigger();
    EXPECT_TRUE(offered);
    EXPECT_TRUE(messages.entries.empty());
    EXPECT_EQ(PdfPages(ReadFileBytes(Path("selection.pdf"))), 1);

    // Selecting everything takes the figures along.
    memo->selectAll();
    const ReportItems all = viewer->printItems(true);
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const auto& i) { return i.isFigure(); }), 2);
}

TEST_F(PrintingTest, PrintPreviewShowsThePages) {
    int shownPages = -1;
    QString title;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        title = dialog->windowTitle();
        Settle();
        if (auto* preview = dialog->findChild<QPrintPreviewWidget*>())
            shownPages = preview->pageCount();
        dialog->reject();
    });
    QAction* action = viewer->findChild<QAction*>(QStringLiteral("mnuPrintPreview"));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), "Print Pre&view...");
    action->trigger();
    EXPECT_EQ(title, "Print Preview");
    EXPECT_GE(shownPages, 2);
    EXPECT_TRUE(messages.entries.empty());
}

TEST_F(PrintingTest, SaveAsPdfHasTheFiguresAndThePages) {
    viewer->setPdfPathChooser([&](QWidget*, const QString&) { return Path("out.pdf"); });
    viewer->findChild<QAction*>(QStringLiteral("mnuSaveAsPdf"))->trigger();
    EXPECT_TRUE(messages.entries.empty());
    const QByteArray pdf = ReadFileBytes(Path("out.pdf"));
    EXPECT_GE(PdfPages(pdf), 2);
    if (qEnvironmentVariableIsSet("VORNEX_PDF_OUT"))
        WriteFileBytes(qEnvironmentVariable("VORNEX_PDF_OUT"), pdf);
}

}  // namespace
