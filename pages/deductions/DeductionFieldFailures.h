#pragma once

#include <cstdint>
#include <vector>

#include <QString>

#include "computation/DeductionFieldRules.h"

class QTreeWidget;
class mTDeclaration;

// A rule of a deduction page that the declaration breaks: the page's check element, which puts
// the caret in the field or selects the row, and the message.
struct DeductionFailure {
    std::uint16_t element;
    QString message;
};

// The stored values of the page's fields that the fields refuse (DeductionFieldRules.h).
std::vector<DeductionFailure> deductionFieldFailures(const mTDeclaration& declaration, DeductionPage page);

// Where `code` is a row element, counted from `firstRow`: selects that row of `list`, focuses the
// list and is true.
bool focusFailedRow(std::uint16_t code, std::uint16_t firstRow, QTreeWidget* list);
