/*
 * Tests accountAgreesWithBik, which judges whether a 20-digit account agrees with a 9-digit BIK
 * through a check key. Tables of correct and spoilt pairs come from the test support, and the
 * cases here fix the lengths, characters and key-free accounts it accepts.
 */
#include "model/BankAccountKey.h"

#include <cstddef>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/BankAccountPairs.h"

namespace {

TEST(BankAccountKey, EveryOtherDigitInAnyPlaceOfTheKeyBreaksIt)
{
    for (const TrueAccountPair& pair : TrueAccountPairs) {
        SCOPED_TRACE(pair.name);
        // Each correct pair must agree before any digit is changed.
        EXPECT_TRUE(accountAgreesWithBik(pair.bik, pair.account));
        for (char digit = '0'; digit <= '9'; ++digit) {
            // Only the BIK places listed for the pair are varied, since other BIK places take no
            // part in the key.
            for (const std::size_t place : pair.bikKeyPlaces) {
                std::string bik = pair.bik;
                bik[place] = digit;
                // Writing a digit equal to the one already there leaves the BIK unchanged, so
                // agreement is expected exactly in that case.
                EXPECT_EQ(accountAgreesWithBik(bik, pair.account), bik == pair.bik) << bik;
            }
            for (std::size_t place = 0; place < pair.account.size(); ++place) {
                std::string account = pair.account;
                account[place] = digit;
                EXPECT_EQ(accountAgreesWithBik(pair.bik, account), account == pair.account) << account;
            }
        }
    }
}

TEST(BankAccountKey, AnAccountKeyedByTheOtherNumberFails)
{
    // Each spoilt pair carries a key computed from a different number, and must be refused.
    for (const SpoiltAccountPair& pair : SpoiltAccountPairs) {
        SCOPED_TRACE(pair.name);
        EXPECT_FALSE(accountAgreesWithBik(pair.bik, pair.account));
    }
}

TEST(BankAccountKey, OnlyNineAndTwentyDigitsAreJudged)
{
    const struct {
        const char* name;
        const char* bik;
        const char* account;
        bool agrees;
    } cases[] = {
        {"a treasury office's account, which carries no key", "004525988", "03100643000000017300", true},
        {"a treasury office's BIK of another region", "017003983", "03100643000000016600", true},
        {"a BIK of eight digits", "04452522", "40817810938160000001", false},
        {"a BIK of ten digits", "0445252250", "40817810938160000001", false},
        {"an account of 19 digits", "044525225", "4081781093816000000", false},
        {"an account of 21 digits", "044525225", "408178109381600000010", false},
        {"a letter in the account", "044525225", "4081781093816000000A", false},
        {"a blank in the BIK", "04452522 ", "40817810938160000001", false},
        {"a letter in a treasury office's BIK", "00452598A", "03100643000000017300", false},
        {"nothing at all", "", "", false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(accountAgreesWithBik(test.bik, test.account), test.agrees);
    }
}

} // namespace
