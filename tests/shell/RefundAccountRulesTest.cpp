// The bank account of a refund against its bank's BIK, judged alike by the page of applications
// and by the whole check.
#include "pages/income/ApplicationRules.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pages/income/KudaTratit.h"
#include "tests/shell/PageAndWholeCheck.h"
#include "tests/support/BankAccountPairs.h"
#include "tests/support/SavedDeclaration.h"

namespace {

// The message both checks give when the account does not fit the BIK's key. The tests compare it
// with what the checks give, so it must match that text exactly.
const char* const KeyFails =
    "Номер счета не соответствует БИК банка: проверьте, нет ли ошибки в номере счета или в БИК";

// A declaration that refunds 1 000 and asks the refund of 100 of it to `bik` and `account`.
std::unique_ptr<mTDeclaration> refundTo(const std::string& bik, const std::string& account)
{
    return spoiltDeclaration([&](mTDeclaration& d) {
        d.GetSource(0)->WithheldTax13 += roubles(1'000);
        mTTrata& refund = addRefundApplication(d);
        refund.BankBik = bik;
        refund.AccountNumber = account;
    });
}

// Each check gets its own freshly built declaration. Both must give `message` for element 1, the
// one application, or find nothing when `message` is nullptr.
void expectBothFind(const std::string& bik, const std::string& account, const char* message)
{
    std::vector<QString> skipped;
    expectFinding(pageFinding<TfrKudaTratit>(refundTo(bik, account), 0, skipped), message, 1);
    expectFinding(wholeCheckFinding(refundTo(bik, account), CheckApplications), message, 1);
}

// The digit changed by a step that differs from place to place, never 0.
void changeDigit(std::string& digits, std::size_t place, std::size_t step)
{
    // The digit moves up by 1 + step % 9, a shift from 1 to 9 that wraps past 9. So the digit
    // always differs: '5' at step 0 becomes '6', '5' at step 8 becomes '4', and '9' at step 0
    // becomes '0'.
    digits[place] = char('0' + (digits[place] - '0' + 1 + step % 9) % 10);
}

TEST(RefundAccountRules, ATrueAccountPassesAndAnyDigitChangedFails)
{
    for (const TrueAccountPair& pair : TrueAccountPairs) {
        SCOPED_TRACE(pair.name);
        expectBothFind(pair.bik, pair.account, nullptr);
        // The step runs on across the BIK places and the account places, so each changed place
        // gets a shift of its own.
        std::size_t step = 0;
        // Only the BIK places listed in bikKeyPlaces are changed; the other digits of the BIK are
        // left as they are.
        for (const std::size_t place : pair.bikKeyPlaces) {
            std::string bik = pair.bik;
            changeDigit(bik, place, step++);
            SCOPED_TRACE("BIK " + bik);
            expectBothFind(bik, pair.account, KeyFails);
        }
        for (std::size_t place = 0; place < pair.account.size(); ++place) {
            std::string account = pair.account;
            changeDigit(account, place, step++);
            SCOPED_TRACE("account " + account);
            expectBothFind(pair.bik, account, KeyFails);
        }
    }
}

TEST(RefundAccountRules, AnAccountKeyedByTheOtherNumberFails)
{
    for (const SpoiltAccountPair& pair : SpoiltAccountPairs) {
        SCOPED_TRACE(pair.name);
        expectBothFind(pair.bik, pair.account, KeyFails);
    }
}

TEST(RefundAccountRules, TheKeyIsCheckedOnceTheLengthsAreRight)
{
    // The lengths are judged before the key. A BIK or account of the wrong length gives the length
    // message even where its key is also wrong, as the eight-digit BIK and 19-digit account cases
    // show. The treasury account passes with no key.
    const struct {
        const char* name;
        const char* bik;
        const char* account;
        const char* message;
    } cases[] = {
        {"the key digit mistyped", "044525225", "40817810038160000001", KeyFails},
        {"the treasury's account, which has no key", "004525988", "03100643000000017300", nullptr},
        {"a BIK of ten digits", "0445252250", "40817810938160000001", "БИК не указан или имеет недопустимую длину"},
        {"a BIK of eight digits and a wrong key", "04452522", "40817810038160000001",
         "БИК не указан или имеет недопустимую длину"},
        {"an account of 21 digits", "044525225", "408178109381600000010",
         "Номер счета не указан или имеет недопустимую длину"},
        {"an account of 19 digits and a wrong key", "044525225", "4081781003816000000",
         "Номер счета не указан или имеет недопустимую длину"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        expectBothFind(test.bik, test.account, test.message);
    }
}

} // namespace
