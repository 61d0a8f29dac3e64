#pragma once

// Where a check of a worksheet page's entries stopped: one of the page's
// fields (FieldKind, an enumeration whose None means that every check
// passed), with the grid or matrix cell for the cells.

template <class FieldKind>
struct FieldLocation {
    FieldKind Field = FieldKind::None;
    int Column = 0;
    int Row = 0;

    bool operator==(const FieldLocation&) const = default;
};
