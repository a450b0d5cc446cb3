#include "pages/income/CurrencyRates.h"

#include <charconv>
#include <cstdint>
#include <string>

#include <QRegularExpression>

#include "controls/ReferenceDocument.h"
#include "model/Currency.h"
#include "model/NumberText.h"
#include "pages/income/CurrencyRules.h"

namespace {

// Only the directory's own form: two-digit day and month, four-digit year.
QDate rateDate(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^([0-9]{2})\\.([0-9]{2})\\.([0-9]{4})$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return {};
    return QDate(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
}

// Digits with an optional decimal comma, above 0 once rounded to 1/10000.
std::optional<Currency> rateValue(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^[0-9]+(,[0-9]+)?$"));
    if (!form.match(text).hasMatch())
        return std::nullopt;
    const std::optional<Currency> rate = parseCurrency(text.toStdString(), ',');
    if (!rate || *rate <= Currency())
        return std::nullopt;
    return rate;
}

// A whole number above 0, of digits alone: a blank or a fraction leaves characters unread, and a
// count beyond the range is an error.
std::optional<std::int32_t> quantityValue(const QString& text)
{
    const std::string digits = text.toStdString();
    std::int32_t quantity = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), quantity);
    if (error != std::errc() || end != digits.data() + digits.size() || quantity <= 0)
        return std::nullopt;
    return quantity;
}

// A rate whose figures its row of fields would refuse is none: the page would show it only to
// refuse it.
std::optional<CurrencyRate> rateOf(const ReferenceElement& element)
{
    const std::optional<Currency> rate = rateValue(element.attribute(u"Rate"));
    const std::optional<std::int32_t> quantity = quantityValue(element.attribute(u"Quantity"));
    if (!rate || !quantity || !RateRowFits(*quantity, *rate))
        return std::nullopt;
    return CurrencyRate{*rate, *quantity};
}

} // namespace

const ReferenceElement* findCurrency(const ReferenceElement* ratesRoot, QStringView code)
{
    if (!ratesRoot || code.isEmpty())
        return nullptr;
    for (const ReferenceElement& currency : ratesRoot->children) {
        if (currency.attribute(u"Code") == code)
            return &currency;
    }
    return nullptr;
}

std::optional<CurrencyRate> findRateForDate(const ReferenceElement& currency, QDate date)
{
    if (!date.isValid())
        return std::nullopt;
    const ReferenceElement* latestEarlier = nullptr;
    QDate latestEarlierDate;
    for (const ReferenceElement& rate : currency.children) {
        const QDate from = rateDate(rate.attribute(u"Date"));
        if (!from.isValid())
            continue;
        if (from == date)
            return rateOf(rate);
        if (from < date && (!latestEarlier || from > latestEarlierDate)) {
            latestEarlier = &rate;
            latestEarlierDate = from;
        }
    }
    if (!latestEarlier)
        return std::nullopt;
    return rateOf(*latestEarlier);
}

std::optional<CurrencyRate> findRate(const ReferenceElement* ratesRoot, QStringView code, QDate date)
{
    const ReferenceElement* currency = findCurrency(ratesRoot, code);
    if (!currency)
        return std::nullopt;
    return findRateForDate(*currency, date);
}
