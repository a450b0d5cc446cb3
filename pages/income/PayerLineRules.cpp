/*
 * Judges a payer's income lines and the tax sums of their lists by the rules of their fields, and
 * returns the first failure found as a message. The declaration-wide payerLineFailure walks the
 * sources in order. sourceLineFailure walks a source's three lists (13 %, 15 %, other rates),
 * checking each list's tax sums before its lines. The per-line payerLineFailure runs its checks in
 * a fixed order and stops at the first that refuses. A failure carries the 0-based source index,
 * the list and the 0-based line; a tax sum has no line. An empty string means the value passes.
 */
#include "pages/income/PayerLineRules.h"

#include <utility>
#include <vector>

#include "computation/IncomeDictCode.h"
#include "computation/PropertySaleIncome.h"
#include "computation/Residency.h"
#include "controls/AmountFieldRule.h"
#include "export/FieldLimits.h"
#include "model/Declaration.h"
#include "model/Money.h"
#include "pages/income/IncomeDict.h"

namespace {

// Judges an amount by the money field's whole and fractional digits; `name` is the field's wording
// in the message, and the result is empty when the amount fits.
QString moneyFailure(const char* name, Currency amount)
{
    return amountFieldFailure({name, MoneyWholeDigits, MoneyFractionDigits}, amount);
}

QString listName(PayerLineList list)
{
    switch (list) {
    case PayerLineList::At13: return QStringLiteral("по ставке 13%");
    case PayerLineList::At15: return QStringLiteral("по ставке 15%");
    // Other leaves the switch and shares the return after it with any value outside the enum.
    case PayerLineList::Other: break;
    }
    return QStringLiteral("по иным ставкам");
}

} // namespace

bool monthCounts(PayerLineList list, bool resident)
{
    // A non-resident's lines never have their month checked, whatever the list.
    return resident && list != PayerLineList::Other;
}

QString lineMonthFailure(std::uint16_t month)
{
    if (IsYearMonth(month))
        return {};
    return QStringLiteral("Месяц получения дохода %1 вне допустимых пределов. Введите месяц от 1 до 12").arg(month);
}

int lineWithheldTaxDigits()
{
    // The total digits come from the exchange file's facet of the withheld-tax field of the
    // ДоходИстРФ element, so they follow the file's limits.
    return FieldFacetOf("ДоходИстРФ", "НалУдерж").totalDigits;
}

QString payerLineFailure(const mTIncome& line, PayerLineList list, bool resident)
{
    // A zero code means nothing was chosen; it is caught before the dictionary lookup so that it
    // gets its own message.
    if (line.IncomeCode == 0)
        return QStringLiteral("Не выбран доход");
    const QString code = QString::number(line.IncomeCode);
    if (!IsDictionaryIncomeCode(line.IncomeCode))
        return unknownIncomeCodeMessage(code);
    // Each check returns on the first refusal, so a line whose month and amount are both wrong
    // reports only the month.
    if (monthCounts(list, resident))
        if (QString refused = lineMonthFailure(line.Month); !refused.isEmpty())
            return refused;
    if (QString refused = moneyFailure("Сумма дохода", line.Amount); !refused.isEmpty())
        return refused;
    if (!DictionaryAllowsDeduction(line.IncomeCode, line.DeductionCode, resident))
        return QStringLiteral("Код вычета %1 не предусмотрен справочником для дохода с кодом %2. Выберите вычет "
                              "из справочника")
            .arg(line.DeductionCode)
            .arg(code);
    if (QString refused = moneyFailure("Сумма вычета (расхода)", line.Deduction); !refused.isEmpty())
        return refused;
    // Only lines at other rates carry their own withheld tax, judged in whole roubles (no
    // fractional digits).
    if (list == PayerLineList::Other) {
        const QString refused =
            amountFieldFailure({"Сумма удержанного налога", lineWithheldTaxDigits(), 0}, line.WithheldTax);
        if (!refused.isEmpty())
            return refused;
    }
    // The flag, cadastral value, contract price and cadastral number are judged only for a
    // real-estate sale; any other income passes here.
    if (!IsRealEstateSale(line.IncomeCode))
        return {};
    // Only 0 and 1 are known values of the flag; a larger value read from a file is refused rather
    // than taken as set.
    if (line.PropertyFlag > 1)
        return QStringLiteral("Признак «Имущество было приобретено после 01.01.2016», записанный в файле кодом %1, "
                              "программе не известен. Отметьте или снимите признак")
            .arg(int(line.PropertyFlag));
    // With the flag clear, the cadastral value, price and number are not judged at all.
    if (line.PropertyFlag == 0)
        return {};
    if (QString refused = moneyFailure("Кадастровая стоимость", line.CadastralValue); !refused.isEmpty())
        return refused;
    if (QString refused = moneyFailure("Цена объекта по договору продажи", line.ContractPrice); !refused.isEmpty())
        return refused;
    // The length is counted in QString characters after conversion from the model's string, not in
    // bytes.
    if (QString::fromStdString(line.CadastralNumber).size() > FieldLimits::CadastralNumber)
        return QStringLiteral("Кадастровый номер длиннее %1 символов").arg(FieldLimits::CadastralNumber);
    return {};
}

