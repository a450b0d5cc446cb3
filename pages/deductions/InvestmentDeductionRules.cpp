/*
 * Gathers the investment page's failures in the page's order: first the accounts' total limit,
 * then each field failure, then the subparagraph 3 conflict.
 */
#include "pages/deductions/InvestmentDeductionRules.h"

#include "model/Declaration.h"
#include "pages/deductions/InvestmentAccountRules.h"
#include "pages/deductions/InvestmentAmountRules.h"
#include "pages/deductions/SubparagraphThreeRules.h"

std::vector<DeductionFailure> investmentDeductionFailures(const mTDeclaration& declaration)
{
    std::vector<DeductionFailure> failures;
    // Each rule adds a failure only when its message is non-empty. The message lives only inside
    // the if and is moved into the entry.
    if (QString accounts = accountsOverLimitFailure(declaration.InvDeduct); !accounts.isEmpty())
        failures.push_back({AccountsOverLimitElement, std::move(accounts)});
    // The field failures come in a temporary vector, so each one is moved across rather than
    // copied.
    for (DeductionFailure& field : investmentFieldFailures(declaration))
        failures.push_back(std::move(field));
    if (QString conflict = subparagraphThreeConflict(declaration.InvDeduct); !conflict.isEmpty())
        failures.push_back({SubparagraphThreeElement, std::move(conflict)});
    return failures;
}
