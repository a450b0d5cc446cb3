// Section 2, the kinds taxed at 13 % within the band and 15 % beyond it that draw on no pool
// of deductions: "01" to "06", "15" and "16".
#include "computation/Section2.h"

#include "computation/Residency.h"
#include "computation/Summary.h"
#include "model/Declaration.h"

// Dividends.
void kTSvodSumRazd2::Calculate01(kTSvodSum& Svod, mTDeclaration& Decl)
{
    start(Svod, Decl, 1);
    СумДохНеНал = Svod.Pril2.ExemptKind1;
    setTaxableIncome();
    setBase();
    tax(Svod);
    СумФиксАван = Svod.Pril4.FixedAdvances;
    settleWithheldInBand(Svod);
    refundWithheld();
}

void kTSvodSumRazd2::Calculate02(kTSvodSum& Svod, mTDeclaration& Decl)
{
    start(Svod, Decl, 2);
    СумДохНеНал = Svod.Pril4.NonTaxableKind2;
    setTaxableIncome();
    setBase();
    tax(Svod);
    settleWithheldInBand(Svod);
    refundWithheld();
}

// Securities: the deductions and the expenses and losses come from appendix 8.
void kTSvodSumRazd2::Calculate03(kTSvodSum& Svod, mTDeclaration& Decl)
{
    start(Svod, Decl, 3);
    setTaxableIncome();
    СумНалВыч = Svod.Pril8.DeductionTotal;
    СумРасх = Svod.Pril8.ReductionTotal;
    setBase();
    tax(Svod);
    settleWithheldInBand(Svod);
    refundWithheld();
}

// The kind's foreign income counts in its income, so its foreign tax is credited too.
void kTSvodSumRazd2::Calculate04(kTSvodSum& Svod, mTDeclaration& Decl)
{
    start(Svod, Decl, 4);
    setTaxableIncome();
    setBase();
    tax(Svod);
    settleWithheldInBand(Svod);
    refundWithheld();
}

// Profit of a controlled foreign company.
void kTSvodSumRazd2::Calculate05(kTSvodSum& Svod, mTDeclaration& Decl)
{
    start(Svod, Decl, 5);
    setTaxableIncome();
    setBase();
    tax(Svod);
    creditForeignTax(Svod);
    settle();
}

void kTSvodSumRazd2::Calculate06(kTSvodSum& Svod, mTDeclaration& Decl)
{
    start(Svod, Decl, 6);
    setTaxableIncome();
    setBase();
    tax(Svod);
    settle();
}

void kTSvodSumRazd2::Calculate15(kTSvodSum& Svod, mTDeclaration& Decl)
{
    start(Svod, Decl, 15);
    reckonPaidLines({Svod.Pril1, Svod.Pril4}, bandRestOf(Svod));
    СумУдержИст224 = Svod.Pril1.WithheldAt15OfKind(15);
    settle();
    refundWithheld();
}

// Income of a non-resident taxed as a resident's; a resident's declaration has none. Nothing
// of it comes from abroad, so no foreign tax is credited.
void kTSvodSumRazd2::Calculate16(kTSvodSum& Svod, mTDeclaration& Decl)
{
    Clear();
    if (IsOrdinaryDeclaration(Decl))
        return;
    start(Svod, Decl, 16);
    reckonPaidLines({Svod.Pril1, Svod.Pril4}, bandRestOf(Svod));
    СумФиксАван = Decl.ForeignerFixedPayments;
    settleWithheldInBand(Svod);
    refundWithheld();
}
