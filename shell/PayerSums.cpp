/*
 * Each function walks one payer's lists and adds the chosen amounts into a Currency that starts as
 * Currency(), the value the checks treat as no amount. The range checks of payer totals use these
 * sums.
 */
#include "shell/PayerSums.h"

#include "model/Declaration.h"

Currency withheldTax(const mbTSourse& payer)
{
    Currency sum = payer.WithheldTax13 + payer.WithheldTax15 + payer.WithheldTax99;
    for (const auto& line : payer.Incomes99)
        sum += line->WithheldTax;
    return sum;
}

Currency lineDeductions(const mbTSourse& payer)
{
    Currency sum;
    for (const OwnedList<mTIncome>* lines : {&payer.Incomes13, &payer.Incomes15, &payer.Incomes99})
        for (const auto& line : *lines)
            sum += line->Deduction;
    return sum;
}

Currency grantedDeductions(const mbTSourse& payer)
{
    Currency sum;
    for (const auto& deduct : payer.SSCDeducts)
        sum += deduct->Sum;
    return sum;
}