std::optional<PayerLineFailure> sourceLineFailure(const mbTSourse& source, std::size_t sourceIndex, bool resident)
{
    // One list of a source, together with the tax sums that are judged before its lines.
    struct ListSums {
        const OwnedList<mTIncome>* lines;
        PayerLineList list;
        std::vector<std::pair<const char*, Currency>> taxes; // the field's words and the sum
    };
    // A resident's lines at other rates carry their own tax, which the field of the list's sum
    // then does not show.
    std::vector<std::pair<const char*, Currency>> otherTaxes;
    // A non-resident's list at other rates gets the sum WithheldTax99; a resident's gets none.
    if (!resident)
        otherTaxes.emplace_back("Сумма налога удержанная", source.WithheldTax99);
    const ListSums lists[] = {
        {&source.Incomes13, PayerLineList::At13, {{"Сумма налога удержанная (13%)", source.WithheldTax13}}},
        {&source.Incomes15, PayerLineList::At15, {{"Сумма налога удержанная (15%)", source.WithheldTax15}}},
        {&source.Incomes99, PayerLineList::Other, otherTaxes}};
    for (const auto& [lines, list, taxes] : lists) {
        for (const auto& [name, tax] : taxes) {
            // Any kopecks the four decimals of an amount hold: the whole check words them itself.
            constexpr int AnyKopecks = 4;
            const QString refused = amountFieldFailure({name, lineWithheldTaxDigits(), AnyKopecks}, tax);
            if (!refused.isEmpty())
                return PayerLineFailure{sourceIndex, list, std::nullopt,
                                        QStringLiteral("По данному источнику: ") + refused};
        }
        std::size_t number = 0;
        for (const auto& line : *lines) {
            if (const QString failure = payerLineFailure(*line, list, resident); !failure.isEmpty())
                return PayerLineFailure{sourceIndex, list, number,
                                        QStringLiteral("По данному источнику в доходе %1 (строка %2, код дохода %3): ")
                                                .arg(listName(list))
                                                .arg(number + 1)
                                                .arg(line->IncomeCode)
                                            + failure};
            ++number;
        }
    }
    return std::nullopt;
}

QString foreignerPaymentsFailure(const mTDeclaration& declaration)
{
    return amountFieldFailure(
        {"Сумма фиксированных платежей", FieldFacetOf("РасчНалПУ", "СумФиксАван").totalDigits, 0},
        declaration.ForeignerFixedPayments);
}

std::optional<PayerLineFailure> payerLineFailure(const mTDeclaration& declaration)
{
    const bool resident = IsResidentDeclaration(declaration);
    // index counts every source in order, including those that pass, so it matches the source's
    // position in Sources.
    std::size_t index = 0;
    for (const auto& source : declaration.Sources) {
        if (std::optional<PayerLineFailure> failure = sourceLineFailure(*source, index, resident))
            return failure;
        ++index;
    }
    return std::nullopt;
}
