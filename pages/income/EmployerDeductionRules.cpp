#include "pages/income/EmployerDeductionRules.h"

#include <algorithm>
#include <map>
#include <optional>

#include <QStringList>

#include "computation/EmployerDeductions.h"
#include "computation/Residency.h"
#include "controls/DisplayFormat.h"
#include "controls/LimitWords.h"
#include "model/CheckedFigure.h"
#include "model/Declaration.h"
#include "pages/income/IncomeDict.h"

namespace {

// "2 000 000 руб.", "999 999,99 руб.", "-1 400 руб.": the thousands set apart, the kopecks kept.
QString roublesText(Currency amount)
{
    QString text = groupedRoublesText(amount);
    const QString plain = currencyDisplayText(amount);
    if (const qsizetype comma = plain.indexOf(u','); comma >= 0)
        text += plain.sliced(comma);
    return text + QStringLiteral(" руб.");
}

QString payerWords(const mbTSourse& payer)
{
    return QStringLiteral("По источнику выплаты «%1»").arg(QString::fromStdString(payer.Name));
}

const DictionaryDeduction* offered(std::int32_t code)
{
    return IncomeDict::builtIn().employerDeductions().deduction(QString::number(code));
}

// The most one record may hold under an offered code: the law's limit of the code where it sets
// one, the dictionary's bound otherwise; none when neither bounds it.
std::optional<Currency> recordBound(std::int32_t code, const std::optional<EmployerDeductionCap>& cap)
{
    std::optional<Currency> bound;
    if (const Currency listed = offered(code)->maxSum; listed != Currency())
        bound = listed;
    if (cap)
        bound = bound ? std::min(*bound, cap->most) : cap->most;
    return bound;
}

QString boundWords(std::int32_t code, Currency bound)
{
    return QStringLiteral("Вычет с кодом %1 не может превышать ").arg(code) + roublesText(bound);
}

// The field's words on a sum it cannot hold, or beyond the bound.
QString sumRefusal(std::int32_t code, Currency sum, const std::optional<EmployerDeductionCap>& cap)
{
    if (!IsEmployerDeductionSum(sum))
        return QStringLiteral("Сумма вычета ")
               + amountDigitsWords({EmployerDeductionWholeDigits, EmployerDeductionFractionDigits});
    const std::optional<Currency> bound = recordBound(code, cap);
    return bound && sum > *bound ? boundWords(code, *bound) : QString();
}

// The law's limit of `code` as the deduction dialog judges a record by, without the declaration:
// the limit of the loan interest depends on the dwelling, and only the payers' sums are judged
// against it.
std::optional<EmployerDeductionCap> recordCap(std::int32_t code)
{
    static const mTDeclaration withoutDwelling;
    return code == 312 ? std::nullopt : EmployerDeductionCapOf(code, withoutDwelling);
}

// What a record breaks, in words after the payer's; empty when nothing.
QString recordFailure(const mbTSSCDeduct& record)
{
    if (!IsEmployerDeductionCode(record.Code) || !offered(record.Code))
        return QStringLiteral("указан вычет с кодом %1, которого нет в справочнике вычетов: выберите код вычета из "
                              "справочника")
            .arg(record.Code);
    const QString refusal = sumRefusal(record.Code, record.Sum, recordCap(record.Code));
    if (refusal.isEmpty())
        return QString();
    const QString granted =
        QStringLiteral("вычет с кодом %1 указан на сумму %2").arg(record.Code).arg(roublesText(record.Sum));
    // A bound's words follow the point of "руб." as a sentence; the field's words on what it
    // cannot hold explain the sum.
    return IsEmployerDeductionSum(record.Sum) ? granted + u' ' + refusal : granted + QStringLiteral(": ") + refusal.toLower();
}

QString codesWords(const std::vector<std::int32_t>& codes)
{
    QStringList texts;
    for (const std::int32_t code : codes)
        texts << QString::number(code);
    if (texts.size() == 1)
        return QStringLiteral("с кодом ") + texts.front();
    const QString last = texts.takeLast();
    return QStringLiteral("с кодами ") + texts.join(QStringLiteral(", ")) + QStringLiteral(" и ") + last;
}

// "Вычет с кодом 104 не может превышать 6 000 руб.", "Вычеты с кодами 320, ... и 328 вместе не
// могут превышать 120 000 руб."
QString capWords(const EmployerDeductionCap& cap)
{
    if (cap.codes.size() == 1)
        return boundWords(cap.codes.front(), cap.most);
    return QStringLiteral("Вычеты ") + codesWords(cap.codes) + QStringLiteral(" вместе не могут превышать ")
           + roublesText(cap.most);
}

// The records that count against one limit: where they stand and what they add up to.
struct CapSum {
    EmployerDeductionCap cap;
    std::vector<std::int32_t> codesGranted; // ascending
    std::vector<std::size_t> records;       // in the payer's list
    std::optional<Currency> total;          // none beyond the range of an amount
};

// Adds a code to a list kept ascending, once.
void addCode(std::vector<std::int32_t>& codes, std::int32_t code)
{
    const auto at = std::lower_bound(codes.begin(), codes.end(), code);
    if (at == codes.end() || *at != code)
        codes.insert(at, code);
}

// Adds an amount to a total; once beyond the range of an amount, the total stays beyond it.
void addToTotal(std::optional<Currency>& total, const std::optional<Currency>& amount)
{
    total = total && amount ? checkedFigure([&] { return *total + *amount; }) : std::nullopt;
}

// Keyed by the limit's first code; the payer's records that keep the dialog's rules only, since
// the others are named one by one.
std::map<std::int32_t, CapSum> capSums(const mbTSourse& payer, const mTDeclaration& declaration)
{
    std::map<std::int32_t, CapSum> sums;
    for (std::size_t index = 0; index < payer.SSCDeductCount(); ++index) {
        const mbTSSCDeduct& record = payer.GetSSCDeduct(index);
        if (!recordFailure(record).isEmpty())
            continue;
        std::optional<EmployerDeductionCap> cap = EmployerDeductionCapOf(record.Code, declaration);
        if (!cap)
            continue;
        CapSum& sum = sums.try_emplace(cap->codes.front(), CapSum{*cap, {}, {}, Currency()}).first->second;
        addCode(sum.codesGranted, record.Code);
        sum.records.push_back(index);
        addToTotal(sum.total, record.Sum);
    }
    return sums;
}

bool beyond(const CapSum& sum)
{
    return !sum.total || *sum.total > sum.cap.most;
}

QString totalWords(const std::optional<Currency>& total)
{
    return total ? roublesText(*total) : QStringLiteral("больше, чем может учесть программа");
}

// "«А», «Б»", "«А», «Б», «В» и ещё 2": the payers in their order, the first three named.
QString payersWords(const QStringList& names)
{
    constexpr qsizetype Named = 3;
    QStringList quoted;
    for (const QString& name : names.first(std::min(Named, names.size())))
        quoted << QStringLiteral("«%1»").arg(name);
    QString words = quoted.join(QStringLiteral(", "));
    if (names.size() > Named)
        words += QStringLiteral(" и ещё %1").arg(names.size() - Named);
    return words;
}

} // namespace

