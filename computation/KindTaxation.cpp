#include "computation/KindTaxation.h"

#include <algorithm>

KindTaxation TaxationOfKind(int kind, bool resident)
{
    constexpr KindTaxation band{true, {}};
    const auto fixed = [](TaxRate rate) { return KindTaxation{false, rate}; };
    switch (kind) {
    case 7: return resident ? band : fixed(Rate30); // business: a non-resident's is taxed as other income
    case 17:
    case 18: return fixed(Rate13); // at the rate of the bands, whatever is left of them
    case 19: return fixed(Rate35); // winnings, prizes of advertising and interest beyond the free limit
    case 20: return fixed(Rate30); // a non-resident's income
    case 21: return fixed(Rate15); // a non-resident's dividends
    case 22: return fixed(Rate5);
    case 23: return fixed(Rate9);
    case 24: return fixed(Rate30);
    case 25: return fixed(Rate10);
    default: return band;
    }
}

TaxedBase TaxOfKind(int kind, bool resident, Currency base, Currency bandRest)
{
    const KindTaxation taxation = TaxationOfKind(kind, resident);
    TaxedBase taxed;
    if (!taxation.inBand) {
        taxed.atFixedRate = base;
        taxed.tax = TaxAtRate(base, taxation.fixedRate);
        return taxed;
    }
    taxed.inBand = std::min(base, NotBelowZero(bandRest));
    taxed.beyondBand = base - taxed.inBand;
    taxed.tax = TaxAtRates(taxed.inBand, Rate13, taxed.beyondBand, Rate15);
    return taxed;
}
