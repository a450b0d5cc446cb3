#include "computation/KindTaxation.h"

#include <algorithm>
#include <optional>

#include "computation/TaxArithmetic.h"

namespace {

// The rate of a kind taxed outside the bands; none for a kind of a band.
std::optional<TaxRate> fixedRateOfKind(int kind, bool resident)
{
    switch (kind) {
    case 7: return resident ? std::nullopt : std::optional(Rate30); // a non-resident's business
    case 17:
    case 18: return Rate13; // at the rate of the bands, whatever is left of them
    case 19: return Rate35; // winnings, prizes of advertising and interest beyond the free limit
    case 20: return Rate30; // a non-resident's income
    case 21: return Rate15; // a non-resident's dividends
    case 22: return Rate5;
    case 23: return Rate9;
    case 24: return Rate30;
    case 25: return Rate10;
    default: return std::nullopt;
    }
}

} // namespace

TaxedBase TaxOfKind(int kind, bool resident, Currency base, Currency bandRest)
{
    TaxedBase taxed;
    if (const std::optional<TaxRate> rate = fixedRateOfKind(kind, resident)) {
        taxed.atFixedRate = base;
        taxed.tax = TaxAtRate(base, *rate);
        return taxed;
    }
    taxed.inBand = std::min(base, NotBelowZero(bandRest));
    taxed.beyondBand = base - taxed.inBand;
    taxed.tax = TaxAtRates(taxed.inBand, Rate13, taxed.beyondBand, Rate15);
    return taxed;
}

bool KindTakesDeductions(int kind, bool resident)
{
    const std::optional<TaxRate> rate = fixedRateOfKind(kind, resident);
    return !rate || rate->hundredthsOfPercent == Rate13.hundredthsOfPercent;
}
