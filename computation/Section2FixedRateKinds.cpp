// Section 2, the kinds taxed at one fixed rate without deductions: "19" to "25".
#include "computation/Section2.h"

#include <algorithm>

#include "computation/Summary.h"
#include "model/Declaration.h"

// Winnings, prizes of advertising campaigns and interest beyond the free limit.
void kTSvodSumRazd2::Calculate19(kTSvodSum& Svod, mTDeclaration& Decl)
{
    start(Svod, Decl, 19);
    СумУдержМат = Svod.Pril1.Withheld2620;
    settleAtFixedRate(Svod);
    ПодлВозв = std::max(Удерж + СумУдержМат - Исчисл, Currency());
}

// A non-resident's income at 30 %; the exempt income among its lines lowers it.
void kTSvodSumRazd2::Calculate20(kTSvodSum& Svod, mTDeclaration& Decl)
{
    start(Svod, Decl, 20);
    settleAtFixedRate(Svod);
}

// A non-resident's dividends.
void kTSvodSumRazd2::Calculate21(kTSvodSum& Svod, mTDeclaration& Decl)
{
    start(Svod, Decl, 21);
    СумФиксАван = Svod.Pril4.FixedAdvancesNonResident;
    settleAtFixedRate(Svod);
}

void kTSvodSumRazd2::calculateAtFixedRate(kTSvodSum& Svod, const mTDeclaration& Decl, int kind)
{
    start(Svod, Decl, kind);
    settleAtFixedRate(Svod);
}

void kTSvodSumRazd2::Calculate22(kTSvodSum& Svod, mTDeclaration& Decl)
{
    calculateAtFixedRate(Svod, Decl, 22);
}

void kTSvodSumRazd2::Calculate23(kTSvodSum& Svod, mTDeclaration& Decl)
{
    calculateAtFixedRate(Svod, Decl, 23);
}

void kTSvodSumRazd2::Calculate24(kTSvodSum& Svod, mTDeclaration& Decl)
{
    calculateAtFixedRate(Svod, Decl, 24);
}

void kTSvodSumRazd2::Calculate25(kTSvodSum& Svod, mTDeclaration& Decl)
{
    calculateAtFixedRate(Svod, Decl, 25);
}
