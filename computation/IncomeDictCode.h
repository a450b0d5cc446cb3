#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// One income code of the income and deduction code dictionary: whether any of its rows is offered
// for foreign income, and the deduction codes its first row allows, "|"-separated ("0" among them
// for no deduction); empty when it allows none.
struct IncomeDictCode {
    std::int32_t income;
    bool foreign;
    std::string_view deductions;
};

// The total income, whose deductions in the dictionary are those an employer grants.
inline constexpr std::int32_t TotalIncomeCode = 0;

// Whether the dictionary offers the code as an income: the total income 0000 is none.
bool IsDictionaryIncomeCode(std::int32_t incomeCode);
// Whether the code is the dictionary's, or one the computation gives a kind of its own (codes of
// earlier years' dictionaries that files still hold).
bool IsKnownIncomeCode(std::int32_t incomeCode);
// Whether a row of the dictionary offers the income for foreign income.
bool IsDictionaryForeignIncomeCode(std::int32_t incomeCode);
// Whether the first row of the income lists the deduction.
bool FirstRowListsDeduction(std::int32_t incomeCode, std::int32_t deductionCode);
// Whether a line of the income may carry the deduction, as the income line dialog offers it: 0 is
// none; otherwise one of the deductions of the income's first row, on a non-resident's line only
// where the income may deduct. The securities and partnership incomes take any deduction the
// dictionary knows, which their sheets count as expense or carried loss.
bool DictionaryAllowsDeduction(std::int32_t incomeCode, std::int32_t deductionCode, bool resident);

// A month of the year, 1 to 12.
constexpr bool IsYearMonth(std::uint16_t month)
{
    return month >= 1 && month <= 12;
}

struct mTIncome;

// Why a payer's line cannot be counted as it stands: an income code neither the dictionary nor the
// computation knows (which would put the income in no base), on a resident's 13 % and 15 % lines a
// month that is none of the year's, or an amount or deduction its money field refuses; empty when
// it can. The line dialog takes no such value; a file may hold one.
std::string PayerLineCodeFailure(const mTIncome& line, bool withMonth);
