#include "computation/MonthlyStandardDeductions.h"

#include <algorithm>
#include <bitset>

#include "computation/CountedValues.h"
#include "computation/Residency.h"
#include "computation/TaxYearFigures.h"
#include "model/Declaration.h"
#include "model/IncomeKinds.h"

namespace {

// Months (0 = January) in which there is income that the standard deductions count against.
using MonthSet = std::bitset<12>;

// Month codes of a personal code that changed during the year.
constexpr std::int32_t MonthCode105 = 2;
constexpr std::int32_t MonthCode104 = 1;

// The month statuses of a single parent and of an ordinary month, as the month dialog offers
// them; any other value counts no children's deduction for the month.
constexpr std::int32_t MonthStatusSingleParent = 0;
constexpr std::int32_t MonthStatusOrdinary = 1;

Currency times(Currency amount, std::int32_t count)
{
    return Currency::fromUnits(amount.units() * count);
}

// A count its box refuses, which only a file brings (below zero, or beyond the box's digits), is
// no child: the year's count for every month, a month's for that month. `firstBox` is the row's
// year box, its months' boxes follow it.
std::int32_t childCount(const mTChildrenRow& row, int monthIndex, const CountedDeductionValues& counted,
                        std::uint16_t firstBox)
{
    const bool wholeYear = row.ConstCount != 0;
    const auto box = std::uint16_t(wholeYear ? firstBox : firstBox + 1 + monthIndex);
    if (!counted.counts(box))
        return 0;
    return std::max(0, wholeYear ? row.YearCount : row.MonthCount[monthIndex]);
}

// The month values of the codes and statuses are kept in the declaration file only while
// their flag is set; without it they count as 0, as they read after a reload.
std::int32_t monthPersonalCode(const mTStandartDeduct& standard, int monthIndex)
{
    return standard.HasMonthPersonalCodes != 0 ? standard.MonthPersonalCode[monthIndex] : 0;
}

std::int32_t monthParentStatus(const mTStandartDeduct& standard, int monthIndex)
{
    return standard.HasMonthParentStatus != 0 ? standard.MonthParentStatus[monthIndex] : 0;
}

enum class ChildAmount { None, Single, Double };

ChildAmount childAmountInMonth(const mTStandartDeduct& standard, int monthIndex)
{
    switch (standard.ParentStatus) {
    case ParentStatusParent:
        return ChildAmount::Single;
    case ParentStatusSingleParent:
        return ChildAmount::Double;
    case ParentStatusChanged:
        switch (monthParentStatus(standard, monthIndex)) {
        case MonthStatusSingleParent:
            return ChildAmount::Double;
        case MonthStatusOrdinary:
            return ChildAmount::Single;
        default:
            return ChildAmount::None;
        }
    default:
        return ChildAmount::None;
    }
}

// The entrepreneur's profit since January, month by month, with a loss carried forward. A month's
// income or expense its field refuses counts as none.
MonthSet businessIncome(const mTStandartDeduct& standard, const CountedDeductionValues& counted,
                        kTSvodSumPrilE1& sheet)
{
    using namespace DeductionFieldElement;
    MonthSet months;
    Currency carriedLoss;
    Currency previousProfit;
    for (int m = 0; m < 12; ++m) {
        sheet.MonthIncome[m] = counted.amount(std::uint16_t(FirstMonthIncome + m), standard.MonthIncome[m]);
        sheet.MonthExpense[m] = counted.amount(std::uint16_t(FirstMonthExpense + m), standard.MonthExpense[m]);
        if (standard.BusinessMonth[m] != 0)
            months.set(m);
        Currency profit = sheet.MonthIncome[m] - sheet.MonthExpense[m] - carriedLoss + previousProfit;
        carriedLoss = Currency();
        if (profit < Currency()) {
            carriedLoss = -profit;
            profit = Currency();
        }
        sheet.CumulativeIncome[m] = profit;
        previousProfit = profit;
    }
    return months;
}

// Income of kinds "08" and "10" at 13 % and 15 % from the sources that compute the standard
// deductions, accumulated from January.
MonthSet sourceIncome(const mTDeclaration& Decl, kTSvodSumPrilE1& sheet)
{
    MonthSet months;
    const auto addLine = [&](const mTIncome& line, PayerLines list) {
        if (!PayerLineCounts(line, list, true))
            return;
        const int kind = IncomeKindCode(line.IncomeCode);
        if (kind != 8 && kind != 10)
            return;
        const int month = line.Month; // one of the year's, as the line counts
        sheet.CumulativeIncome[month - 1] += line.Amount - line.Deduction;
        months.set(month - 1);
    };
    for (const auto& source : Decl.Sources) {
        if (source->StandardDeductionsHere == 0)
            continue;
        for (const auto& line : source->Incomes13)
            addLine(*line, PayerLines::At13);
        for (const auto& line : source->Incomes15)
            addLine(*line, PayerLines::At15);
    }
    for (int m = 1; m < 12; ++m)
        sheet.CumulativeIncome[m] += sheet.CumulativeIncome[m - 1];
    return months;
}

// Counts the months with income before the income limit is exceeded into CountedMonths and
// returns the number of months, from January, that the children's deductions may take.
int monthsWithinLimit(const MonthSet& months, kTSvodSumPrilE1& sheet)
{
    int scanned = 0;
    for (int m = 0; m < 11; ++m) {
        if (sheet.CumulativeIncome[m] > ChildDeductionIncomeLimit)
            return scanned;
        if (months.test(m))
            ++sheet.CountedMonths;
        ++scanned;
    }
    if (months.test(11) && sheet.CumulativeIncome[11] <= ChildDeductionIncomeLimit) {
        ++sheet.CountedMonths;
        ++scanned;
    }
    return scanned;
}

// The personal deduction is not limited by the income.
void addPersonalDeductions(const mTStandartDeduct& standard, const MonthSet& months, kTSvodSumPrilE1& sheet)
{
    const auto add105 = [&](int m) {
        sheet.Total218_1_1 += PersonalDeduction105Monthly;
        sheet.AddToQuarter(m, PersonalDeduction105Monthly);
    };
    const auto add104 = [&](int m) {
        sheet.Total218_1_2 += PersonalDeduction104Monthly;
        sheet.AddToQuarter(m, PersonalDeduction104Monthly);
    };
    for (int m = 0; m < 12; ++m) {
        if (!months.test(m))
            continue;
        switch (standard.PersonalCode) {
        case PersonalCode104:
            add104(m);
            break;
        case PersonalCode105:
            add105(m);
            break;
        case PersonalCodeChanged:
            if (monthPersonalCode(standard, m) == MonthCode105)
                add105(m);
            else if (monthPersonalCode(standard, m) == MonthCode104)
                add104(m);
            break;
        default:
            break;
        }
    }
}

void addChildDeductions(const mTStandartDeduct& standard, const CountedDeductionValues& counted,
                        const MonthSet& months, int limitMonths, kTSvodSumPrilE1& sheet)
{
    using DeductionFieldElement::ChildrenBoxesPerRow;
    using DeductionFieldElement::FirstChildrenBox;
    const Currency disabledMonthly =
        standard.Guardian != 0 ? GuardiansShare(DisabledChildMonthly) : DisabledChildMonthly;

    const auto addRow = [&](int m, bool doubled, int place, const mTChildrenRow& row, Currency monthly,
                            Currency& singleTotal, Currency& doubleTotal) {
        const auto firstBox = std::uint16_t(FirstChildrenBox + place * ChildrenBoxesPerRow);
        const Currency amount = times(doubled ? Doubled(monthly) : monthly, childCount(row, m, counted, firstBox));
        (doubled ? doubleTotal : singleTotal) += amount;
        sheet.AddToQuarter(m, amount);
    };
    for (int m = 0; m < limitMonths; ++m) {
        if (!months.test(m))
            continue;
        const ChildAmount amount = childAmountInMonth(standard, m);
        if (amount == ChildAmount::None)
            continue;
        const bool doubled = amount == ChildAmount::Double;
        addRow(m, doubled, 0, standard.Children, FirstChildrenMonthly, sheet.ChildTotal, sheet.ChildDoubleTotal);
        addRow(m, doubled, 1, standard.ThirdChildren, ThirdChildrenMonthly, sheet.ChildTotal, sheet.ChildDoubleTotal);
        addRow(m, doubled, 2, standard.DisabledChildren, disabledMonthly, sheet.DisabledChildTotal,
               sheet.DisabledChildDoubleTotal);
    }
}

} // namespace

