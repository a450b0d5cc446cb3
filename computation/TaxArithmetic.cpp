/*
 * Inverts TaxAtRate: the tax times the whole, divided by the rate, in whole roubles.
 */
#include "computation/TaxArithmetic.h"

Currency BaseOfTax(Currency tax, TaxRate rate)
{
    // tax * 100 % / rate, in roubles.
    return RoundedRoublesOfRatio(__int128(tax.units()) * HundredthsOfPercentPerWhole,
                                 __int128(rate.hundredthsOfPercent) * Currency::UnitsPerRouble);
}
