/*
 * Checks one foreign income against the page's rules, words each broken rule, and keeps the
 * income's rouble values in step with its amounts and rates. failedRules runs every check through
 * one lambda that appends in call order, so the returned list keeps the enum's order; it takes the
 * source checks from failedSourceRules and judges both rows of rates with one shared lambda.
 * ruleMessage turns each rule into text, building the six messages about rates and amounts from
 * the IncomeRow and TaxRow words so both rows read alike; wholeCheckRuleMessage differs from it in
 * one rule only. The currency name check may ask the program context's rate directory for the name
 * it gives a code.
 */
#include "pages/income/CurrencyRules.h"

#include <algorithm>

#include "computation/IncomeCodeSets.h"
#include "controls/LimitWords.h"
#include "controls/ProgramContext.h"
#include "controls/ReferenceDocument.h"
#include "controls/StorableText.h"
#include "model/CurrencyIncome.h"
#include "model/DayDate.h"
#include "pages/income/CurrencyRates.h"

namespace {

// The name the rate directory gives the currency; empty without the directory or the currency.
QString directoryName(const std::string& code)
{
    // Without a program context there is no directory to ask, so the name is empty and
    // isCurrencyName then accepts only a name that passes the typed checks.
    const ProgramContext* context = programContext();
    if (!context)
        return {};
    // The rate directory is optional; when it is absent, findCurrency gets nullptr and answers
    // nullptr, which gives an empty name.
    const std::optional<ReferenceElement>& rates = context->referenceDirectories().currencyRates;
    const ReferenceElement* currency = findCurrency(rates ? &*rates : nullptr, QString::fromStdString(code));
    return currency ? currency->attribute(u"Name") : QString();
}

// A currency's name as its field takes it: no digits, within its length, a text the files hold;
// or the name the directory gives the currency, which the field shows as it is.
bool isCurrencyName(const QString& name, const std::string& code)
{
    // Only the ASCII digits 0 to 9 are refused here, and the length is counted in QChar units,
    // e.g. "EUR1" fails on its digit.
    const bool typed = name.size() <= CurrencyNameLength
                       && std::none_of(name.begin(), name.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })
                       && isStorableText(name);
    // A name equal to the directory's is accepted even with digits or beyond the length. The
    // non-empty test keeps an empty name from matching the empty name returned when there is no
    // directory or currency.
    return typed || (!name.isEmpty() && name == directoryName(code));
}

// Both bounds are written with dateText, as "с <first> по <last>", and are inserted into the
// messages about the income date and the tax-payment date.
QString dateBoundsWords(DateBounds bounds)
{
    return QStringLiteral("с %1 по %2")
        .arg(QString::fromStdString(dateText(bounds.first)), QString::fromStdString(dateText(bounds.last)));
}

// A stored rouble value other than the amount at its rate, where that is within the range.
bool differs(Currency stored, const std::optional<Currency>& atRate)
{
    // An amount at its rate that lies beyond the range comes as nullopt and never counts as
    // differing, so such an income is reported only by the range rule and not also by the differ
    // rule.
    return atRate && stored != *atRate;
}

// One of the income's two rows of rates, as the messages name it.
struct RateRowWords {
    // Each field is one %-argument of the messages below; the two constants fill them for the
    // income row and the tax row.
    const char* date;        // the date whose rate the row holds
    const char* row;         // where the row stands on the page
    const char* amount;      // what is counted at its rate, as "сумма ..." names it
    const char* unlessGiven; // what is lost while the row is wanting
};

// The income row's last text is empty, so its missing-rate message ends right after the words on
// roubles; only the tax row adds what is lost.
constexpr RateRowWords IncomeRow{"на дату получения дохода", "в первой строке курса", "дохода", ""};
constexpr RateRowWords TaxRow{"на дату уплаты налога", "во второй строке курса", "налога",
                              ", иначе налог, уплаченный в иностранном государстве, не может быть зачтен"};

QString rateMissing(const RateRowWords& row)
{
    return QStringLiteral("По данному источнику выплаты не указан курс валюты %1: %2 укажите число единиц валюты и их "
                          "стоимость в рублях%3")
        .arg(row.date, row.row, row.unlessGiven);
}

