#pragma once

#include <array>
#include <cstdint>

#include "model/Currency.h"

class kTSvodSum;
class mTDeclaration;

// The taxpayer's own code and the parent status as the declaration holds them. The own code 110
// and the status 103 say that the month-by-month values apply.
inline constexpr std::int32_t PersonalCodeNone = 103;
inline constexpr std::int32_t PersonalCode104 = 104;
inline constexpr std::int32_t PersonalCode105 = 105;
inline constexpr std::int32_t PersonalCodeChanged = 110;
inline constexpr std::int32_t ParentStatusParent = 101;
inline constexpr std::int32_t ParentStatusSingleParent = 102;
inline constexpr std::int32_t ParentStatusChanged = 103;

// Only these the page offers and the computation counts: a code or a status of another value,
// which a file may bring, counts no deduction.
bool IsKnownPersonalCode(std::int32_t code);
bool IsKnownParentStatus(std::int32_t status);

// Standard deductions claimed in the declaration, worked out month by month: the personal
// deduction of 3 000 or 500 roubles a month, and the children's deductions, which stop in the
// month in which the income since the start of the year exceeds 350 000 roubles. The yearly
// totals replace the tax agents' figures of the deduction sheet; the quarter totals serve the
// advance payments on business income. Arrays are indexed from 0 = January.
class kTSvodSumPrilE1 {
public:
    std::int32_t CountedMonths = 0; // months with counted income up to the income limit
    std::array<Currency, 12> MonthIncome{};      // business income
    std::array<Currency, 12> MonthExpense{};     // business expense
    std::array<Currency, 12> CumulativeIncome{}; // income from January through the month
    Currency Total218_1_1;             // 3 000 roubles a month
    Currency Total218_1_2;             // 500 roubles a month
    Currency ChildTotal;               // children, single amount
    Currency ChildDoubleTotal;         // children, double amount of a single parent
    Currency DisabledChildTotal;       // disabled children, single amount
    Currency DisabledChildDoubleTotal; // disabled children, double amount
    std::array<Currency, 4> QuarterTotal{}; // every monthly standard deduction by quarter

    // Adds to the quarter of a month index 0-11; any other index changes nothing.
    void AddToQuarter(int MonthIndex, Currency Amount);

    void Clear();
    bool Calculate(mTDeclaration& Decl, kTSvodSum& Svod);
};
