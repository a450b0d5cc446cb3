/*
 * Decides whether a payer's line or a foreign income counts by checking each of its values against
 * its field's range. For deduction pages, it collects the check elements that DeductionFieldFaults
 * refuses, so their values can be zeroed or skipped.
 */
#include "computation/CountedValues.h"

#include <algorithm>

#include "computation/ForeignIncomeFields.h"
#include "computation/IncomeDictCode.h"
#include "computation/PropertySaleIncome.h"
#include "computation/RussianIncome.h"
#include "model/CurrencyIncome.h"
#include "model/Declaration.h"
#include "model/Money.h"

namespace {

// The values of a sale of real estate at the cadastral floor: its mark, and with it the cadastral
// value and the contract price, each a money field.
bool cadastralFiguresFit(const mTIncome& line)
{
    // Lines that are not real-estate sales, or that carry a mark of 0, pass. A mark of 1 needs
    // both figures to fit the money digits, and any other mark refuses the line.
    if (!IsRealEstateSale(line.IncomeCode) || line.PropertyFlag == 0)
        return true;
    return line.PropertyFlag == 1 && AmountFitsDigits(line.CadastralValue, MoneyWholeDigits, MoneyFractionDigits)
           && AmountFitsDigits(line.ContractPrice, MoneyWholeDigits, MoneyFractionDigits);
}

} // namespace

bool PayerLineCounts(const mTIncome& line, PayerLines list, bool resident)
{
    // Months are judged only for a resident's 13 % and 15 % lists, never for lines at other rates.
    return PayerLineCodeFailure(line, resident && list != PayerLines::AtOtherRates).empty()
           && cadastralFiguresFit(line);
}

bool ForeignIncomeCounts(const mTCurrencyIncome& income)
{
    // The tax payment date is checked only when tax was paid, so a zero TaxAmount passes whatever
    // date it holds. Line150Sum must be whole, with no fraction digits.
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
    // One element may appear several times, once for each refused field of its item. counts only
    // asks whether it is present, so duplicates change nothing.
    for (const DeductionFieldFault& fault : DeductionFieldFaults(declaration, page))
        refused_.push_back(fault.element);
}

bool CountedDeductionValues::counts(std::uint16_t element) const
{
    return std::find(refused_.begin(), refused_.end(), element) == refused_.end();
}
