#include "computation/Section2.h"

#include <algorithm>

#include "computation/KindTaxation.h"
#include "computation/Residency.h"
#include "computation/Summary.h"
#include "model/Money.h"

void kTSvodSumRazd2::Clear()
{
    *this = kTSvodSumRazd2();
}

void kTSvodSumRazd2::start(kTSvodSum& Svod, const mTDeclaration& Decl, int kind)
{
    Clear();
    kind_ = kind;
    resident_ = IsResidentDeclaration(Decl);
    ВидДоход = TwoDigitText(kind);
    // Where a total goes beyond the range of an amount, the step left recorded names it.
    Svod.CalculatingStep = SummaryStep::Razd2Income;
    СумДох = Svod.Pril1.IncomeOfKind(kind) + Svod.Pril2.IncomeOfKind(kind);
    Svod.CalculatingStep = SummaryStep::Razd2;
    Удерж = Svod.Pril1.WithheldOfKind(kind);
}

void kTSvodSumRazd2::setTaxableIncome()
{
    СумДохНал = NotBelowZero(СумДох - СумДохНеНал);
}

void kTSvodSumRazd2::drawDeclaredPool(kTSvodSum& Svod, Currency asked)
{
    СумНалВыч = DirectDeductions + Svod.TakeFromDeclaredDeductions(asked - DirectDeductions);
}

void kTSvodSumRazd2::drawAllPools(kTSvodSum& Svod)
{
    СумНалВыч = DirectDeductions + Svod.TakeFromAgentDeductions(PoolBase - DirectDeductions);
    // The simplified procedure gave deductions only against income on which agents withheld
    // tax: at most the income that the withheld tax stands for.
    const Currency withheldAt15 = Svod.Pril1.WithheldAt15OfKind(kind_);
    Svod.CalculatingStep = SummaryStep::Razd2WithheldIncome;
    const Currency limit = BaseOfTax(Удерж - withheldAt15, Rate13) + BaseOfTax(withheldAt15, Rate15);
    Svod.CalculatingStep = SummaryStep::Razd2;
    SimplifiedDrawn = Svod.TakeFromSimplifiedDeductions(PoolBase - СумНалВыч, limit);
    SimplifiedTax = TaxAtRate(SimplifiedDrawn, Rate13);
    СумНалВыч += SimplifiedDrawn;
    СумНалВыч += Svod.TakeFromDeclaredDeductions(PoolBase - СумНалВыч);
}

void kTSvodSumRazd2::setBase()
{
    НалБаза = NotBelowZero(СумДохНал - СумНалВыч - СумРасх);
}

Currency& kTSvodSumRazd2::bandRestOf(kTSvodSum& Svod) const
{
    return Svod.RateBandRestOf(TaxBaseOfKind(kind_));
}

void kTSvodSumRazd2::tax(kTSvodSum& Svod)
{
    taxWithin(bandRestOf(Svod));
}

void kTSvodSumRazd2::taxWithin(Currency& bandRest)
{
    const TaxedBase taxed = TaxOfKind(kind_, resident_, НалБаза, bandRest);
    bandRest -= taxed.inBand;
    НалБаза2_1_224 = taxed.inBand;
    НалБаза3_1_224 = taxed.beyondBand;
    СумИное = taxed.atFixedRate;
    Исчисл = taxed.tax;
}

bool kTSvodSumRazd2::TaxesPaidLinesAlone(int kind)
{
    return kind == 15 || kind == 16 || (kind >= 19 && kind <= 25);
}

void kTSvodSumRazd2::reckonPaidLines(const PaidLines& lines, Currency& bandRest)
{
    // Each exempt sum lowers the kind its lines are counted in, and no other.
    СумДохНеНал = lines.Pril4.NonTaxableOfKind(kind_);
    setTaxableIncome();
    setBase();
    taxWithin(bandRest);
}

Currency kTSvodSumRazd2::TaxOfPaidLines(int kind, bool resident, const PaidLines& lines, Currency& bandRest)
{
    kTSvodSumRazd2 sheet;
    sheet.kind_ = kind;
    sheet.resident_ = resident;
    sheet.СумДох = lines.Pril1.IncomeOfKind(kind);
    sheet.reckonPaidLines(lines, bandRest);
    return sheet.Исчисл;
}

void kTSvodSumRazd2::creditForeignTax(const kTSvodSum& Svod)
{
    УплИнПодлЗач = Svod.Pril2.CreditOfKind(kind_);
}

void kTSvodSumRazd2::setExtra213()
{
    // Agents withheld 13 % on income that lies beyond the band: what they withheld above the
    // 13 % part's tax, up to 13 % of the 15 % part, is raised by 2/13 to reach 15 %. Worked in
    // units of 1/100 000 000 rouble (money units times hundredths of a percent) to stay exact.
    const __int128 withheldBeyond13Part = __int128((Удерж - СумУдержИст224).units()) * HundredthsOfPercentPerWhole
        - __int128(НалБаза2_1_224.units()) * Rate13.hundredthsOfPercent;
    const __int128 thirteenPercentOf15Part = __int128(НалБаза3_1_224.units()) * Rate13.hundredthsOfPercent;
    const __int128 lifted = std::min(withheldBeyond13Part, thirteenPercentOf15Part);
    const std::int32_t raise = Rate15.hundredthsOfPercent - Rate13.hundredthsOfPercent;
    Extra213 = lifted > 0
        ? RoundedRoublesOfRatio(lifted * raise, RateProductUnitsPerRouble * Rate13.hundredthsOfPercent)
        : Currency();
}

void kTSvodSumRazd2::settle()
{
    const Currency due = Исчисл + SimplifiedTax - Удерж - СумУдержМат - ТСУплПерЗач - СумФиксАван - УплИнПодлЗач
        - УплПатентЗач;
    ПодлУпл = NotBelowZero(std::max(due, Extra213));
}

void kTSvodSumRazd2::settleWithheldInBand(const kTSvodSum& Svod)
{
    СумУдержИст224 = Svod.Pril1.WithheldAt15OfKind(kind_);
    creditForeignTax(Svod);
    setExtra213();
    settle();
}

void kTSvodSumRazd2::settleAtFixedRate(kTSvodSum& Svod)
{
    reckonPaidLines({Svod.Pril1, Svod.Pril4}, bandRestOf(Svod));
    creditForeignTax(Svod);
    settle();
}

void kTSvodSumRazd2::refundWithheld()
{
    ПодлВозв = NotBelowZero(Удерж - Исчисл + Extra213);
}

void kTSvodSumRazd2::refundWithheldAndCredit()
{
    // The foreign tax credit lowers the tax to pay but is never refunded itself.
    const Currency refundable = Удерж - SimplifiedTax + Extra213;
    ПодлВозв = NotBelowZero(std::min(Удерж + УплИнПодлЗач - Исчисл - SimplifiedTax + Extra213, refundable));
}
