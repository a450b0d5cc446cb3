/*
 * Checks the standard deduction rules for values the page cannot produce but a file can hold.
 * These are an unknown personal code or parent status, a monthly business table without business
 * income, and months with sums left unticked. expectBothChecksFind runs the page check and the
 * whole check on each case. The non-resident test calls standardDeductionFailures directly. The
 * last test has the page focus each element to show which widget FocusError opens.
 */
#include "pages/deductions/StandardDeductionRules.h"

#include <functional>

#include <QCheckBox>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "computation/MonthlyStandardDeductions.h"
#include "pages/deductions/BusinessMonthGrid.h"
#include "pages/deductions/FrameStandartDeduct.h"
#include "tests/shell/PageAndWholeCheck.h"
#include "tests/support/SavedDeclaration.h"

namespace {

struct StandardCase {
    const char* name;
    std::function<void(mTDeclaration&)> spoil;
    const char* message; // what both checks find first; nullptr: both pass
    // For an unticked month the element is FirstUntickedMonthElement plus the month counted from
    // 0, so March is +2 and December is +11.
    std::uint16_t element;
};

void claimStandard(mTDeclaration& d)
{
    d.StandardDeduct.Granted = 1;
}

// The entrepreneur's table with March's income and `ticked` months.
void monthTable(mTDeclaration& d, std::initializer_list<std::uint8_t> ticked)
{
    claimStandard(d);
    d.StandardDeduct.SetMonthIncome(3, roubles(40'000));
    // Ticks count months from 0 (2 is March), while SetMonthIncome and SetMonthExpense take 1 to
    // 12. The cases rely on this: ticking {2} covers March's income set at 3.
    for (const std::uint8_t month : ticked)
        d.StandardDeduct.SetBusinessMonth(month, 1);
    // Set even when no month is ticked, so the table counts as filled in the "not claimed" case
    // and in the focus test.
    d.StandardDeduct.HasBusinessMonths = 1;
}

const char* const UntickedMarch =
    "За март указаны доходы или расходы предпринимателя, но месяц не отмечен: стандартные вычеты за него не "
    "считаются, а его суммы учитываются в доходе с начала года. Отметьте месяц или удалите его суммы";

// The page never leaves these, but a file may hold them: both checks name them, and the page
// keeps them for the user to choose.
const StandardCase standardCases[] = {
    {"a personal code the page does not know",
     [](mTDeclaration& d) {
         claimStandard(d);
         d.StandardDeduct.PersonalCode = 0;
     },
     "Код вычета на себя, записанный в декларации (0), программе не известен: выберите один из вариантов вычета на "
     "себя",
     PersonalCodeElement},
    {"a parent status the page does not know",
     [](mTDeclaration& d) {
         claimStandard(d);
         d.StandardDeduct.ParentStatus = 7;
     },
     "Признак вычета на детей, записанный в декларации (7), программе не известен: выберите «Вычет на ребенка "
     "(детей)», «Вычет на ребенка (детей) единственному родителю» или «Статус менялся»",
     ParentStatusElement},
    {"the month table without business income", [](mTDeclaration& d) { monthTable(d, {2}); },
     "Указаны доходы и расходы предпринимателя помесячно, а доходы от предпринимательской деятельности на странице "
     "«Задание условий» не отмечены: стандартные вычеты считаются по отмеченным месяцам этой таблицы. Отметьте на "
     "странице «Задание условий» доходы от предпринимательской деятельности или снимите отметки всех месяцев таблицы",
     MonthsWithoutBusinessElement},
    {"March's income without its tick",
     [](mTDeclaration& d) {
         addBusiness(d);
         // January and February are ticked but March, which holds the 40 000, is not, so the
         // finding points at March with element +2.
         monthTable(d, {0, 1});
     },
     UntickedMarch, FirstUntickedMonthElement + 2},
    {"December's expense without its tick, March ticked",
     [](mTDeclaration& d) {
         addBusiness(d);
         monthTable(d, {2});
         // March is ticked, so December's expense is the only sum left without a tick and the
         // finding moves to element +11.
         d.StandardDeduct.SetMonthExpense(12, Currency::fromUnits(100)); // a kopeck, the least the field takes
     },
     "За декабрь указаны доходы или расходы предпринимателя, но месяц не отмечен: стандартные вычеты за него не "
     "считаются, а его суммы учитываются в доходе с начала года. Отметьте месяц или удалите его суммы",
     FirstUntickedMonthElement + 11},
    {"every month of the table ticked", [](mTDeclaration& d) {
         addBusiness(d);
         monthTable(d, {2});
     },
     nullptr, 0},
    {"known codes", [](mTDeclaration& d) {
         claimStandard(d);
         d.StandardDeduct.PersonalCode = PersonalCodeChanged;
         d.StandardDeduct.ParentStatus = ParentStatusSingleParent;
     },
     nullptr, 0},
    // Neither file nor computation holds the deductions then.
    {"not claimed",
     [](mTDeclaration& d) {
         // The table is filled and the code is unknown, yet with Granted 0 both checks pass.
         monthTable(d, {});
         d.StandardDeduct.PersonalCode = 0;
         d.StandardDeduct.Granted = 0;
     },
     nullptr, 0},
};

TEST(StandardDeductionRules, ThePageAndTheWholeCheckFindTheSame)
{
    for (const StandardCase& test : standardCases) {
        SCOPED_TRACE(test.name);
        expectBothChecksFind<TfrFrameStandartDeduct>(test.spoil, CheckStandard, test.message, test.element);
    }
}

// A non-resident has no standard deductions: the computation counts none, and the section is
// closed to him.
TEST(StandardDeductionRules, ANonResidentsDeclarationIsNotJudged)
{
    mTDeclaration declaration;
    declaration.DeclarationType = DeclarationNonResident;
    claimStandard(declaration);
    declaration.StandardDeduct.PersonalCode = 0;
    // No page is involved here: the rules are called on the bare declaration, which has an unknown
    // code and is still not judged.
    EXPECT_TRUE(standardDeductionFailures(declaration).empty());
}

TEST(StandardDeductionRules, TheWholeCheckOpensTheFieldToCorrect)
{
    PageWindow window;
    window.declaration = spoiltDeclaration([](mTDeclaration& d) {
        addBusiness(d);
        // The declaration only hosts the page; FocusError is tried for every element, whatever the
        // check would find.
        monthTable(d, {});
    });
    auto* page = window.show<TfrFrameStandartDeduct>();
    // Each element is paired with the widget FocusError must give focus to. The month boxes count
    // from 0, like the ticks.
    const std::pair<std::uint16_t, QWidget*> fields[] = {
        {PersonalCodeElement, page->rb104},
        {ParentStatusElement, page->rbTowParents},
        {MonthsWithoutBusinessElement, page->Panel1->monthBoxes[0]},
        {FirstUntickedMonthElement + 2, page->Panel1->monthBoxes[2]},
        {FirstUntickedMonthElement + 11, page->Panel1->monthBoxes[11]},
    };
    for (const auto& [element, field] : fields) {
        SCOPED_TRACE(element);
        page->FocusError(element);
        EXPECT_EQ(window.window.focusWidget(), field);
    }
}

} // namespace
