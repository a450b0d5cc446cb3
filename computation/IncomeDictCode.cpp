/*
 * Answers questions about income codes by a linear search of the IncomeDictCodes table. Each entry
 * carries a foreign flag and a '|'-separated list of the deduction codes it allows. The lookups
 * decide whether a code is known or foreign and whether a deduction fits an income and residency.
 * PayerLineCodeFailure applies them, with the month and sum rules, to one income line.
 */
#include "computation/IncomeDictCode.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "computation/IncomeDictCodes.h"
#include "computation/IncomeCodeSets.h"
#include "computation/IncomeLineRules.h"
#include "model/IncomeKinds.h"
#include "model/Money.h"
#include "model/Sourse.h"

namespace {

const IncomeDictCode* findCode(std::int32_t incomeCode)
{
    // The first entry with the code wins, so a later duplicate is never seen.
    const auto found = std::find_if(std::begin(IncomeDictCodes), std::end(IncomeDictCodes),
                                    [&](const IncomeDictCode& code) { return code.income == incomeCode; });
    return found == std::end(IncomeDictCodes) ? nullptr : found;
}

bool listed(std::string_view codes, std::int32_t code)
{
    // Whole pieces are compared as decimal text, so 20 does not match "201". Searching "104|105"
    // for 105: "104" fails, then the rest "105" matches.
    const std::string wanted = std::to_string(code);
    while (!codes.empty()) {
        const std::size_t bar = codes.find('|');
        if (codes.substr(0, bar) == wanted)
            return true;
        // Without another bar the list is used up and the loop ends.
        codes = bar == std::string_view::npos ? std::string_view() : codes.substr(bar + 1);
    }
    return false;
}

} // namespace

bool IsDictionaryIncomeCode(std::int32_t incomeCode)
{
    // 0 is never taken as a dictionary code.
    return incomeCode != 0 && findCode(incomeCode) != nullptr;
}

bool IsKnownIncomeCode(std::int32_t incomeCode)
{
    return IsDictionaryIncomeCode(incomeCode) || HasOwnIncomeKind(incomeCode);
}

bool IsDictionaryForeignIncomeCode(std::int32_t incomeCode)
{
    const IncomeDictCode* income = findCode(incomeCode);
    return income && income->foreign;
}

bool FirstRowListsDeduction(std::int32_t incomeCode, std::int32_t deductionCode)
{
    const IncomeDictCode* income = findCode(incomeCode);
    return income && listed(income->deductions, deductionCode);
}

bool DictionaryAllowsDeduction(std::int32_t incomeCode, std::int32_t deductionCode, bool resident)
{
    // No deduction always fits, before residency is weighed.
    if (deductionCode == 0)
        return true;
    if (!IsDictionaryIncomeCode(incomeCode) || (!resident && !nonResidentMayDeduct(incomeCode)))
        return false;
    // A securities or partnership income takes a deduction that any entry after the first lists,
    // not only its own.
    if (IsSecuritiesOrPartnershipIncome(incomeCode))
        return std::any_of(std::begin(IncomeDictCodes) + 1, std::end(IncomeDictCodes),
                           [&](const IncomeDictCode& code) { return listed(code.deductions, deductionCode); });
    return FirstRowListsDeduction(incomeCode, deductionCode);
}

// Checks run in order: code, then the month (only with `withMonth`), then the amount, then the
// deduction. The message names the first failure found.
std::string PayerLineCodeFailure(const mTIncome& line, bool withMonth)
{
    const std::string code = std::to_string(line.IncomeCode);
    if (!IsKnownIncomeCode(line.IncomeCode))
        return "кода дохода " + code + " нет в справочнике видов доходов";
    if (withMonth && !IsYearMonth(line.Month))
        return "месяц получения дохода " + std::to_string(line.Month) + " не от 1 до 12";
    const auto refused = [](const char* sum) {
        return std::string(sum) + " не может быть меньше нуля и содержать более " + std::to_string(MoneyWholeDigits)
               + " цифр до запятой и " + std::to_string(MoneyFractionDigits) + " после";
    };
    if (!AmountFitsDigits(line.Amount, Money12_2))
        return refused("сумма дохода");
    if (!AmountFitsDigits(line.Deduction, Money12_2))
        return refused("сумма вычета");
    // Empty when the line passes every check.
    return {};
}
