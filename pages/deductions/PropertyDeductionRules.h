#pragma once

#include <vector>

#include "pages/deductions/DeductionFieldFailures.h"

class mTDeclaration;

// The rules of the property deduction page: the claimed objects' kind, signs, dates, share, cost
// and interest, and the page's four sums, as their fields take them. The object dialog lets no
// one enter a value its fields refuse, but a file may hold one; the page and the
// whole-declaration check both judge the declaration by these rules.

// The broken ones, in the page's order: the four sums, then the objects.
std::vector<DeductionFailure> propertyFieldFailures(const mTDeclaration& declaration);
