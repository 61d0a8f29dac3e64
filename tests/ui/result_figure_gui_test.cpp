// The figures drawn: rendered to images, with pixels looked up where the
// core puts the case's marks (the discrepancy on the curve, the shaded
// tail on its side only, the obtained and predicted scores), at device
// pixel ratios 1 and 2; and the figures in the results viewer, after each
// report, left out of the saved text.

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <cmath>
#include <cstdlib>

#include "figure_test_support.h"
#include "report_figure_object.h"
#include "result_figure_painter.h"
#include "result_figures.h"
#include "ui_test_support.h"

namespace {

bool Near(const QColor& a, const QColor& b, int tolerance = 40) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue()) <=
           tolerance;
}

// The figure drawn on a white image of width w (device-independent
// pixels) at a device pixel ratio.
struct Rendered {
    QImage image;
    ResultFigurePainter::Geometry geometry;
    qreal ratio = 1;

    // The colour at a point given in device-independent pixels.
    QColor at(qreal x, qreal y) const {
        return image.pixelColor(static_cast<int>(std::floor(x * ratio)),
                                static_cast<int>(std::floor(y * ratio)));
    }
    // True when some pixel within one device-independent pixel of the
    // point has colour c.
    bool near(qreal x, qreal y, const QColor& c) const {
        for (qreal dx = -1; dx <= 1; dx += 0.5)
            for (qreal dy = -1; dy <= 1; dy += 0.5)
                if (Near(at(x + dx, y + dy), c)) return true;
        return false;
    }
};

Rendered Render(const ResultFigures& figures, qreal width, qreal ratio) {
    const QFont font = ReportFigureObject::screenFont();
    Rendered r;
    r.ratio = ratio;
    QImage probe(1, 1, QImage::Format_RGB32);
    probe.setDevicePixelRatio(ratio);
    const qreal height = ResultFigurePainter::heightFor(width, QFontMetricsF(font, &probe));
    r.image = QImage(static_cast<int>(std::ceil(width * ratio)),
                     static_cast<int>(std::ceil(height * ratio)), QImage::Format_RGB32);
    r.image.setDevicePixelRatio(ratio);
    r.image.fill(Qt::white);
    QPainter painter(&r.image);
    const QRectF area(0, 0, width, height);
    ResultFigurePainter(font).paint(painter, area, figures);
    painter.end();
    r.geometry = ResultFigurePainter::geometry(area, QFontMetricsF(font, &r.image));
    return r;
}

TEST(ResultFigurePainter, MarksFallWhereTheCorePutsThem) {
    const struct {
        long double criterion;
        qreal ratio;
    } cases[] = {{40, 1}, {40, 2}, {84, 1}, {84, 2}, {10, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "criterion " << static_cast<double>(c.criterion) << ", ratio " << c.ratio);
        const SummaryStatistics s = WorkedStats(c.criterion);
        const ResultFigures figures = MakeResultFigures(s, RunWorked(s));
        const Rendered r = Render(figures, 720, c.ratio);
        if (c.criterion == 40 && c.ratio == 1 && qEnvironmentVariableIsSet("VORNEX_FIGURE_PNG"))
            r.image.save(qEnvironmentVariable("VORNEX_FIGURE_PNG"));

        // The case's mark: a line across the curve's frame at D.
        const DiscrepancyFigure& d = figures.Discrepancy;
        const QRectF plot = r.geometry.density;
        const qreal markX = ResultFigurePainter::mapX(d.Axis, plot, d.Discrepancy);
        for (const qreal fraction : {0.05, 0.5, 0.95})
            EXPECT_TRUE(r.near(markX, plot.top() + fraction * plot.height(),
                               ResultFigurePainter::kCaseColour))
                << "mark at " << fraction;
        // The tail is shaded on its side of the mark, just above the axis,
        // and not on the other side.
        const qreal step = 0.3 * d.StandardError;
        const double outward = d.Tail == TailSide::Lower ? -step : step;
        const qreal tailX = ResultFigurePainter::mapX(d.Axis, plot, d.Discrepancy + outward);
        const qreal otherX = ResultFigurePainter::mapX(d.Axis, plot, d.Discrepancy - outward);
        // (Far out, the tail is too thin to look at.)
        const qreal y = plot.bottom() - 3;
        if (std::fabs(d.TValue) < 3) {
            EXPECT_TRUE(Near(r.at(tailX, y), ResultFigurePainter::kTailColour))
                << r.at(tailX, y).name().toStdString();
            EXPECT_TRUE(Near(r.at(otherX, y), Qt::white)) << r.at(otherX, y).name().toStdString();
        }

        // The scores: the obtained score's dot and the predicted score's bar.
        const PredictionFigure& p = figures.Prediction;
        const QRectF strip = r.geometry.prediction;
        const qreal obtainedX = ResultFigurePainter::mapX(p.Axis, strip, p.Obtained);
        EXPECT_TRUE(r.near(obtainedX, strip.center().y(), ResultFigurePainter::kCaseColour));
        const qreal predictedX = ResultFigurePainter::mapX(p.Axis, strip, p.Predicted);
        EXPECT_TRUE(r.near(predictedX, strip.top() + 2, ResultFigurePainter::kCurveColour));
        // The interval's bar lies between its ends, and not beyond them.
        const qreal lowX = ResultFigurePainter::mapX(p.Axis, strip, p.IntervalLower);
        const qreal highX = ResultFigurePainter::mapX(p.Axis, strip, p.IntervalUpper);
        const qreal between =
            (p.Obtained < p.Predicted) ? (predictedX + highX) / 2 : (lowX + predictedX) / 2;
        EXPECT_TRUE(Near(r.at(between, strip.center().y()), ResultFigurePainter::kIntervalColour));
        EXPECT_TRUE(Near(r.at(lowX - 6, strip.center().y()), Qt::white) ||
                    r.near(lowX - 6, strip.center().y(), ResultFigurePainter::kCaseColour));

        // The estimated percentage's diamond on its scale.
        const qreal percentX =
            ResultFigurePainter::mapX(d.PercentageAxis, r.geometry.percentage, d.Percentage);
        EXPECT_TRUE(
            r.near(percentX, r.geometry.percentage.center().y(), ResultFigurePainter::kCaseColour));
    }
}

