#pragma once

#include "model/Currency.h"

class mbTSourse;

// Sums of one payer in Russia that the checks weigh; beyond the range of an amount each raises
// std::overflow_error, as the amount's arithmetic does.

// The tax it withheld: on each rate's lines, and each other-rate line's own.
Currency withheldTax(const mbTSourse& payer);
// The deductions of its lines at every rate.
Currency lineDeductions(const mbTSourse& payer);
// The standard, social and property deductions it granted.
Currency grantedDeductions(const mbTSourse& payer);
