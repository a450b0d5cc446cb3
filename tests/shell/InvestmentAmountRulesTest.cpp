/*
 * Checks that the investment page and the whole-declaration check both reject claimed loss and
 * deduction amounts below 0. They must agree on the first message and element, and must pass when
 * the amount is 0 or its section is unclaimed. The factories below build the spoilers from member
 * pointers, and each case gets a fresh passing declaration. The second test fixes each negative
 * amount in turn. It checks that FocusError, given the whole check's element, focuses the line
 * edit showing the figure the message quotes.
 */
#include "pages/deductions/InvestmentAmountRules.h"

#include <functional>
#include <vector>

#include <QLineEdit>

#include <gtest/gtest.h>

#include "pages/deductions/FrameCB.h"
#include "tests/shell/PageAndWholeCheck.h"
#include "tests/support/SavedDeclaration.h"

namespace {

struct AmountCase {
    const char* name;
    std::function<void(mTDeclaration&)> spoil;
    const char* message; // what both checks find first; nullptr: both pass
    // Read only when a message is expected; 0 in passing cases.
    std::uint16_t element;
};

// A claimed loss of earlier years, or a claimed investment deduction, of `amount`.
std::function<void(mTDeclaration&)> claimedLoss(Currency mTCBDeduct::*loss, Currency amount)
{
    // Captures by value because the lambda outlives the factory and runs once for each fresh
    // declaration.
    return [=](mTDeclaration& d) {
        // Granted is set so the section counts as claimed; otherwise the checks ignore the amount,
        // as in the last two cases.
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
         // Two negative amounts: both checks name the deduction to return first, and the loss on
         // derivatives comes only after a skip, tested at the end.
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
         // Granted is cleared after the factory set it, leaving the -5000 stored but unclaimed, so
         // both checks pass.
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
        // The whole check's finding must lie in the CheckInvestment section, or wholeCheckFinding
        // fails the test.
        expectBothChecksFind<TfrCB>(test.spoil, CheckInvestment, test.message, test.element);
    }

    // The page shows each amount in turn.
    std::vector<QString> skipped;
    // Case 2 with the first failure answered "Пропустить" and the second "Исправить", so the page
    // reports the derivatives loss of -1.
    const Finding second = pageFinding<TfrCB>(spoiltDeclaration(amountCases[2].spoil), 1, skipped);
    expectFinding(second, "Сумма «Убытки по операциям с ПФИ (вне ИИС)» не может быть меньше нуля, указано -1",
                  LossDerivativesElement);
}

// «Исправить» on any amount below 0, from either check, opens the field that shows the figure the
// message quotes, and no other: each amount has its own figure here.
TEST(InvestmentAmountRules, EachAmountBelowZeroOpensItsOwnField)
{
    // Each case uses a distinct figure, -101 to -109, so the focused field's text shows which
    // field opened.
    const struct {
        std::function<void(mTDeclaration&)> spoil;
        const char* message;
        const char* shown;
    } cases[] = {
        {claimedDeduction(&mTInvDeduct::SecuritiesDeduction, -roubles(101)),
         "Сумма «Вычет по пп. 1 п. 1 ст. 219.1 НК РФ» не может быть меньше нуля, указано -101", "-101"},
        {claimedDeduction(&mTInvDeduct::PartnershipDeduction, -roubles(102)),
         "Сумма «Вычет по пп. 1 п. 1 ст. 219.1 НК РФ в рамках инвестиционного товарищества» не может быть меньше "
         "нуля, указано -102",
         "-102"},
        {claimedDeduction(&mTInvDeduct::IISDeductionToReturn, -roubles(103)),
         "Сумма «Вычет по пп. 2 п. 1 ст. 219.1 НК РФ прошлых лет, подлежащий возврату» не может быть меньше нуля, "
         "указано -103",
         "-103"},
        {claimedLoss(&mTCBDeduct::LossSecurities, -roubles(104)),
         "Сумма «Убытки по операциям с ЦБ (вне ИИС)» не может быть меньше нуля, указано -104", "-104"},
        {claimedLoss(&mTCBDeduct::LossSecuritiesIIS, -roubles(105)),
         "Сумма «Убытки по операциям с ЦБ (в рамках ИИС)» не может быть меньше нуля, указано -105", "-105"},
        {claimedLoss(&mTCBDeduct::LossDerivatives, -roubles(106)),
         "Сумма «Убытки по операциям с ПФИ (вне ИИС)» не может быть меньше нуля, указано -106", "-106"},
        {claimedLoss(&mTCBDeduct::LossDerivativesIIS, -roubles(107)),
         "Сумма «Убытки по операциям с ПФИ (в рамках ИИС)» не может быть меньше нуля, указано -107", "-107"},
        {claimedLoss(&mTCBDeduct::LossPartnership, -roubles(108)),
         "Сумма «Убытки по операциям в рамках инвестиционного товарищества (вне ИИС)» не может быть меньше нуля, "
         "указано -108",
         "-108"},
        {claimedLoss(&mTCBDeduct::LossPartnershipIIS, -roubles(109)),
         "Сумма «Убытки по операциям в рамках инвестиционного товарищества (в рамках ИИС)» не может быть меньше "
         "нуля, указано -109",
         "-109"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.shown);
        std::vector<QString> skipped;
        // The page's check is answered "Исправить" at its first failure.
        const Finding onPage = pageFinding<TfrCB>(spoiltDeclaration(test.spoil), 0, skipped);
        EXPECT_EQ(onPage.message, QString::fromUtf8(test.message));
        // A separate copy of the same spoilt declaration goes to the whole check, which must agree
        // in message and element.
        const Finding whole = wholeCheckFinding(spoiltDeclaration(test.spoil), CheckInvestment);
        EXPECT_EQ(whole.message, onPage.message);
        EXPECT_EQ(whole.element, onPage.element);

        // A new window with another copy, so the focus test starts from a page the checks above
        // have not touched.
        PageWindow window;
        window.declaration = spoiltDeclaration(test.spoil);
        TfrCB* page = window.show<TfrCB>();
        // The focus comes from the whole check's element, so the whole check alone decides which
        // field opens.
        page->FocusError(whole.element);
        // The cast yields null when focus lands on something other than a line edit; the assert
        // then stops this case.
        const auto* focused = qobject_cast<const QLineEdit*>(window.window.focusWidget());
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->text(), QString::fromUtf8(test.shown));
    }
}

} // namespace