QString unitsRefused(const RateRowWords& row)
{
    return QStringLiteral("По данному источнику выплаты число единиц валюты %1 (%2) указывается целым числом без "
                          "знака минус, %3")
        .arg(row.row, row.date, atMostDigits(UnitsDigits));
}

QString rateRefused(const RateRowWords& row)
{
    return QStringLiteral("По данному источнику выплаты стоимость единиц валюты в рублях %1 (%2) %3")
        .arg(row.row, row.date, amountDigitsWords(RateDigits));
}

QString amountRefused(const RateRowWords& row)
{
    return QStringLiteral("По данному источнику выплаты сумма %1 в валюте %2")
        .arg(row.amount, amountDigitsWords(AmountDigits));
}

QString roublesBeyondRange(const RateRowWords& row)
{
    return QStringLiteral("По данному источнику выплаты сумма %1 в рублях вне допустимого диапазона. Проверьте сумму "
                          "%1 в валюте и курс валюты %2")
        .arg(row.amount, row.date);
}

QString roublesDiffer(const RateRowWords& row)
{
    return QStringLiteral("По данному источнику выплаты сумма %1 в рублях не равна сумме %1 в валюте по курсу %2. "
                          "Введите сумму %1 в валюте или курс заново: сумма в рублях будет пересчитана")
        .arg(row.amount, row.date);
}

} // namespace

// Both values must be above 0: units 0 with a rate of 90 gives false, and so does a rate of 0 with
// any number of units.
bool rateGiven(std::int32_t units, Currency rate)
{
    return units > 0 && rate > Currency();
}

void takeIncomeRoubles(mTCurrencyIncome& income)
{
    // The amount is set again through SetIncomeAmount only when ForeignIncomeAtRate yields a
    // value; for a value beyond the range nothing is called, so the held roubles stay as they
    // were.
    if (ForeignIncomeAtRate(income))
        income.SetIncomeAmount(income.IncomeAmount);
}

void takeTaxRoubles(mTCurrencyIncome& income)
{
    if (ForeignTaxAtRate(income))
        income.SetTaxAmount(income.TaxAmount);
}

// Returns the rouble value stored on the income, not the freshly counted one; the counted value
// only decides between that and nullopt.
std::optional<Currency> heldIncomeRoubles(const mTCurrencyIncome& income)
{
    return ForeignIncomeAtRate(income) ? std::optional(income.IncomeRoubles) : std::nullopt;
}

std::optional<Currency> heldTaxRoubles(const mTCurrencyIncome& income)
{
    return ForeignTaxAtRate(income) ? std::optional(income.TaxRoubles) : std::nullopt;
}

// A name that is empty or only whitespace gives SourceNameMissing. A source country equal to
// NoCountryCode gives SourceCountryNone and never SourceCountryMissing, so the two exclude each
// other. The credit country has no such exception and must pass IsCountryCode.
std::vector<CurrencyIncomeRule> failedSourceRules(const QString& name, const std::string& sourceCountry,
                                                  const std::string& creditCountry)
{
    using enum CurrencyIncomeRule;
    std::vector<CurrencyIncomeRule> failed;
    // Rules are appended in the order the checks are called, so reordering the calls reorders the
    // caller's list and its messages.
    const auto check = [&failed](bool fails, CurrencyIncomeRule rule) {
        if (fails)
            failed.push_back(rule);
    };
    check(name.trimmed().isEmpty(), SourceNameMissing);
    check(name.size() > FieldLimits::ForeignSourceName || !isStorableText(name), SourceNameRefused);
    check(sourceCountry != NoCountryCode && !IsCountryCode(sourceCountry), SourceCountryMissing);
    check(sourceCountry == NoCountryCode, SourceCountryNone);
    check(!IsCountryCode(creditCountry), CreditCountryMissing);
    return failed;
}

