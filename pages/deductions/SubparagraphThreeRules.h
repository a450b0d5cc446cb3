#pragma once

#include <cstdint>

#include <QString>

#include "pages/deductions/InvestmentAmountRules.h"

class mTInvDeduct;

// The rule that the deduction of an investment account's income (subparagraph 3 of article 219.1
// of the tax code) is never claimed together with the deduction of the contributions to an
// account (subparagraph 2): neither an amount of it to return nor an account beside it. The page
// lets no one enter both, but a file may hold both, which the page keeps and shows for the user
// to choose. The page and the whole-declaration check both judge the declaration by it.

// The page's check element of the rule, after the amounts'; it focuses the box of subparagraph 3.
inline constexpr std::uint16_t SubparagraphThreeElement = LossPartnershipIISElement + 1;

// What the claimed deduction of subparagraph 3 is held with; empty when nothing excludes it.
QString subparagraphThreeConflict(const mTInvDeduct& investment);
