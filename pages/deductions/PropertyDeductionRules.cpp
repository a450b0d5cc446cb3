/*
 * Passes the property page's field rules on to the shared deductionFieldFailures check.
 */
#include "pages/deductions/PropertyDeductionRules.h"

std::vector<DeductionFailure> propertyFieldFailures(const mTDeclaration& declaration)
{
    return deductionFieldFailures(declaration, DeductionPage::Property);
}
