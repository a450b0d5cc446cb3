#include "computation/BusinessAdvances.h"

#include <algorithm>

#include "computation/KindTaxation.h"
#include "computation/Residency.h"
#include "computation/Summary.h"
#include "computation/TaxYearFigures.h"
#include "model/Declaration.h"

namespace {

Currency truncatedToRoubles(Currency amount)
{
    return Currency::fromWholeRoubles(amount.units() / Currency::UnitsPerRouble);
}

// The sums of the first one, two and three quarters, truncated to whole roubles.
AdvancePeriods cumulative(Currency quarter1, Currency quarter2, Currency quarter3)
{
    return {truncatedToRoubles(quarter1), truncatedToRoubles(quarter1 + quarter2),
            truncatedToRoubles(quarter1 + quarter2 + quarter3)};
}

Currency baseOf(Currency income, Currency professional, Currency standard)
{
    return std::max(income - professional - standard, Currency());
}

// Each period, and the year, is taxed on its own, with the whole band of the main base.
Currency taxOf(Currency base, bool resident)
{
    return TaxOfKind(BusinessIncomeKind, resident, base, RateBand).tax;
}

} // namespace

void kTSvodSumPrilV1Dop::Clear()
{
    *this = kTSvodSumPrilV1Dop();
}

bool kTSvodSumPrilV1Dop::Calculate(mTDeclaration& Decl, kTSvodSum& Svod)
{
    const kTSvodSumPrilV1& business = Svod.PrilV1;
    const auto& standard = Svod.PrilE1.QuarterTotal;
    const bool resident = IsResidentDeclaration(Decl);
    // A non-resident's periods, like the year, are taxed on the whole income.
    const bool deducted = KindTakesDeductions(BusinessIncomeKind, resident);

    СумПолДох = cumulative(business.IncomeQ1, business.IncomeQ2, business.IncomeQ3);
    // The business sheet's quarters carry each activity's professional deduction, the norm of
    // 20 % included where the expenses are not documented.
    СумПрофВыч = deducted ? cumulative(business.ExpenseQ1, business.ExpenseQ2, business.ExpenseQ3) : AdvancePeriods();
    СумСтандВыч = deducted ? cumulative(standard[0], standard[1], standard[2]) : AdvancePeriods();
    НалБазаИсч = {baseOf(СумПолДох.ЗаКв, СумПрофВыч.ЗаКв, СумСтандВыч.ЗаКв),
                  baseOf(СумПолДох.ЗаПг, СумПрофВыч.ЗаПг, СумСтандВыч.ЗаПг),
                  baseOf(СумПолДох.За9м, СумПрофВыч.За9м, СумСтандВыч.За9м)};
    СумИсчАванс = {taxOf(НалБазаИсч.ЗаКв, resident), taxOf(НалБазаИсч.ЗаПг, resident),
                   taxOf(НалБазаИсч.За9м, resident)};

    YearIncome = business.IncomeQ1 + business.IncomeQ2 + business.IncomeQ3 + business.IncomeQ4;
    YearProfDeduction =
        deducted ? business.ExpenseQ1 + business.ExpenseQ2 + business.ExpenseQ3 + business.ExpenseQ4 : Currency();
    YearOtherDeductions = Svod.Razd2Sheet(BusinessIncomeKind).СумНалВыч - YearProfDeduction;
    YearBase = baseOf(YearIncome, YearProfDeduction, YearOtherDeductions);
    YearTax = taxOf(YearBase, resident);
    return true;
}