std::vector<CurrencyIncomeRule> failedRules(const mTCurrencyIncome& income, std::int32_t fixedProfitItem)
{
    using enum CurrencyIncomeRule;
    std::vector<CurrencyIncomeRule> failed;
    const auto check = [&failed](bool fails, CurrencyIncomeRule rule) {
        if (fails)
            failed.push_back(rule);
    };
    // Both counts are taken once, and each serves two checks: the range rules and the differ
    // rules.
    const std::optional<Currency> incomeAtRate = ForeignIncomeAtRate(income);
    const std::optional<Currency> taxAtRate = ForeignTaxAtRate(income);
    // A row of rates the income counts by: its values as their fields judge them, then the row as
    // wanting, only where its fields name none of its values.
    const auto checkRateRow = [&check](std::int32_t units, Currency rate, bool counted, CurrencyIncomeRule unitsRule,
                                       CurrencyIncomeRule rateRule, CurrencyIncomeRule wantingRule) {
        // Units and rate are judged by their field limits whether or not the row is counted.
        check(!FitsUnits(units), unitsRule);
        check(!FitsDigits(rate, RateDigits), rateRule);
        // The wanting rule needs a counted row that lacks units or rate and still passes
        // RateRowFits, so a row whose values are refused is not also called wanting.
        check(counted && !rateGiven(units, rate) && RateRowFits(units, rate), wantingRule);
    };
    // An empty code gives only CurrencyCode and a non-empty invalid one only CurrencyCodeRefused,
    // so at most one of the two is reported.
    check(income.CurrencyCode.empty(), CurrencyCode);
    check(!income.CurrencyCode.empty() && !IsCurrencyCode(income.CurrencyCode), CurrencyCodeRefused);
    check(!isCurrencyName(QString::fromStdString(income.CurrencyName), income.CurrencyCode), CurrencyNameRefused);
    // Source rules are added in failedSourceRules' own order, at the enum position that follows
    // the currency rules.
    for (const CurrencyIncomeRule rule :
         failedSourceRules(QString::fromStdString(income.SourceName), income.SourceCountry, income.CreditCountry))
        check(true, rule);
    // The income date is always checked; the tax-payment date below is checked only when a tax
    // amount is nonzero.
    check(!IsWithin(ForeignIncomeDateBounds(), income.IncomeDate), IncomeDateRefused);
    // The date of a tax paid abroad, as the rows of rates, counts only with the tax.
    check(income.TaxAmount != Currency() && !IsWithin(ForeignTaxPaymentDateBounds(), income.TaxPaymentDate),
          TaxDateRefused);
    checkRateRow(income.IncomeDateUnits, income.IncomeDateRate, true, IncomeUnitsRefused, IncomeRateRefused, Rate);
    // The tax row counts only when a tax paid abroad is given; with a zero tax, an empty tax row
    // is not reported as wanting.
    checkRateRow(income.TaxDateUnits, income.TaxDateRate, income.TaxAmount != Currency(), TaxUnitsRefused,
                 TaxRateRefused, TaxRate);
    // Each amount in the currency must fit the field digits of AmountDigits, whole and fraction.
    check(!FitsDigits(income.IncomeAmount, AmountDigits), IncomeAmountRefused);
    check(!FitsDigits(income.DeductionSum, AmountDigits), DeductionSumRefused);
    check(!FitsDigits(income.TaxAmount, AmountDigits), TaxAmountRefused);
    // nullopt from the count means the amount at its rate lies beyond the range.
    check(!incomeAtRate, IncomeRoubles);
    check(!taxAtRate, TaxRoubles);
    check(differs(income.IncomeRoubles, incomeAtRate), IncomeRoublesDiffer);
    check(differs(income.TaxRoubles, taxAtRate), TaxRoublesDiffer);
    // A zero code, a nonzero code outside the foreign set, and a foreign code with a deduction
    // code not allowed for it are checked in turn, so at most one of the three is reported.
    check(income.IncomeCode == 0, IncomeCode);
    check(income.IncomeCode != 0 && !IsForeignIncomeCode(income.IncomeCode), IncomeCodeUnknown);
    check(IsForeignIncomeCode(income.IncomeCode) && !IsForeignDeductionCode(income.IncomeCode, income.DeductionCode),
          DeductionCodeUnknown);
    // An empty number is never malformed; whether a number is required is decided by
    // CompanyNumberMissing alone.
    const bool numberMalformed = !income.CompanyNumber.empty() && !IsCompanyNumber(income.CompanyNumber);
    check(income.IncomeCode == FixedProfitIncomeCode && numberMalformed, FixedProfitNumber);
    // A nonzero fixedProfitItem means the declaration holds a fixed profit, which company
    // dividends and company profit may not stand beside.
    check(income.IncomeCode == CompanyDividendsIncomeCode && fixedProfitItem != 0, DividendsWithFixedProfit);
    // Only company profit requires the number, refuses a malformed one and requires ProfitMethod
    // to be 1 or 2.
    if (income.IncomeCode == CompanyProfitIncomeCode) {
        check(fixedProfitItem != 0, ProfitWithFixedProfit);
        check(income.CompanyNumber.empty(), CompanyNumberMissing);
        check(numberMalformed, CompanyNumberMalformed);
        // A file may hold a way that is neither of the two.
        check(income.ProfitMethod != 1 && income.ProfitMethod != 2, ProfitOrder);
    }
    // The fields the income code asks for decide both the number check for dividends or structure
    // profit and the whole-rouble check on Line150Sum.
    const CompanyFields asked = companyFieldsFor(income.IncomeCode);
    // The number of the company an income's dividends or structure's profit come from.
    check(asked.number && !asked.full && income.IncomeCode != FixedProfitIncomeCode && numberMalformed,
          CompanyNumberMalformed);
    check(holdsCompanyFieldsNotAsked(income), CompanyFieldsNotAsked);
    // The sum must have at most WithheldTaxDigits whole digits and no fraction, i.e. whole
    // roubles.
    check(asked.full && !FitsDigits(income.Line150Sum, {WithheldTaxDigits, 0}), CompanyTaxNotWhole);
    // A deduction code with a zero sum is reported, except for securities or partnership incomes.
    check(income.DeductionCode != 0 && income.DeductionSum == Currency()
              && !IsSecuritiesOrPartnershipIncome(income.IncomeCode),
          DeductionSum);
    return failed;
}

