#pragma once

#include <cstdint>
#include <vector>

#include "pages/deductions/DeductionFieldFailures.h"

class mTDeclaration;

// The rules of the social deductions page. The page and the whole-declaration check both judge
// the declaration by them.

// The page's check element of the deduction claimed with no expense, no child's education and no
// contract; it focuses the charity sum.
inline constexpr std::uint16_t NoSocialDataElement = 1;

// The broken ones, in the page's order: the deduction claimed with nothing in it, then the claimed
// sums, children's education sums and contracts whose fields refuse what the declaration holds.
std::vector<DeductionFailure> socialDeductionFailures(const mTDeclaration& declaration);
