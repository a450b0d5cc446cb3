/*
 * Reports the social page's failures. First comes a claimed deduction with nothing in it, which is
 * checked only for the ordinary declaration. Then come the failures of the shared field check, so
 * both kinds can appear together.
 */
#include "pages/deductions/SocialDeductionRules.h"

#include <algorithm>
#include <iterator>

#include "computation/Residency.h"
#include "model/Declaration.h"
#include "model/SocialDeduct.h"

namespace {

// The deduction is claimed with no expense, no child's education and no contract.
bool socialDeductionIsEmpty(const mTSocialDeduct& social)
{
    // The eight expense sums. All must equal a default-constructed Currency, and there must be no
    // children's education entries and no contracts, for the deduction to count as empty.
    const Currency sums[] = {social.CharitySum,   social.CharitySum30,        social.SelfEducationSum,
                             social.MedicalSum,   social.MedicamentSum,       social.ExpensiveMedicalSum,
                             social.InsuranceSum, social.QualificationSum};
    return std::all_of(std::begin(sums), std::end(sums), [](Currency sum) { return sum == Currency(); })
           && social.ChildEduCount() == 0 && social.PensCount() == 0;
}

} // namespace

std::vector<DeductionFailure> socialDeductionFailures(const mTDeclaration& declaration)
{
    std::vector<DeductionFailure> failures;
    // Only the ordinary declaration claims the social deductions.
    if (IsOrdinaryDeclaration(declaration) && declaration.SocialDeduct.Granted != 0
        && socialDeductionIsEmpty(declaration.SocialDeduct))
        failures.push_back({NoSocialDataElement, QStringLiteral("Не введены данные по социальным налоговым вычетам")});
    // The field failures are added whether or not the empty-deduction failure was found.
    for (DeductionFailure& field : deductionFieldFailures(declaration, DeductionPage::Social))
        failures.push_back(std::move(field));
    return failures;
}
