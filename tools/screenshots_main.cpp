// Renders the worksheet filled with the example data, the correlation
// matrix form for k = 3, the results viewer with the example's report and
// a second case's report, each with its figures (viewer-figures-1.png,
// viewer-figures-2.png, viewer-tall.png), the two reports as a PDF file
// (results.pdf), the worksheet with the example opened as a file of
// summary statistics (memory.txt) and one score retyped, and the
// worksheet's published-equation page with the example equation, to PNG
// files, without a display (QT_QPA_PLATFORM=offscreen).
//
// Usage: vornex-screenshots OUTPUT_FOLDER

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QWindow>

#include <cstdio>
#include <string>
#include <vector>

#include "correlation_matrix_form.h"
#include "equation_page.h"
#include "equation_worksheet.h"
#include "matrix_cell.h"
#include "report_figure_object.h"
#include "report_printer.h"
#include "results_viewer.h"
#include "silent_messages.h"
#include "summary_grid.h"
#include "worksheet_file_menu.h"
#include "worksheet_form.h"
#include "worksheet_pages.h"

namespace {

bool save(QWidget& widget, const QDir& folder, const QString& name) {
    const QString path = folder.filePath(name);
    if (!widget.grab().save(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// The window under a strip that shows its title as the window system
// gets it (the [*] placeholder resolved), since the offscreen platform
// draws no title bars.
bool saveWithTitle(QWidget& window, const QDir& folder, const QString& name) {
    const QPixmap body = window.grab();
    const qreal ratio = body.devicePixelRatio();
    const QString title =
        window.windowHandle() != nullptr ? window.windowHandle()->title() : window.windowTitle();
    QFont font = window.font();
    font.setBold(true);
    const int strip = QFontMetrics(font).height() + 12;
    const int width = qRound(body.width() / ratio);
    QImage image(body.width(), body.height() + qRound(strip * ratio), QImage::Format_ARGB32);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, width, strip), window.palette().color(QPalette::Highlight));
    painter.setPen(window.palette().color(QPalette::HighlightedText));
    painter.setFont(font);
    painter.drawText(QRect(8, 0, width - 16, strip), Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetrics(font).elidedText(title, Qt::ElideRight, width - 16));
    painter.drawPixmap(0, strip, body);
    painter.end();
    const QString path = folder.filePath(name);
    if (!image.save(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: vornex-screenshots OUTPUT_FOLDER\n");
        return 2;
    }
    QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    QTemporaryDir dataFolder;
    SilentMessages messages(true);  // every question answered Yes
    TfrmTemplate worksheet(messages, dataFolder.filePath(QStringLiteral("Vornex.txt")));
    TfrmTemplateResults viewer(messages);
    worksheet.setResultsViewer(&viewer);
    viewer.setWorksheet(&worksheet);
    worksheet.setTerminateAction([] {});
    viewer.setTerminateAction([] {});
    worksheet.show();

    // The example: memory predicted from age, education and vocabulary.
    worksheet.findChild<QLineEdit*>(QStringLiteral("txtInput1"))->setText(QStringLiteral("3"));
    worksheet.findChild<QLineEdit*>(QStringLiteral("txtInput2"))->setText(QStringLiteral("120"));
    auto* grid = worksheet.findChild<SummaryGrid*>(QStringLiteral("grdData"));
    const char* const rows[4][4] = {
        {"Memory", "50", "10", "31"},
        {"Age", "45", "16", "62"},
        {"Education", "13.5", "3", "16"},
        {"Vocabulary", "48", "9.5", "55"},
    };
    for (int r = 0; r < 4; ++r)
        for (int c = 1; c <= 4; ++c) grid->setCell(c, r, QString::fromLatin1(rows[r][c - 1]));
    QApplication::processEvents();
    bool ok = save(worksheet, folder, QStringLiteral("worksheet.png"));

    // The lower triangle: r(Memory, Age) and so on, row by row.
    const char* const correlations[][3] = {
        {"1", "2", "-0.400"}, {"1", "3", "0.350"}, {"1", "4", "0.500"},
        {"2", "3", "-0.200"}, {"2", "4", "0.100"}, {"3", "4", "0.450"},
    };
    SqMatFrm::runWhenShown([&](SqMatFrm& form) {
        for (const auto& entry : correlations)
            form.cell(std::stoi(entry[0]), std::stoi(entry[1]))
                ->setText(QString::fromLatin1(entry[2]));
        QApplication::processEvents();
        ok = save(form, folder, QStringLiteral("matrix.png")) && ok;
        form.continueMatrix();
    });
    worksheet.cmdComputeClick();
    QApplication::processEvents();
    if (!viewer.isVisible() || messages.Errors() > 0) {
        std::fprintf(stderr, "the example analysis did not reach the results viewer: %s\n",
                     messages.LastText().c_str());
        return 1;
    }
    ok = save(viewer, folder, QStringLiteral("viewer.png")) && ok;

    // A second case, with notes, against the same statistics.
    viewer.cmdReturnClick();
    grid->setCell(4, 0, QStringLiteral("62"));
    worksheet.findChild<QPlainTextEdit*>(QStringLiteral("memoComments"))
        ->setPlainText(QStringLiteral("Second case: Memory 62"));
    SqMatFrm::runWhenShown([](SqMatFrm& form) { form.continueMatrix(); });
    worksheet.cmdComputeClick();
    QApplication::processEvents();
    if (viewer.reports().size() != 2 || messages.Errors() > 0) {
        std::fprintf(stderr, "the second analysis did not reach the results viewer: %s\n",
                     messages.LastText().c_str());
        return 1;
    }
    // Each figure with the last lines of its report above it, and then
    // the viewer made tall, at the end of the first report: its figure
    // and the start of the second report.
    QPlainTextEdit* memo = viewer.memoResults();
    std::vector<int> figureLines;
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next())
        if (block.text().contains(QChar::ObjectReplacementCharacter))
            figureLines.push_back(block.blockNumber());
    for (std::size_t i = 0; i < figureLines.size(); ++i) {
        memo->verticalScrollBar()->setValue(figureLines[i] - 2);
        QApplication::processEvents();
        ok = save(viewer, folder, QStringLiteral("viewer-figures-%1.png").arg(i + 1)) && ok;
    }
    if (!figureLines.empty()) {
        viewer.resize(viewer.width(), 1400);
        QApplication::processEvents();
        memo->verticalScrollBar()->setValue(figureLines.front() - 20);
        QApplication::processEvents();
        ok = save(viewer, folder, QStringLiteral("viewer-tall.png")) && ok;
    }
    QString error;
    ReportPrinter::PageDecoration decoration;
    decoration.printedAt = QDateTime::currentDateTime();
    if (!ReportPrinter::writePdf(folder.filePath(QStringLiteral("results.pdf")),
                                 viewer.printItems(false), ReportPrinter::printFont(memo->font()),
                                 decoration, error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        ok = false;
    }

    // The saved data file now holds the example; opened under a name of
    // its own, with the case's memory score retyped for another patient.
    viewer.cmdReturnClick();
    const QString named = dataFolder.filePath(QStringLiteral("memory.txt"));
    if (!QFile::copy(dataFolder.filePath(QStringLiteral("Vornex.txt")), named) ||
        !worksheet.fileMenu().openFile(named)) {
        std::fprintf(stderr, "the example could not be opened as %s\n", qPrintable(named));
        return 1;
    }
    grid->setCell(4, 0, QStringLiteral("33"));
    QApplication::processEvents();
    ok = saveWithTitle(worksheet, folder, QStringLiteral("worksheet-file.png")) && ok;

    // The published-equation page with the example equation (Fluency from
    // Age and Education).
    worksheet.pages()->showEquationPage();
    EquationPage* page = worksheet.pages()->equation()->page();
    const char* const boxes[] = {"2", "212", "28.4", "10.2", ""};
    for (int n = 0; n < EquationPage::kBoxCount; ++n)
        page->box(static_cast<EquationPage::Box>(n))->setText(QString::fromLatin1(boxes[n]));
    const char* const equationRows[3][5] = {
        {"Fluency", "", "", "", "24"},
        {"Age", "-0.21", "58.3", "14.9", "71"},
        {"Education", "1.65", "12.6", "3.1", "16"},
    };
    for (int r = 0; r < 3; ++r)
        for (int c = 1; c <= 5; ++c)
            page->grid->setCell(c, r, QString::fromLatin1(equationRows[r][c - 1]));
    QApplication::processEvents();
    ok = save(worksheet, folder, QStringLiteral("equation.png")) && ok;
    return ok ? 0 : 1;
}
