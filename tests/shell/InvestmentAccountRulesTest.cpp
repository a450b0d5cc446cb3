/*
 * Checks that the investment deductions page and the whole-declaration check agree on the 400 000
 * rouble limit for the claimed accounts' combined contributions. Each case spoils a passing
 * declaration, and both checks must return the same message and the AccountsOverLimit element, or
 * both must pass.
 */
#include "pages/deductions/InvestmentAccountRules.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "pages/deductions/FrameCB.h"
#include "tests/support/SavedDeclaration.h"
#include "tests/shell/PageAndWholeCheck.h"

namespace {

struct InvestmentCase {
    const char* name;
    std::function<void(mTDeclaration&)> spoil;
    const char* message; // what both checks find; nullptr: both pass
};

// A hundredth of a rouble in Currency's units, the smallest step past the limit.
constexpr Currency OneKopeck = Currency::fromUnits(Currency::UnitsPerRouble / 100);

const char* const OverLimit =
    "Общая сумма денежных средств на ИИС, заявляемая к вычету не может превосходить 400.000 рублей";

// The contributions of the claimed accounts count up to 400 000 roubles together.
const InvestmentCase investmentCases[] = {
    {"one account at the limit", [](mTDeclaration& d) { addInvestmentAccount(d, roubles(400'000)); }, nullptr},
    {"two accounts at the limit together",
     [](mTDeclaration& d) {
         addInvestmentAccount(d, roubles(300'000));
         addInvestmentAccount(d, roubles(100'000));
     },
     nullptr},
    {"two accounts a kopeck above together",
     [](mTDeclaration& d) {
         addInvestmentAccount(d, roubles(300'000));
         // 300 000 + 100 000,01 = 400 000,01, just over the limit, so both checks must report
         // OverLimit.
         addInvestmentAccount(d, roubles(100'000) + OneKopeck);
     },
     OverLimit},
    {"above the limit, the deduction not claimed",
     [](mTDeclaration& d) {
         addInvestmentAccount(d, roubles(500'000));
         // Clearing Granted withdraws the claim, so 500 000 must pass both checks.
         d.InvDeduct.Granted = 0;
     },
     nullptr},
};

TEST(InvestmentAccountRules, ThePageAndTheWholeCheckFindTheSame)
{
    for (const InvestmentCase& test : investmentCases) {
        SCOPED_TRACE(test.name);
        // The element is compared only when a message is expected, so passing cases may share it.
        expectBothChecksFind<TfrCB>(test.spoil, CheckInvestment, test.message, TfrCB::AccountsOverLimit);
    }
}

} // namespace
