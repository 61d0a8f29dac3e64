// Layout that holds at any font size and screen: the grid's columns are
// wide enough for the longest entries the length rules allow and its
// headings stand over them; the matrix form shows the variable names as
// row and column headings aligned with its cells; every window stays
// inside the available screen area with every control reachable, and the
// results viewer can be resized and maximised.
//
// CTest runs the ScreenFit cases again on a 1280 x 1024 screen at 125 %,
// 150 % and 200 % (QT_SCALE_FACTOR), where the design sizes no longer fit.

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTest>

#include "correlation_matrix_form.h"
#include "matrix_cell.h"
#include "summary_grid.h"
#include "ui_test_support.h"
#include "worksheet_pages.h"

namespace {

// Room a text needs in a cell of the grid: its advance, the view's text
// margins on both sides and the grid line.
int CellRoom(const QWidget* view, const QString& text) {
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    return view->fontMetrics().horizontalAdvance(text) + 2 * margin + 1;
}

// ---- The grid's columns at several font sizes ------------------------------

class GridColumnsTest : public DesktopTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        m_font = QApplication::font();
        QFont font = m_font;
        font.setPointSize(GetParam());
        QApplication::setFont(font);
    }
    void TearDown() override {
        DesktopTest::TearDown();
        QApplication::setFont(m_font);
    }
    QFont m_font;
};

TEST_P(GridColumnsTest, ColumnsFitTheLongestEntriesAndHeadingsStandOverThem) {
    Start();
    TypeK("3");
    SummaryGrid* grid = Grid();
    // Thirteen characters, the most a name may have without a warning...
    for (const char* name : {"Verbal Fluenc", "Predictor 10", "Memory (WMS)"})
        EXPECT_GE(grid->columnWidth(1), CellRoom(grid, QString::fromLatin1(name))) << name;
    // ... and six, the most a number may have.
    for (int c = 2; c <= 4; ++c)
        for (const char* number : {"-0.999", "123456", "-12345", "99.999"})
            EXPECT_GE(grid->columnWidth(c), CellRoom(grid, QString::fromLatin1(number)))
                << "column " << c << ": " << number;
    // The number column holds "13".
    EXPECT_GE(grid->columnWidth(0), CellRoom(grid, QStringLiteral("13")));
    // Rows are tall enough for the text.
    EXPECT_GE(grid->rowHeight(0), grid->fontMetrics().height() + 2);
    // Every column shows whole: no horizontal scrolling inside the grid.
    int columns = 0;
    for (int c = 0; c < SummaryGrid::kColumnCount; ++c) columns += grid->columnWidth(c);
    EXPECT_LE(columns, grid->viewport()->width());

    // Each heading stands over its column and is as wide as it.
    const char* const headings[] = {"lblItems", "lblCol1", "lblCol2", "lblCol3", "lblCol4"};
    for (int c = 0; c < SummaryGrid::kColumnCount; ++c) {
        auto* heading = Find<QLabel>(headings[c]);
        const int columnLeft =
            grid->mapTo(grid->parentWidget(), QPoint(grid->columnViewportPosition(c), 0)).x() +
            grid->viewport()->x();
        EXPECT_NEAR(heading->x(), columnLeft, 2) << headings[c];
        EXPECT_EQ(heading->width(), grid->fittedColumnWidth(c)) << headings[c];
        EXPECT_LE(grid->fittedColumnWidth(c), grid->columnWidth(c)) << headings[c];
        EXPECT_LE(heading->y() + heading->height(), grid->y()) << headings[c];
        // A wrapped heading fits its label.
        EXPECT_GE(heading->height(), heading->heightForWidth(heading->width())) << headings[c];
    }
    // The grid stands inside the main panel.
    EXPECT_LE(grid->x() + grid->width(), grid->parentWidget()->width());
}

INSTANTIATE_TEST_SUITE_P(PointSizes, GridColumnsTest, ::testing::Values(9, 12, 16));

// ---- The matrix form's headings and cells ----------------------------------

class MatrixHeadingsTest : public DesktopTest {};

