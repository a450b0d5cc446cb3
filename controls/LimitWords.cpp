/*
 * Words a count limit in Russian, picking the noun's form by the count's last digits.
 */
#include "controls/LimitWords.h"

QString atMost(int count, const char* one, const char* many)
{
    // 21 takes the `one` form; 11 and 111 take `many` though they end in 1.
    const bool endsInOne = count % 10 == 1 && count % 100 != 11;
    return QStringLiteral("не больше %1 %2").arg(count).arg(QString::fromUtf8(endsInOne ? one : many));
}

QString atMostDigits(int count)
{
    return atMost(count, "цифры", "цифр");
}

QString atMostCharacters(int count)
{
    return atMost(count, "символа", "символов");
}

QString amountDigitsWords(MoneyDigits digits)
{
    return QStringLiteral("указывается без знака минус, до запятой %1, после запятой %2")
        .arg(atMostDigits(digits.whole), atMostDigits(digits.fraction));
}