QString ruleMessage(CurrencyIncomeRule rule)
{
    // Every enumerator has its case; the empty text after the switch is returned only for a value
    // outside the enum.
    switch (rule) {
    case CurrencyIncomeRule::CurrencyCode:
        return QStringLiteral("По данному источнику выплаты не указан код валюты");
    case CurrencyIncomeRule::CurrencyCodeRefused:
        return QStringLiteral("По данному источнику выплаты код валюты указывается тремя цифрами");
    case CurrencyIncomeRule::CurrencyNameRefused:
        return QStringLiteral("По данному источнику выплаты наименование валюты указывается без цифр, ")
               + atMostCharacters(CurrencyNameLength);
    case CurrencyIncomeRule::SourceNameMissing:
        return QStringLiteral("По данному источнику выплаты не указано наименование источника");
    case CurrencyIncomeRule::SourceNameRefused:
        return QStringLiteral("По данному источнику выплаты наименование источника указывается одной строкой, ")
               + atMostCharacters(FieldLimits::ForeignSourceName);
    case CurrencyIncomeRule::SourceCountryMissing:
        return QStringLiteral("По данному источнику выплаты не указан код страны источника выплаты");
    case CurrencyIncomeRule::SourceCountryNone:
        return QStringLiteral("По данному источнику выплаты код страны источника выплаты 999 не допускается: он "
                              "допускается только для страны зачисления, укажите другой код");
    case CurrencyIncomeRule::CreditCountryMissing:
        return QStringLiteral("По данному источнику выплаты не указан код страны зачисления выплаты");
    case CurrencyIncomeRule::IncomeDateRefused:
        // TaxYear names the year, and the bounds come from ForeignIncomeDateBounds, the same
        // bounds that failedRules checks against.
        return QStringLiteral("По данному источнику выплаты дата получения дохода указывается в пределах %1 года: %2")
            .arg(TaxYear)
            .arg(dateBoundsWords(ForeignIncomeDateBounds()));
    case CurrencyIncomeRule::TaxDateRefused:
        return QStringLiteral("По данному источнику выплаты дата уплаты налога указывается %1")
            .arg(dateBoundsWords(ForeignTaxPaymentDateBounds()));
    case CurrencyIncomeRule::Rate:
        return rateMissing(IncomeRow);
    case CurrencyIncomeRule::TaxRate:
        return rateMissing(TaxRow);
    case CurrencyIncomeRule::IncomeUnitsRefused:
        return unitsRefused(IncomeRow);
    case CurrencyIncomeRule::IncomeRateRefused:
        return rateRefused(IncomeRow);
    case CurrencyIncomeRule::TaxUnitsRefused:
        return unitsRefused(TaxRow);
    case CurrencyIncomeRule::TaxRateRefused:
        return rateRefused(TaxRow);
    case CurrencyIncomeRule::IncomeAmountRefused:
        return amountRefused(IncomeRow);
    case CurrencyIncomeRule::DeductionSumRefused:
        return QStringLiteral("По данному источнику выплаты сумма вычета ") + amountDigitsWords(AmountDigits);
    case CurrencyIncomeRule::TaxAmountRefused:
        return amountRefused(TaxRow);
    case CurrencyIncomeRule::IncomeRoubles:
        return roublesBeyondRange(IncomeRow);
    case CurrencyIncomeRule::TaxRoubles:
        return roublesBeyondRange(TaxRow);
    case CurrencyIncomeRule::IncomeRoublesDiffer:
        return roublesDiffer(IncomeRow);
    case CurrencyIncomeRule::TaxRoublesDiffer:
        return roublesDiffer(TaxRow);
    case CurrencyIncomeRule::IncomeCode:
        return QStringLiteral("По данному источнику выплаты не указан код дохода");
    case CurrencyIncomeRule::IncomeCodeUnknown:
        return QStringLiteral("По данному источнику выплаты указан код дохода, которого нет среди доходов, полученных "
                              "за пределами РФ, в справочнике видов доходов: выберите код дохода из справочника");
    case CurrencyIncomeRule::DeductionCodeUnknown:
        return QStringLiteral("По данному источнику выплаты указан код вычета, которого справочник не предусматривает "
                              "для кода дохода: выберите код вычета из справочника");
    case CurrencyIncomeRule::FixedProfitNumber:
        return QStringLiteral("Номер КИК указан некорректно (состоит из двух букв и пяти цифр, если КИК несколько - "
                              "номер можно не указывать или указать любой по выбору)");
    case CurrencyIncomeRule::DividendsWithFixedProfit:
        return QStringLiteral("В одной декларации не нужно отражать фиксированную прибыль КИК и доход в виде "
                              "дивидендов от КИК");
    case CurrencyIncomeRule::ProfitWithFixedProfit:
        return QStringLiteral("В одной декларации нельзя заявлять и фиксированную прибыль КИК и доход в виде "
                              "прибыли КИК");
    case CurrencyIncomeRule::CompanyNumberMissing:
        return QStringLiteral("По данному источнику необходимо указать номер КИК");
    case CurrencyIncomeRule::CompanyNumberMalformed:
        return QStringLiteral("По данному источнику номер КИК указан некорректно (состоит из двух букв и пяти цифр)");
    case CurrencyIncomeRule::ProfitOrder:
        return QStringLiteral("По данному источнику не указан порядок определения прибыли КИК");
    case CurrencyIncomeRule::CompanyFieldsNotAsked:
        return QStringLiteral("По данному источнику указаны сведения о КИК, которых код дохода не предусматривает. "
                              "Выберите код дохода, к которому они относятся, или прежний код дохода еще раз: эти "
                              "сведения будут удалены");
    case CurrencyIncomeRule::CompanyTaxNotWhole:
        return QStringLiteral("По данному источнику налоги с доходов КИК, удержанные в РФ, указываются в целых "
                              "рублях, не больше %1 цифр")
            .arg(WithheldTaxDigits);
    case CurrencyIncomeRule::DeductionSum:
        return QStringLiteral("По данному источнику выплаты не указана сумма вычета");
    }
    return {};
}

// Only FixedProfitNumber is worded differently; every other rule takes the page's text unchanged.
QString wholeCheckRuleMessage(CurrencyIncomeRule rule)
{
    if (rule == CurrencyIncomeRule::FixedProfitNumber)
        return QStringLiteral("Номер КИК указан некорректно (состоит из двух букв и пяти цифр)");
    return ruleMessage(rule);
}
