#pragma once

#include <cstdint>
#include <vector>

#include "pages/deductions/DeductionFieldFailures.h"

class mTDeclaration;

// The rules of the standard deductions page that a file may break, though the page's own fields
// never do: a code or a status the page does not know, a count, a month's choice or an amount its
// field refuses (DeductionFieldRules.h), and the entrepreneur's month table held against its
// ticks or without business income. The page shows and keeps such values for the
// user to choose; the page and the whole-declaration check both judge the declaration by these
// rules.

// The page's check elements. 2 is the whole check's rule of deductions granted by several
// employers at once, which names no field.
enum StandardDeductionElement : std::uint16_t {
    PersonalCodeElement = 3,
    ParentStatusElement,
    MonthsWithoutBusinessElement,
    FirstUntickedMonthElement, // January; each month after it the next
};

// What the claimed standard deductions break, in the page's order; empty where nothing.
std::vector<DeductionFailure> standardDeductionFailures(const mTDeclaration& declaration);
