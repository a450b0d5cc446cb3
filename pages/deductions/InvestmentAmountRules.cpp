/*
 * Passes the investment page's field rules on to the shared deductionFieldFailures check.
 */
#include "pages/deductions/InvestmentAmountRules.h"

std::vector<DeductionFailure> investmentFieldFailures(const mTDeclaration& declaration)
{
    return deductionFieldFailures(declaration, DeductionPage::Investment);
}