QString employerDeductionSumRefusal(std::int32_t code, Currency sum)
{
    if (!IsEmployerDeductionCode(code) || !offered(code))
        return QString();
    return sumRefusal(code, sum, recordCap(code));
}

std::vector<EmployerDeductionFailure> employerDeductionFailures(const mTDeclaration& declaration)
{
    std::vector<EmployerDeductionFailure> failures;
    if (!IsResidentDeclaration(declaration))
        return failures;

    // All payers' sums under each limit, with the first payer granting under it.
    struct AllPayers {
        CapSum sum;
        std::uint16_t firstPayer = 0;
        std::vector<std::size_t> firstRecords;
        QStringList payers;
        bool namedAlready = false; // a payer's own sum is beyond the limit
    };
    std::map<std::int32_t, AllPayers> allPayers;

    std::uint16_t number = 0;
    for (const auto& payer : declaration.Sources) {
        ++number;
        for (std::size_t index = 0; index < payer->SSCDeductCount(); ++index) {
            const QString failure = recordFailure(payer->GetSSCDeduct(index));
            if (!failure.isEmpty())
                failures.push_back({number, {index}, payerWords(*payer) + u' ' + failure});
        }
        for (const auto& [key, sum] : capSums(*payer, declaration)) {
            const bool payerBeyond = beyond(sum);
            if (payerBeyond)
                failures.push_back({number, sum.records,
                                    payerWords(*payer)
                                        + (sum.records.size() == 1
                                               ? QStringLiteral(" вычет %1 указан на сумму %2 ")
                                               : QStringLiteral(" вычеты %1 указаны на общую сумму %2 "))
                                              .arg(codesWords(sum.codesGranted), totalWords(sum.total))
                                        + capWords(sum.cap)});
            auto [at, first] = allPayers.try_emplace(key);
            AllPayers& all = at->second;
            if (first) {
                all.sum = CapSum{sum.cap, {}, {}, Currency()};
                all.firstPayer = number;
                all.firstRecords = sum.records;
            }
            all.namedAlready = all.namedAlready || payerBeyond;
            all.payers << QString::fromStdString(payer->Name);
            for (const std::int32_t code : sum.codesGranted)
                addCode(all.sum.codesGranted, code);
            addToTotal(all.sum.total, sum.total);
        }
    }
    // A limit of the taxpayer's year holds whichever payers granted the deduction.
    for (auto& [key, all] : allPayers) {
        if (all.namedAlready || all.payers.size() < 2 || !beyond(all.sum))
            continue;
        failures.push_back({all.firstPayer, all.firstRecords,
                            QStringLiteral("Вычеты %1 указаны по источникам выплаты %2 на общую сумму %3 ")
                                    .arg(codesWords(all.sum.codesGranted), payersWords(all.payers),
                                         totalWords(all.sum.total))
                                + capWords(all.sum.cap)
                                + QStringLiteral(" за год, сколько бы источников выплаты их ни предоставляли")});
    }
    return failures;
}
