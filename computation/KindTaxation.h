#pragma once

#include "model/Currency.h"

// Section 2's kind of income from business and private practice.
inline constexpr int BusinessIncomeKind = 7;

// A kind's base in the parts its section-2 sheet taxes at each rate, and the tax, in whole roubles.
struct TaxedBase {
    Currency inBand;     // at 13 %
    Currency beyondBand; // at 15 %
    Currency atFixedRate;
    Currency tax;
};

// How section 2 taxes the base of an income kind: the kinds of a tax base with a band pay 13 %
// within what is left of the band, `bandRest`, and 15 % beyond it; the others pay one fixed rate,
// outside every band. `resident`: the declaration is taxed at a resident's rates, which only a
// business's kind "07" tells apart.
TaxedBase TaxOfKind(int kind, bool resident, Currency base, Currency bandRest);

// Whether the deductions (professional, standard and the rest) may lower a kind's base: only a
// base taxed at 13 % or 15 % takes them; income at any other rate is taxed whole (tax law,
// article 210, points 3 and 4). `resident` as for TaxOfKind.
bool KindTakesDeductions(int kind, bool resident);
