#include "computation/CountedValues.h"

#include <algorithm>

#include "computation/ForeignIncomeFields.h"
#include "computation/IncomeDictCode.h"
#include "computation/RussianIncome.h"
#include "model/CurrencyIncome.h"
#include "model/Declaration.h"

bool PayerLineCounts(const mTIncome& line, PayerLines list, bool resident)
{
    return PayerLineCodeFailure(line, resident && list != PayerLines::AtOtherRates).empty();
}

bool ForeignIncomeCounts(const mTCurrencyIncome& income)
{
    return IsForeignIncomeCode(income.IncomeCode) && IsForeignDeductionCode(income.IncomeCode, income.DeductionCode)
           && IsWithin(ForeignIncomeDateBounds(), income.IncomeDate)
           && (income.TaxAmount == Currency() || IsWithin(ForeignTaxPaymentDateBounds(), income.TaxPaymentDate))
           && RateRowFits(income.IncomeDateUnits, income.IncomeDateRate)
           && RateRowFits(income.TaxDateUnits, income.TaxDateRate)
           && FitsDigits(income.IncomeAmount, ForeignAmountDigits) && FitsDigits(income.TaxAmount, ForeignAmountDigits)
           && FitsDigits(income.DeductionSum, ForeignAmountDigits)
           && FitsDigits(income.Line150Sum, {CompanyTaxDigits, 0});
}

CountedDeductionValues::CountedDeductionValues(const mTDeclaration& declaration, DeductionPage page)
{
    for (const DeductionFieldFault& fault : DeductionFieldFaults(declaration, page))
        refused_.push_back(fault.element);
}

bool CountedDeductionValues::counts(std::uint16_t element) const
{
    return std::find(refused_.begin(), refused_.end(), element) == refused_.end();
}
