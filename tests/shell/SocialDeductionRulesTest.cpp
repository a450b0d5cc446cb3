/*
 * Checks that the social deduction page and the whole check agree on when a claimed social
 * deduction holds nothing. Each case resets the deduction, marks it granted and sets at most one
 * sum of the year to 1 rouble. Both checks must then find NothingClaimed at NoSocialData, or find
 * nothing.
 */
#include "pages/deductions/SocialDeductionRules.h"

#include <cstdint>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "model/Declaration.h"
#include "pages/deductions/FramePensDeduct.h"
#include "tests/shell/PageAndWholeCheck.h"
#include "tests/support/SavedDeclaration.h"

namespace {

struct SocialCase {
    const char* name;
    std::function<void(mTSocialDeduct&)> claim;
    const char* message; // what both checks find; nullptr: both pass
    // Ordinary unless a case says otherwise. The non-resident case uses this to show that an empty
    // claim is not found there.
    std::uint8_t type = DeclarationOrdinary;
};

const char* const NothingClaimed = "Не введены данные по социальным налоговым вычетам";

// Takes a pointer to a Currency member, so one helper can set any single sum. One rouble is enough
// to make the deduction a claim.
std::function<void(mTSocialDeduct&)> sumAlone(Currency mTSocialDeduct::*sum)
{
    return [sum](mTSocialDeduct& social) { social.*sum = roubles(1); };
}

// A claimed social deduction is empty only with no sum of the year, no child's education and no
// contract: any one sum of the year makes it a claim.
const SocialCase socialCases[] = {
    {"nothing entered", [](mTSocialDeduct&) {}, NothingClaimed},
    {"charity alone", sumAlone(&mTSocialDeduct::CharitySum), nullptr},
    {"charity up to 30 % of the income alone", sumAlone(&mTSocialDeduct::CharitySum30), nullptr},
    {"own education alone", sumAlone(&mTSocialDeduct::SelfEducationSum), nullptr},
    {"treatment alone", sumAlone(&mTSocialDeduct::MedicalSum), nullptr},
    {"medicines alone", sumAlone(&mTSocialDeduct::MedicamentSum), nullptr},
    {"expensive treatment alone", sumAlone(&mTSocialDeduct::ExpensiveMedicalSum), nullptr},
    {"insurance alone", sumAlone(&mTSocialDeduct::InsuranceSum), nullptr},
    {"a qualification assessment alone", sumAlone(&mTSocialDeduct::QualificationSum), nullptr},
    // Only the ordinary declaration claims the social deductions.
    {"nothing entered by a non-resident", [](mTSocialDeduct&) {}, nullptr, DeclarationNonResident},
};

TEST(SocialDeductionRules, ThePageAndTheWholeCheckFindTheSame)
{
    for (const SocialCase& test : socialCases) {
        SCOPED_TRACE(test.name);
        const auto spoil = [&test](mTDeclaration& d) {
            d.DeclarationType = test.type;
            // Reset first, so that only the case's own sum is set, whatever the declaration held
            // before.
            d.SocialDeduct = mTSocialDeduct();
            d.SocialDeduct.Granted = 1;
            test.claim(d.SocialDeduct);
        };
        std::vector<QString> skipped;
        expectFinding(pageFinding<TfrFramePensDeduct>(spoiltDeclaration(spoil), 0, skipped), test.message,
                      TfrFramePensDeduct::NoSocialData);
        expectFinding(wholeCheckFinding(spoiltDeclaration(spoil), CheckSocial), test.message,
                      TfrFramePensDeduct::NoSocialData);
    }
}

} // namespace
