#pragma once

#include "computation/TaxArithmetic.h"
#include "model/Currency.h"

// How section 2 taxes the base of an income kind: the kinds of a tax base with a band pay 13 %
// within what is left of the band and 15 % beyond it; the others pay one fixed rate, outside
// every band.
struct KindTaxation {
    bool inBand;
    TaxRate fixedRate; // of a kind outside the bands
};

// `resident`: the declaration is taxed at a resident's rates, which only a business's kind
// "07" tells apart.
KindTaxation TaxationOfKind(int kind, bool resident);

// A kind's base in the parts its sheet taxes at each rate, and the tax, in whole roubles.
struct TaxedBase {
    Currency inBand;     // at 13 %
    Currency beyondBand; // at 15 %
    Currency atFixedRate;
    Currency tax;
};

// The tax of a kind's base, with `bandRest` left of the band of the kind's tax base.
TaxedBase TaxOfKind(int kind, bool resident, Currency base, Currency bandRest);
