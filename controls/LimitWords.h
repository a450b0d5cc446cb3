#pragma once

#include <QString>

#include "model/Money.h"

// A field's limit as the message under it words it: "не больше 13 цифр", "не больше 1 цифры",
// "не больше 21 символа".

// `one` is the noun's form after a count ending in 1 but not in 11, `many` after any other.
QString atMost(int count, const char* one, const char* many);

QString atMostDigits(int count);
QString atMostCharacters(int count);

// A money field's limits, after the name of the amount it holds: "указывается без знака минус, до
// запятой не больше 12 цифр, после запятой не больше 2 цифр".
QString amountDigitsWords(MoneyDigits digits);
