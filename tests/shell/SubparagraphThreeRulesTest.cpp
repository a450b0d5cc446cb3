#include "pages/deductions/SubparagraphThreeRules.h"

#include <functional>

#include <QCheckBox>

#include <gtest/gtest.h>

#include "pages/deductions/FrameCB.h"
#include "tests/shell/PageAndWholeCheck.h"
#include "tests/support/SavedDeclaration.h"

namespace {

struct ConflictCase {
    const char* name;
    std::function<void(mTDeclaration&)> spoil;
    const char* message; // what both checks find; nullptr: both pass
};

void claimSubparagraphThree(mTDeclaration& d)
{
    d.InvDeduct.Granted = 1;
    d.InvDeduct.ApplyIncomeDeduction = 1;
}

// The page lets no one claim subparagraph 3 beside an amount of subparagraph 2 to return or an
// account, but a file may hold them together: both checks name what excludes the deduction.
const ConflictCase conflictCases[] = {
    {"an amount to return",
     [](mTDeclaration& d) {
         claimSubparagraphThree(d);
         d.InvDeduct.IISDeductionToReturn = Currency::fromUnits(50'005'000);
     },
     "Вычет по пп. 3 п. 1 ст. 219.1 НК РФ не применяется вместе с вычетом по пп. 2 п. 1 ст. 219.1 НК РФ, а указана "
     "сумма вычета по пп. 2 п. 1 ст. 219.1 НК РФ предшествующих периодов, подлежащая возврату (5000,5 руб.). "
     "Снимите отметку «Применить вычет из пп. 3 п. 1 ст. 219.1 НК РФ» или удалите эту сумму"},
    {"two accounts",
     [](mTDeclaration& d) {
         claimSubparagraphThree(d);
         addInvestmentAccount(d, roubles(1000));
         addInvestmentAccount(d, roubles(1000));
     },
     "Вычет по пп. 3 п. 1 ст. 219.1 НК РФ не применяется вместе с вычетом по пп. 2 п. 1 ст. 219.1 НК РФ, а в "
     "сведениях об индивидуальных инвестиционных счетах указано счетов: 2. Снимите отметку «Применить вычет из "
     "пп. 3 п. 1 ст. 219.1 НК РФ» или удалите счета"},
    // Not a deduction the computation counts, and no field the page shows.
    {"a contributions deduction",
     [](mTDeclaration& d) {
         claimSubparagraphThree(d);
         d.InvDeduct.IISContributionDeduction = roubles(1000);
     },
     nullptr},
    {"subparagraph 3 alone", claimSubparagraphThree, nullptr},
    {"an amount to return without subparagraph 3",
     [](mTDeclaration& d) {
         d.InvDeduct.Granted = 1;
         d.InvDeduct.IISDeductionToReturn = roubles(5000);
     },
     nullptr},
};

TEST(SubparagraphThreeRules, ThePageAndTheWholeCheckFindTheSame)
{
    for (const ConflictCase& test : conflictCases) {
        SCOPED_TRACE(test.name);
        expectBothChecksFind<TfrCB>(test.spoil, CheckInvestment, test.message, SubparagraphThreeElement);
    }
}

// The investment deduction not claimed, the computation counts none of it.
TEST(SubparagraphThreeRules, NothingIsNamedWhileTheInvestmentDeductionIsNotClaimed)
{
    mTInvDeduct investment;
    investment.ApplyIncomeDeduction = 1;
    investment.IISDeductionToReturn = roubles(5000);
    EXPECT_EQ(subparagraphThreeConflict(investment), QString());
}

TEST(SubparagraphThreeRules, TheWholeCheckOpensTheBoxOfSubparagraphThree)
{
    PageWindow window;
    window.declaration = spoiltDeclaration(conflictCases[0].spoil);
    TfrCB* page = window.show<TfrCB>();
    page->FocusError(SubparagraphThreeElement);
    EXPECT_EQ(window.window.focusWidget(), static_cast<QWidget*>(page->chbIsP3));
}

} // namespace
