/*
 * Explains why a money field refuses an amount, checking in this order: a negative sign, too many
 * whole digits, then too many decimals for whole roubles or kopecks.
 */
#include "controls/AmountFieldRule.h"

#include "controls/DisplayFormat.h"
#include "model/Money.h"

namespace {

// The four decimals an amount keeps: within them only the whole part can be too long.
constexpr int MaxFractionDigits = 4;

} // namespace

QString amountFieldFailure(const AmountField& field, Currency amount)
{
    if (AmountFitsDigits(amount, field.wholeDigits, field.fractionDigits))
        return {};
    const QString name = QString::fromUtf8(field.name);
    const QString shown = currencyDisplayText(amount);
    if (amount < Currency())
        return QStringLiteral("Сумма «%1» не может быть меньше нуля, указано %2").arg(name, shown);
    // Allowing all four stored decimals leaves only the whole part able to fail, so an amount that
    // failed above only on its decimals passes here and gets the rouble or kopeck message.
    if (!AmountFitsDigits(amount, field.wholeDigits, MaxFractionDigits))
        return QStringLiteral("Сумма «%1» (%2) больше допустимой: в целой части не более %3 цифр")
            .arg(name, shown)
            .arg(field.wholeDigits);
    return field.fractionDigits == 0
               ? QStringLiteral("Сумма «%1» указывается в целых рублях, указано %2").arg(name, shown)
               : QStringLiteral("Сумма «%1» указывается с точностью до копеек, указано %2").arg(name, shown);
}
