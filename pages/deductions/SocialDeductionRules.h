#pragma once

#include <vector>

#include "pages/deductions/DeductionFieldFailures.h"

class mTDeclaration;
class mTSocialDeduct;

// The rules of the social deductions page. The page and the whole-declaration check both judge
// the declaration by them.

// True when the deduction is claimed with no expense, no child's education and no contract.
bool socialDeductionIsEmpty(const mTSocialDeduct& social);

// The claimed sums, children's education sums and contracts whose fields refuse what the
// declaration holds, in the page's order.
std::vector<DeductionFailure> socialFieldFailures(const mTDeclaration& declaration);