TEST(ResultFigurePainter, TheFigureFitsItsHeightAndLeavesTheAreaAlone) {
    const SummaryStatistics s = WorkedStats(40);
    const ResultFigures figures = MakeResultFigures(s, RunWorked(s));
    const QFont font = ReportFigureObject::screenFont();
    QImage image(900, 700, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QRectF area(50, 40, 700,
                      ResultFigurePainter::heightFor(700, QFontMetricsF(font, &image)));
    {
        QPainter painter(&image);
        ResultFigurePainter(font).paint(painter, area, figures);
    }
    // Nothing drawn outside the area; something in every part of it.
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if (!area.adjusted(-1, -1, 1, 1).contains(x, y)) {
                ASSERT_EQ(image.pixelColor(x, y), QColor(Qt::white)) << x << ", " << y;
            }
    const auto g = ResultFigurePainter::geometry(area, QFontMetricsF(font, &image));
    EXPECT_GT(g.density.top(), area.top());
    EXPECT_LT(g.density.bottom(), g.percentage.top());
    EXPECT_LT(g.percentage.bottom(), g.prediction.top());
    EXPECT_LT(g.prediction.bottom(), area.bottom());
}

class ViewerFiguresTest : public ::testing::Test {
protected:
    void SetUp() override {
        viewer = std::make_unique<TfrmTemplateResults>(messages);
        viewer->setTerminateAction([] {});
    }
    void TearDown() override {
        viewer.reset();
        Settle();
    }
    void Append(const SummaryStatistics& s) {
        viewer->appendReport("Vornex", "User's Notes:", s, RunWorked(s));
    }

    RecordingMessages messages;
    std::unique_ptr<TfrmTemplateResults> viewer;
};

TEST_F(ViewerFiguresTest, EachReportIsFollowedByItsFiguresWhichTheSavedTextLeavesOut) {
    Append(WorkedStats(40, {"Patient A"}));
    Append(WorkedStats(84, {"Patient B"}));
    const QTextDocument* document = viewer->memoResults()->document();
    EXPECT_EQ(document->toPlainText().count(QChar::ObjectReplacementCharacter), 2);

    // The saved text is the reports' lines, exactly.
    std::vector<std::string> expected;
    for (const auto& report : viewer->reports())
        expected.insert(expected.end(), report.begin(), report.end());
    ExpectSameLines(viewer->textLines(), expected);

    // Printed, each figure stands right after its report's last line, and
    // holds that report's analysis.
    const ReportItems items = viewer->printItems(false);
    std::vector<std::size_t> figureAt;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].isFigure()) figureAt.push_back(i);
    ASSERT_EQ(figureAt.size(), 2u);
    EXPECT_EQ(figureAt[0], viewer->reports()[0].size());
    EXPECT_EQ(figureAt[1], viewer->reports()[0].size() + 1 + viewer->reports()[1].size());
    EXPECT_NEAR(items[figureAt[0]].figures->Discrepancy.Discrepancy, -22, 1e-9);
    EXPECT_NEAR(items[figureAt[1]].figures->Discrepancy.Discrepancy, 22, 1e-9);
    EXPECT_EQ(items[figureAt[0]].figures->Prediction.VariableName, "Naming");

    // Copied, the text comes without the figures' object characters.
    viewer->memoResults()->selectAll();
    viewer->memoResults()->copy();
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_FALSE(copied.contains(QChar::ObjectReplacementCharacter));
    EXPECT_EQ(copied, ReportFigureObject::plainText(*document));

    // Typing after the figures, and clearing, work on the text as before.
    QPlainTextEdit* memo = viewer->memoResults();
    QTextCursor end(memo->document());
    end.movePosition(QTextCursor::End);
    memo->setTextCursor(end);
    memo->setFocus();
    QTest::keyClicks(memo, "typed");
    EXPECT_EQ(viewer->textLines().back(), "typed");
    messages.answers = {true};
    viewer->cmdClearResultsClick();
    EXPECT_TRUE(viewer->textLines().empty());
    EXPECT_TRUE(viewer->printItems(false).size() <= 1u);
}

TEST_F(ViewerFiguresTest, TheFigureIsDrawnInTheTextAreaAsWideAsItsLines) {
    Append(WorkedStats(40));
    viewer->show();
    Settle();
    QPlainTextEdit* memo = viewer->memoResults();
    // Scroll so that the figure's line is the first one shown.
    const QTextBlock figureBlock =
        memo->document()->findBlockByNumber(static_cast<int>(viewer->reports()[0].size()));
    ASSERT_TRUE(figureBlock.text().contains(QChar::ObjectReplacementCharacter));
    const QRectF shownAt = memo->document()->documentLayout()->blockBoundingRect(figureBlock);
    EXPECT_LE(shownAt.width(), ReportFigureObject::kMaxWidth + 50);
    EXPECT_GT(shownAt.height(), 150);
    memo->verticalScrollBar()->setValue(figureBlock.blockNumber());
    Settle();
    const QImage shot = memo->viewport()->grab().toImage();
    // The case's colour shows somewhere in the text area.
    int casePixels = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (Near(shot.pixelColor(x, y), ResultFigurePainter::kCaseColour, 30)) ++casePixels;
    EXPECT_GT(casePixels, 50);
}

}  // namespace
