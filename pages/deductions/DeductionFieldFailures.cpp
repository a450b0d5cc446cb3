#include "pages/deductions/DeductionFieldFailures.h"

std::vector<DeductionFailure> deductionFieldFailures(const mTDeclaration& declaration, DeductionPage page)
{
    std::vector<DeductionFailure> failures;
    for (const DeductionFieldFault& fault : DeductionFieldFaults(declaration, page))
        failures.push_back({fault.element, QString::fromStdString(fault.message)});
    return failures;
}