TEST_F(MatrixHeadingsTest, NamesStandBesideTheRowsAndOverTheColumns) {
    Start();
    FillExample();
    bool shown = false;
    OnMatrixForm(
        [&](SqMatFrm& form) {
            const QStringList names = {"Memory", "Age", "Education", "Vocabulary"};
            QList<QLabel*> labels = form.findChildren<QLabel*>();
            for (int v = 1; v <= 4; ++v) {
                const QString& name = names[v - 1];
                QLabel* rowHeading = nullptr;
                QLabel* columnHeading = nullptr;
                for (QLabel* label : labels) {
                    if (!label->text().contains(name) || !label->isVisible()) continue;
                    // A heading names its variable's number as well.
                    EXPECT_TRUE(label->text().contains(QString::number(v)))
                        << label->text().toStdString();
                    const QRect box(label->mapTo(&form, QPoint(0, 0)), label->size());
                    MatrixCell* cell = form.cell(v, v);
                    const QRect cellBox(cell->mapTo(&form, QPoint(0, 0)), cell->size());
                    if (box.right() < cellBox.left())
                        rowHeading = label;
                    else
                        columnHeading = label;
                    // Row headings share their row's centre line, column
                    // headings their column's.
                    if (box.right() < cellBox.left())
                        EXPECT_NEAR(box.center().y(), cellBox.center().y(), 1)
                            << name.toStdString();
                    else
                        EXPECT_NEAR(box.center().x(), cellBox.center().x(), 1)
                            << name.toStdString();
                    // The whole name shows.
                    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(name))
                        << name.toStdString();
                }
                EXPECT_NE(rowHeading, nullptr) << "no row heading for " << name.toStdString();
                EXPECT_NE(columnHeading, nullptr) << "no column heading for " << name.toStdString();
            }
            // Cells leave room around the widest value at the form's font.
            MatrixCell* cell = form.cell(1, 2);
            const QFontMetrics metrics(cell->font());
            EXPECT_GE(cell->width(), metrics.horizontalAdvance(QStringLiteral("-0.999")) + 12);
            EXPECT_GE(cell->height(), metrics.height() + 6);
            // ... at the form's own font, not a shrunken one.
            EXPECT_GE(QFontInfo(cell->font()).pixelSize(), QFontInfo(form.font()).pixelSize());
            form.returnToWorksheet();
        },
        &shown);
    Compute();
    EXPECT_TRUE(shown);
}

// ---- Every window inside the screen ----------------------------------------

class ScreenFitTest : public DesktopTest {
protected:
    // The window is inside the available area of its screen, and each of
    // its controls that Tab reaches can be brought into view.
    static void ExpectFits(QWidget* window) {
        ASSERT_TRUE(window->isVisible());
        const QRect available = window->screen()->availableGeometry();
        const QRect frame = window->frameGeometry();
        EXPECT_TRUE(available.contains(frame))
            << window->objectName().toStdString() << " at " << frame.x() << "," << frame.y()
            << " size " << frame.width() << "x" << frame.height() << " outside " << available.x()
            << "," << available.y() << " " << available.width() << "x" << available.height();
        const auto controls = window->findChildren<QWidget*>();
        for (QWidget* control : controls) {
            // The controls the keyboard reaches.
            if (!control->isVisibleTo(window) || !(control->focusPolicy() & Qt::TabFocus)) continue;
            if (qobject_cast<QScrollArea*>(control) != nullptr) continue;
            if (control->window() != window) continue;
            // Scrolled into view, as the form scrolls to a focused control.
            for (QWidget* p = control->parentWidget(); p != nullptr && p != window;
                 p = p->parentWidget()) {
                if (auto* area = qobject_cast<QScrollArea*>(p))
                    area->ensureWidgetVisible(control, 0, 0);
            }
            const QRect box(control->mapTo(window, QPoint(0, 0)), control->size());
            // At least the control's top-left part shows inside the window.
            EXPECT_TRUE(window->rect().contains(box.topLeft()))
                << control->objectName().toStdString() << " cannot be reached in "
                << window->objectName().toStdString();
        }
    }
};

TEST_F(ScreenFitTest, EveryFormFitsTheScreen) {
    Start();
    ExpectFits(worksheet.get());
    FillExample();
    OnMatrixForm([](SqMatFrm& form) {
        ExpectFits(&form);
        TypeCells(form, kExampleCorrelations);
        form.continueMatrix();
    });
    Compute();
    ASSERT_TRUE(viewer->isVisible());
    ExpectFits(viewer.get());
}

// How far the pixels around an edge stand out from the pixels just beyond
// it: a drawn line gives a clear difference, a line lost between device
// pixels none. at is the edge in device pixels; outward points away from
// the widget.
int EdgeContrast(const QImage& image, QPoint at, QPoint outward) {
    const QColor beyond = image.pixelColor(at + 4 * outward);
    int contrast = 0;
    for (int d = -2; d <= 1; ++d) {
        const QPoint p = at + d * outward;
        if (!image.rect().contains(p)) continue;
        contrast =
            std::max(contrast, std::abs(image.pixelColor(p).lightness() - beyond.lightness()));
    }
    return contrast;
}

