// What the page of applications and the whole check name in an application that a file holds
// against the page's own fields: both judge it by the same rules.
#include "pages/income/ApplicationRules.h"

#include <functional>

#include <gtest/gtest.h>

#include "pages/income/KudaTratit.h"
#include "tests/shell/PageAndWholeCheck.h"
#include "tests/support/SavedDeclaration.h"

namespace {

struct ApplicationCase {
    const char* name;
    std::function<void(mTDeclaration&)> spoil;
    const char* message; // what both checks find first, in the first application; nullptr: both pass
};

// The declaration refunds 1 000 roubles; the refund asks 100 of them.
mTTrata& refund(mTDeclaration& d)
{
    d.GetSource(0)->WithheldTax13 += roubles(1'000);
    return addRefundApplication(d);
}

const ApplicationCase applicationCases[] = {
    {"a sum beside the whole balance", [](mTDeclaration& d) { refund(d).AllIn = 1; },
     "Указана сумма возврата 100 руб. и отмечено «Перечислить всю сумму возврата (весь остаток возврата)»: по "
     "заявлению будет возвращен весь остаток, а не эта сумма. Снимите отметку или удалите сумму"},
    {"the whole balance alone",
     [](mTDeclaration& d) {
         mTTrata& application = refund(d);
         application.AllIn = 1;
         application.RefundSum = Currency();
     },
     nullptr},
    {"an account of a kind the list does not hold", [](mTDeclaration& d) { refund(d).AccountKind = 3; },
     "Не указан вид счета"},
    {"a deposit account", [](mTDeclaration& d) { refund(d).AccountKind = 2; }, nullptr},
    {"an offset for a purpose the list does not hold",
     [](mTDeclaration& d) {
         d.GetSource(0)->WithheldTax13 += roubles(1'000);
         addOffsetApplication(d).OffsetPurpose = 3;
     },
     "Не указано, в счет чего перечисляется сумма: налога или недоимки (пени штрафа)"},
};

TEST(ApplicationRules, ThePageAndTheWholeCheckFindTheSame)
{
    for (const ApplicationCase& test : applicationCases) {
        SCOPED_TRACE(test.name);
        expectBothChecksFind<TfrKudaTratit>(test.spoil, CheckApplications, test.message, 1);
    }
}

} // namespace
