#pragma once

#include <QObject>

#include <functional>

#include "run_source.h"

class QWidget;
class TfrmTemplateResults;
class UserMessages;

// The run path both worksheet pages share, over the page's RunSource and
// controls:
// - Continue (cmdComputeClick): the entries checked in their fixed order,
//   the faulty entry highlighted while its message is up and focused
//   afterwards; the matrix form when the source asks for a matrix (the
//   worksheet hidden meanwhile); the entries saved; the analysis, and its
//   report appended to the results viewer, which replaces the worksheet.
// - Clear Data (btnclearDataClick): after its question, every box, the
//   notes, every grid row held (hidden ones too, so that a cleared sample
//   does not come back when k is raised) and the session's matrix and
//   saved file; the grid's first four names go back to their defaults.
// - The key wiring: the k box sizes the grid and is capped on each key
//   release; the numeric boxes go through the numeric key rules; the notes
//   keep to their length; a control that takes the focus is scrolled into
//   view.
class RunController : public QObject {
    Q_OBJECT

public:
    RunController(RunSource& source, RunControls controls, UserMessages& messages,
                  QObject* parent = nullptr);
    ~RunController() override;

    // The viewer reports are appended to.
    void setResultsViewer(TfrmTemplateResults* viewer) { m_viewer = viewer; }

    void cmdComputeClick();
    void btnclearDataClick();
    // The k box's change and key release.
    void kBoxChange();
    void kBoxKeyUp();

    // Highlights an entry: a box focused with its text selected, or the
    // grid cell made current (and edited when focus is true).
    void pointAt(const EntryTarget& target, bool focus);

signals:
    // A matrix was accepted on the matrix form.
    void matrixAccepted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onFocusChanged(QWidget* old, QWidget* now);
    bool guarded(const std::function<void()>& command);
    // The worksheet window the page stands in.
    QWidget* window() const;

    RunSource& m_source;
    RunControls m_controls;
    UserMessages& m_messages;
    TfrmTemplateResults* m_viewer = nullptr;
};