bool IsKnownPersonalCode(std::int32_t code)
{
    return code == PersonalCodeNone || code == PersonalCode104 || code == PersonalCode105
           || code == PersonalCodeChanged;
}

bool IsKnownParentStatus(std::int32_t status)
{
    return status == ParentStatusParent || status == ParentStatusSingleParent || status == ParentStatusChanged;
}

void kTSvodSumPrilE1::AddToQuarter(int MonthIndex, Currency Amount)
{
    if (MonthIndex < 0 || MonthIndex > 11)
        return;
    QuarterTotal[MonthIndex / 3] += Amount;
}

void kTSvodSumPrilE1::Clear()
{
    *this = kTSvodSumPrilE1();
}

bool kTSvodSumPrilE1::Calculate(mTDeclaration& Decl, kTSvodSum&)
{
    Clear();
    const mTStandartDeduct& standard = Decl.StandardDeduct;
    const bool typeWithStandardDeductions = IsResidentDeclaration(Decl);

    if (standard.Granted != 0 && typeWithStandardDeductions) {
        const CountedDeductionValues counted(Decl, DeductionPage::Standard);
        const MonthSet months = standard.HasBusinessMonths != 0 ? businessIncome(standard, counted, *this)
                                                                : sourceIncome(Decl, *this);
        const int limitMonths = monthsWithinLimit(months, *this);
        addPersonalDeductions(standard, months, *this);
        addChildDeductions(standard, counted, months, limitMonths, *this);
    }

    // The quarters serve only the advance payments on business income.
    if (standard.HasBusinessMonths == 0 || Decl.BusinessCount() < 1)
        QuarterTotal = {};
    return true;
}
