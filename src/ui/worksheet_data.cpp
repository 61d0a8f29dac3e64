// The worksheet's side of the saved summary-statistics file: reading it at
// start, writing it after an accepted matrix, and the entries record that
// the file, the run checks and the analysis record are built from.

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <filesystem>

#include "summary_file.h"
#include "summary_grid.h"
#include "worksheet_form.h"

namespace {

std::filesystem::path toPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

}  // namespace

WorksheetEntries TfrmTemplate::currentEntries() const {
    m_grid->commitEditor();
    WorksheetEntries entries;
    entries.PredictorCountText = inputBox(1)->text().toStdString();
    entries.SampleSizeText = inputBox(2)->text().toStdString();
    for (int r = 0; r < m_grid->storedRowCount(); ++r) {
        GridRow row;
        for (int c = 1; c <= 4; ++c) row.Cell(c) = m_grid->cell(c, r).toStdString();
        entries.Grid.push_back(row);
    }
    entries.Matrix = m_storedMatrix;
    return entries;
}

void TfrmTemplate::LoadPreviousData() {
    const SummaryFileLoad load = LoadSummaryFile(toPath(m_dataFilePath), m_messages);
    m_dataLoaded = load.DataLoaded;
    {
        // The file's k sizes the grid below, as the file says; the k box's
        // change handler is not to resize it first.
        const QSignalBlocker blocker(inputBox(1));
        inputBox(1)->setText(QString::fromStdString(load.Entries.PredictorCountText));
    }
    inputBox(2)->setText(QString::fromStdString(load.Entries.SampleSizeText));
    if (m_configuration.HasGrid) {
        for (int r = 0; r < static_cast<int>(load.Entries.Grid.size()); ++r)
            for (int c = 1; c <= 4; ++c)
                m_grid->setCell(
                    c, r,
                    QString::fromStdString(load.Entries.Grid[static_cast<std::size_t>(r)].Cell(c)));
        m_grid->setGridRowCount(load.GridRowCount);
        SizeGrid();
    }
    if (m_configuration.HasMatrix) m_storedMatrix = load.Entries.Matrix;
    for (int n = 1; n <= 8; ++n) {
        const bool live = n <= m_configuration.LiveInputCount;
        inputBox(n)->setVisible(live);
        inputLabel(n)->setVisible(live);
    }
}

bool TfrmTemplate::SaveCurrentData(int matrixDimension) {
    return SaveSummaryFile(toPath(m_dataFilePath), currentEntries(), matrixDimension, m_messages);
}
