/*
 * Converts money and dates between the model's texts and the fixed forms pages show, turning every
 * decimal point into a comma so the locale never matters.
 */
#include "controls/DisplayFormat.h"

#include <cstdint>
#include <string>

#include "model/DayDate.h"
#include "model/NumberText.h"

QString currencyDisplayText(Currency value)
{
    std::string text = currencyText(value);
    // A point in the model's text becomes a comma: "1234.5" would show as "1234,5".
    for (char& c : text) {
        if (c == '.')
            c = ',';
    }
    return QString::fromStdString(text);
}

QString moneyText(Currency value)
{
    return value == Currency() ? QString() : currencyDisplayText(value);
}

QString groupedRoublesText(Currency value, QChar separator)
{
    // Integer division drops the kopecks toward zero.
    const std::int64_t roubles = value.units() / Currency::UnitsPerRouble;
    QString digits = QString::number(roubles < 0 ? -roubles : roubles);
    // Separators go in from the right of the magnitude: for 1234567 they are inserted at 4, then
    // at 1, giving "1 234 567".
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, separator);
    return roubles < 0 ? QLatin1Char('-') + digits : digits;
}

std::optional<Currency> parseCurrencyDisplayText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return Currency();
    std::string latin = trimmed.toStdString();
    // Points become commas, so parseCurrency, told the comma is the separator, takes either.
    for (char& c : latin) {
        if (c == '.')
            c = ',';
    }
    return parseCurrency(latin, ',');
}

QString dateDisplayText(double dayCount)
{
    return QString::fromStdString(dateText(dayCount));
}

std::optional<double> parseDateDisplayText(const QString& text)
{
    return parseDateText(text.trimmed().toStdString(), '.');
}
