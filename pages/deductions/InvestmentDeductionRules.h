#pragma once

#include <vector>

#include "pages/deductions/DeductionFieldFailures.h"

class mTDeclaration;

// The rules of the securities losses and investment deductions page, in the page's order: the
// accounts over the year's limit, the fields (InvestmentAmountRules.h), the deduction of
// subparagraph 3 held with another. The page and the whole-declaration check both judge the
// declaration by them.
std::vector<DeductionFailure> investmentDeductionFailures(const mTDeclaration& declaration);
