#pragma once

#include <QString>

#include "model/Currency.h"

// What a money field takes, typed: no sign, at most `wholeDigits` digits before the decimal comma
// and `fractionDigits` after it (0: whole roubles). A stored amount beyond these is judged by the
// same rule wherever it is named.
struct AmountField {
    const char* name; // in the checks' words
    int wholeDigits;
    int fractionDigits;
};

// Why the field refuses the amount, naming the field; empty when it takes it.
QString amountFieldFailure(const AmountField& field, Currency amount);
