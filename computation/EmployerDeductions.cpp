#include "computation/EmployerDeductions.h"

#include <algorithm>
#include <array>

#include "computation/IncomeDictCode.h"
#include "computation/PropertyPurchaseDeductions.h"
#include "computation/TaxYearFigures.h"
#include "model/Declaration.h"

namespace {

// The social expenses under the one limit of 120 000 roubles a year (tax law, article 219,
// point 2): the taxpayer's and a brother's or sister's education, medical services, personal
// insurance, pension contributions under contracts, additional funded-pension contributions.
constexpr std::array<std::int32_t, 6> SocialExpenseCodes{320, 323, 324, 325, 327, 328};

// The codes of a first or second child, one child each, and their doubled forms; the others of
// 126 to 149 may stand for several children.
constexpr std::array<std::int32_t, 4> OneChildCodes{126, 127, 130, 131};
constexpr std::array<std::int32_t, 8> OneChildDoubleCodes{134, 135, 136, 137, 142, 143, 144, 145};

template <typename Codes>
bool isAmong(const Codes& codes, std::int32_t code)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

EmployerDeductionCap alone(std::int32_t code, Currency most)
{
    return {{code}, most};
}

// Whether a property object the declaration claims was acquired before 2014, when loan interest
// had no limit.
bool claimsObjectBefore2014(const mTDeclaration& declaration)
{
    const mTConstructionDeduct& purchase = declaration.ConstructionDeduct;
    if (purchase.Granted == 0)
        return false;
    return std::any_of(purchase.ObjectList.begin(), purchase.ObjectList.end(), [](const auto& object) {
        return AcquisitionYear(*object) < FirstYearOfNewPurchaseRules;
    });
}

} // namespace

bool IsEmployerDeductionCode(std::int32_t code)
{
    return FirstRowListsDeduction(TotalIncomeCode, code);
}

bool IsEmployerDeductionSum(Currency sum)
{
    return AmountFitsDigits(sum, EmployerDeductionWholeDigits, EmployerDeductionFractionDigits);
}

bool CountsEmployerDeduction(const mbTSSCDeduct& record)
{
    return IsEmployerDeductionCode(record.Code) && IsEmployerDeductionSum(record.Sum);
}

std::optional<EmployerDeductionCap> EmployerDeductionCapOf(std::int32_t code, const mTDeclaration& declaration)
{
    if (code == 104)
        return alone(code, PersonalDeduction104Yearly);
    if (code == 105)
        return alone(code, PersonalDeduction105Yearly);
    if (isAmong(OneChildCodes, code))
        return alone(code, ForWholeYear(FirstChildrenMonthly));
    if (isAmong(OneChildDoubleCodes, code))
        return alone(code, ForWholeYear(Doubled(FirstChildrenMonthly)));
    if (code == 311)
        return alone(code, PurchaseLimit);
    if (code == 312 && !claimsObjectBefore2014(declaration))
        return alone(code, PurchaseInterestLimit);
    if (isAmong(SocialExpenseCodes, code))
        return EmployerDeductionCap{{SocialExpenseCodes.begin(), SocialExpenseCodes.end()}, SocialExpenseLimit};
    return std::nullopt;
}
