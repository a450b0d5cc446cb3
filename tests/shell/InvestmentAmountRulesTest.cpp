#include "pages/deductions/InvestmentAmountRules.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "pages/deductions/FrameCB.h"
#include "tests/shell/PageAndWholeCheck.h"
#include "tests/support/SavedDeclaration.h"

namespace {

struct AmountCase {
    const char* name;
    std::function<void(mTDeclaration&)> spoil;
    const char* message; // what both checks find first; nullptr: both pass
    std::uint16_t element;
};

// A claimed loss of earlier years, or a claimed investment deduction, of `amount`.
std::function<void(mTDeclaration&)> claimedLoss(Currency mTCBDeduct::*loss, Currency amount)
{
    return [=](mTDeclaration& d) {
        d.CBDeduct.Granted = 1;
        d.CBDeduct.*loss = amount;
    };
}

std::function<void(mTDeclaration&)> claimedDeduction(Currency mTInvDeduct::*deduction, Currency amount)
{
    return [=](mTDeclaration& d) {
        d.InvDeduct.Granted = 1;
        d.InvDeduct.*deduction = amount;
    };
}

// A file may hold a claimed amount below 0, which the page shows as it is: both checks name it
// and open its field, as the computation would otherwise take it, a refund and all.
const AmountCase amountCases[] = {
    {"a loss on securities below 0", claimedLoss(&mTCBDeduct::LossSecurities, -roubles(5000)),
     "Сумма «Убытки по операциям с ЦБ (вне ИИС)» не может быть меньше нуля, указано -5000", LossSecuritiesElement},
    {"a partnership's loss within an account a kopeck below 0",
     claimedLoss(&mTCBDeduct::LossPartnershipIIS, -Currency::fromUnits(100)),
     "Сумма «Убытки по операциям в рамках инвестиционного товарищества (в рамках ИИС)» не может быть меньше нуля, "
     "указано -0,01",
     LossPartnershipIISElement},
    {"a deduction to return below 0, and a loss",
     [](mTDeclaration& d) {
         claimedDeduction(&mTInvDeduct::IISDeductionToReturn, -roubles(5000))(d);
         claimedLoss(&mTCBDeduct::LossDerivatives, -roubles(1))(d);
     },
     "Сумма «Вычет по пп. 2 п. 1 ст. 219.1 НК РФ прошлых лет, подлежащий возврату» не может быть меньше нуля, "
     "указано -5000",
     DeductionToReturnElement},
    {"the securities deduction below 0", claimedDeduction(&mTInvDeduct::SecuritiesDeduction, -roubles(700)),
     "Сумма «Вычет по пп. 1 п. 1 ст. 219.1 НК РФ» не может быть меньше нуля, указано -700",
     SecuritiesDeductionElement},
    {"amounts at 0", claimedLoss(&mTCBDeduct::LossSecurities, Currency()), nullptr, 0},
    {"below 0, the losses not claimed",
     [](mTDeclaration& d) {
         claimedLoss(&mTCBDeduct::LossSecurities, -roubles(5000))(d);
         d.CBDeduct.Granted = 0;
     },
     nullptr, 0},
    {"below 0, the investment deduction not claimed",
     [](mTDeclaration& d) {
         claimedDeduction(&mTInvDeduct::PartnershipDeduction, -roubles(5000))(d);
         d.InvDeduct.Granted = 0;
     },
     nullptr, 0},
};

TEST(InvestmentAmountRules, ThePageAndTheWholeCheckFindTheSame)
{
    for (const AmountCase& test : amountCases) {
        SCOPED_TRACE(test.name);
        expectBothChecksFind<TfrCB>(test.spoil, CheckInvestment, test.message, test.element);
    }

    // The page shows each amount in turn.
    std::vector<QString> skipped;
    const Finding second = pageFinding<TfrCB>(spoiltDeclaration(amountCases[2].spoil), 1, skipped);
    expectFinding(second, "Сумма «Убытки по операциям с ПФИ (вне ИИС)» не может быть меньше нуля, указано -1",
                  LossDerivativesElement);
}

} // namespace
