/*
 * Maps a grid column number to the matching text of a row, so that loops over columns can read and
 * write cells.
 */
#include "equation_entries.h"

#include <stdexcept>
#include <utility>

std::string& EquationRow::Cell(int column) {
    // std::as_const picks the const overload; without it this function would call itself
    // endlessly.
    return const_cast<std::string&>(std::as_const(*this).Cell(column));
}

const std::string& EquationRow::Cell(int column) const {
    switch (column) {
        case kEquationNameColumn:
            return Name;
        case kEquationCoefficientColumn:
            return Coefficient;
        case kEquationMeanColumn:
            return Mean;
        case kEquationSDColumn:
            return SD;
        case kEquationCaseScoreColumn:
            return CaseScore;
        default:
            throw std::out_of_range("equation grid column must be from 1 to 5");
    }
}
