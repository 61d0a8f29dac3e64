/*
 * Creates panels, labels and the interval radio group at given positions, centres windows, keeps
 * focus frames drawn, and wraps error reporting and file dialogs. The widgets it makes are
 * children of the parent passed in, which then owns them. Two private classes carry behaviour that
 * outlasts a call: an event filter that renews a window's focus mark at each showing, and a frame
 * that paints its own bevel at fractional scaling. A path chosen in a dialog comes back as a
 * QString, and the two path converters carry it to and from std::filesystem.
 */
#include "form_helpers.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace FormHelpers {

void centreOnScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect available = screen->availableGeometry();
    // Until the window system has framed the window, frameGeometry may lack the frame; expandedTo
    // keeps the size from falling below the client area.
    const QSize outer = window->frameGeometry().size().expandedTo(window->size());
    // On a 1920 by 1040 area at the origin, center() is (959, 519), so an 800 by 600 window moves
    // to (559, 219).
    window->move(available.center().x() - outer.width() / 2,
                 available.center().y() - outer.height() / 2);
}

namespace {

// Marks its window as one where the focus has moved by keyboard each time
// the window is shown (showing it clears the mark).
class FocusCues : public QObject {
public:
    // The window is the filter's parent: it deletes the filter, and eventFilter compares against
    // it.
    explicit FocusCues(QWidget* window) : QObject(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched == parent())
            static_cast<QWidget*>(watched)->setAttribute(Qt::WA_KeyboardFocusChange);
        // False passes the event on, so the window still handles its own showing.
        return false;
    }
};

}  // namespace

void drawFocusAlways(QWidget* window) {
    // The styles draw a focus frame only in windows where the focus has
    // moved by keyboard; this keeps the window marked so.
    window->installEventFilter(new FocusCues(window));
    // The filter acts only at the next Show event; this marks a window that is already visible.
    window->setAttribute(Qt::WA_KeyboardFocusChange);
}

namespace {

// A panel with a bevel. At a fractional device pixel ratio (125 %, 150 %)
// the style's one-pixel bevel lines fall between device pixels at some
// positions and vanish; there the bevel is filled in as one-pixel bands,
// each of which covers at least one whole device pixel.
class BevelPanel : public QFrame {
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent* event) override {
        const qreal ratio = devicePixelRatioF();
        // Whole ratios such as 1 or 2 keep the style's own bevel; 1.25 or 1.5 goes on to the bands
        // below.
        if (qFuzzyCompare(ratio, std::round(ratio))) {
            QFrame::paintEvent(event);
            return;
        }
        QPainter painter(this);
        const bool sunken = frameShadow() == QFrame::Sunken;
        // A raised panel is light at its top and left and dark at its bottom and right; a sunken
        // one swaps the two.
        const QColor topLeft = palette().color(sunken ? QPalette::Dark : QPalette::Light);
        const QColor bottomRight = palette().color(sunken ? QPalette::Light : QPalette::Dark);
        const qreal w = width();
        const qreal h = height();
        painter.fillRect(QRectF(0, 0, w, 1), topLeft);
        painter.fillRect(QRectF(0, 0, 1, h), topLeft);
        // Filled after the top and left bands, so the top-right and bottom-left corner pixels take
        // this colour.
        painter.fillRect(QRectF(0, h - 1, w, 1), bottomRight);
        painter.fillRect(QRectF(w - 1, 0, 1, h), bottomRight);
    }
};

}  // namespace

QFrame* makePanel(QWidget* parent, const QRect& geometry, bool lowered, const QString& name) {
    auto* panel = new BevelPanel(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(lowered ? QFrame::Sunken : QFrame::Raised);
    panel->setGeometry(geometry);
    return panel;
}

QLabel* makeLabel(QWidget* parent, const QString& caption, const QRect& geometry,
                  const QString& name) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    return label;
}

QGroupBox* makeIntervalChoice(QWidget* parent, const QString& name, QButtonGroup*& buttons) {
    auto* group = new QGroupBox(QStringLiteral("95% credible limit required..."), parent);
    group->setObjectName(name);
    group->setGeometry(8, 16, 225, 105);
    // The caller's pointer is set here, but the button group belongs to the group box and goes
    // with it.
    buttons = new QButtonGroup(group);
    auto* layout = new QVBoxLayout(group);
    const char* const items[] = {"Two-sided", "One-sided  lower", "One-sided upper"};
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(QString::fromLatin1(items[i]), group);
        radio->setObjectName(name + QStringLiteral("Item%1").arg(i));
        buttons->addButton(radio, i);
        layout->addWidget(radio);
    }
    return group;
}

}  // namespace FormHelpers

#include <exception>

#include "user_messages.h"

namespace FormHelpers {

// Catches only what derives from std::exception; anything else thrown passes on to the caller.
bool runGuarded(UserMessages& messages, const std::function<void()>& command) {
    try {
        command();
        return true;
    } catch (const std::exception& error) {
        messages.ShowError(error.what());
        return false;
    }
}

std::filesystem::path toFilePath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

QString fromFilePath(const std::filesystem::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

QString runFileDialog(QWidget* parent, const FileDialogKind& kind, const QString& start) {
    QFileDialog dialog(parent, kind.Title);
    dialog.setAcceptMode(kind.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(kind.Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(kind.Filters + QStringList{QStringLiteral("All files (*)")});
    dialog.setDefaultSuffix(kind.Suffix);
    const QFileInfo info(start);
    // For saving, an absolute start such as /data/run.txt is split into the folder /data and the
    // proposed name run.txt; a bare run.txt sets only the name and leaves the folder to the
    // dialog.
    if (!kind.Save) {
        dialog.setDirectory(start);
    } else if (info.isAbsolute()) {
        dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    } else {
        dialog.selectFile(start);
    }
    if (dialog.exec() != QDialog::Accepted) return {};
    // value(0) gives an empty string for an empty list, which callers read as cancelled.
    return dialog.selectedFiles().value(0);
}

PathChooser fileDialogChooser(FileDialogKind kind) {
    // The chooser holds its own copy of kind, so it can be stored and called after the argument is
    // gone.
    return [kind = std::move(kind)](QWidget* parent, const QString& start) {
        return runFileDialog(parent, kind, start);
    };
}

}  // namespace FormHelpers
