#pragma once

#include <vector>

#include "computation/InvestmentAmounts.h"
#include "pages/deductions/DeductionFieldFailures.h"

class mTDeclaration;

// The rules of the fields of the securities losses and investment deductions page: each amount
// it claims (InvestmentAmounts.h) and each account's dates, sum and sign as their fields take
// them. No edit of the page leaves one broken, but a file may, and the page shows it as it is
// rather than as another figure. The page and the whole-declaration check both judge the
// declaration by them.

// The broken ones, in the page's order: the amounts, then the accounts.
std::vector<DeductionFailure> investmentFieldFailures(const mTDeclaration& declaration);