TEST_F(ScreenFitTest, FrameLinesAreDrawnAtThisScale) {
    Start();
    TypeK("3");
    Settle();
    auto* page = Find<QWidget>("page");
    const QImage image = page->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    const auto device = [&](QWidget* w, QPointF logical) {
        const QPointF p = QPointF(w->mapTo(page, QPoint(0, 0))) + logical;
        return QPoint(static_cast<int>(p.x() * ratio), static_cast<int>(p.y() * ratio));
    };
    // The grid's box on all four sides; the panels' dark lower and right
    // bevel lines.
    QWidget* grid = Grid();
    const double w = grid->width();
    const double h = grid->height();
    EXPECT_GT(EdgeContrast(image, device(grid, {w / 2, 0}), {0, -1}), 30) << "grid top";
    EXPECT_GT(EdgeContrast(image, device(grid, {w / 2, h}), {0, 1}), 30) << "grid bottom";
    EXPECT_GT(EdgeContrast(image, device(grid, {0, h / 2}), {-1, 0}), 30) << "grid left";
    EXPECT_GT(EdgeContrast(image, device(grid, {w, h / 2}), {1, 0}), 30) << "grid right";
    for (const char* name : {"MainPanel", "NotesStrip"}) {
        auto* panel = Find<QWidget>(name);
        const double pw = panel->width();
        const double ph = panel->height();
        EXPECT_GT(EdgeContrast(image, device(panel, {pw / 2, ph}), {0, 1}), 30)
            << name << " bottom";
        EXPECT_GT(EdgeContrast(image, device(panel, {pw, ph / 2}), {1, 0}), 30) << name << " right";
    }
}

TEST_F(ScreenFitTest, ThePublishedEquationPageFitsTheScreen) {
    Start();
    worksheet->pages()->showEquationPage();
    Settle();
    worksheet->findChild<QLineEdit*>(QStringLiteral("txtEquationK"))->setText("5");
    Settle();
    ExpectFits(worksheet.get());
    // The grid of six rows and its headings stay inside the main panel,
    // below the boxes and the note on the accuracy.
    auto* grid = Find<SummaryGrid>("grdEquation");
    auto* panel = Find<QWidget>("EquationMainPanel");
    EXPECT_EQ(grid->gridRowCount(), 6);
    EXPECT_TRUE(panel->rect().contains(grid->geometry())) << "grid outside the panel";
    const int headingsTop = Find<QLabel>("lblEquationCol5")->y();
    EXPECT_GE(headingsTop, Find<QLabel>("lblAccuracyHint")->geometry().bottom());
    EXPECT_GE(headingsTop, Find<QLineEdit>("txtRSquared")->geometry().bottom());
}

TEST_F(ScreenFitTest, TheLargestMatrixFormFitsTheScreen) {
    Start();
    Fill("5", "120",
         {{"A", "1", "1", "1"},
          {"B", "1", "1", "1"},
          {"C", "1", "1", "1"},
          {"D", "1", "1", "1"},
          {"E", "1", "1", "1"},
          {"Longest name!", "1", "1", "1"}});
    bool shown = false;
    OnMatrixForm(
        [](SqMatFrm& form) {
            ExpectFits(&form);
            form.returnToWorksheet();
        },
        &shown);
    Compute();
    EXPECT_TRUE(shown);
}

TEST_F(ScreenFitTest, TheViewerCanBeResizedAndMaximisedAndItsTextFollows) {
    Start();
    viewer->show();
    Settle();
    EXPECT_LT(viewer->minimumWidth(), viewer->maximumWidth());
    EXPECT_LT(viewer->minimumHeight(), viewer->maximumHeight());
    QPlainTextEdit* memo = viewer->memoResults();
    const QSize before = memo->size();
    // Lower: the text loses the height, the buttons keep theirs.
    viewer->resize(viewer->width(), viewer->height() - 80);
    Settle();
    EXPECT_EQ(memo->height(), before.height() - 80);
    EXPECT_EQ(memo->width(), before.width());
    // Narrower: the text loses the width (the buttons may move into two
    // rows and take some height).
    viewer->resize(viewer->width() - 100, viewer->height());
    Settle();
    EXPECT_EQ(memo->width(), before.width() - 100);
    EXPECT_GT(memo->height(), 3 * memo->fontMetrics().height());
    // The buttons stay inside the window, apart from each other and the
    // text, and wide enough for their captions.
    const auto buttons = viewer->findChildren<QPushButton*>();
    for (auto* button : buttons) {
        const QRect box(button->mapTo(viewer.get(), QPoint(0, 0)), button->size());
        EXPECT_TRUE(viewer->rect().contains(box)) << button->objectName().toStdString();
        EXPECT_GE(button->width(), button->sizeHint().width())
            << button->objectName().toStdString();
        EXPECT_FALSE(box.intersects(QRect(memo->mapTo(viewer.get(), QPoint(0, 0)), memo->size())));
        for (auto* other : buttons) {
            if (other != button) {
                EXPECT_FALSE(button->geometry().intersects(other->geometry()));
            }
        }
    }
    viewer->showMaximized();
    Settle();
    EXPECT_TRUE(viewer->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_GT(memo->width(), before.width() - 100);
    viewer->showNormal();
    viewer->hide();
}

}  // namespace
