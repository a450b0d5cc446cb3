#pragma once

#include <QString>

// A field's limit as the message under it words it: "не больше 13 цифр", "не больше 1 цифры",
// "не больше 21 символа".

// `one` is the noun's form after a count ending in 1 but not in 11, `many` after any other.
QString atMost(int count, const char* one, const char* many);

QString atMostDigits(int count);
QString atMostCharacters(int count);
