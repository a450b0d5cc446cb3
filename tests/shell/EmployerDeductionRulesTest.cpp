/*
 * Tests the rules that judge deductions granted by employers. Each row of deductionCases fills a
 * declaration with two employers and their deduction records. The income page's check and the
 * whole check must then report the same message naming the same payer, or both report nothing.
 * Because granting returns a filler, spoiltDeclaration builds a separate declaration for each
 * check. Further tests call employerDeductionFailures directly for a non-resident and for pre-2014
 * loan interest, and call FocusError on a shown TfrSourse to see which payer and deduction rows it
 * selects.
 */
#include "pages/income/EmployerDeductionRules.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <QTreeWidget>

#include <gtest/gtest.h>

#include "controls/DisplayFormat.h"
#include "controls/ItemList.h"
#include "model/DayDate.h"
#include "pages/income/Sourse.h"
#include "tests/shell/PageAndWholeCheck.h"
#include "tests/support/SavedDeclaration.h"

namespace {

// The bounds the tax law sets for what an employer grants: 500 roubles a month on the taxpayer
// (104) over twelve months, 1 400 a month for the first child (126), a dwelling's cost 2 000 000
// (311) and the loan interest 3 000 000 (312), the social expenses 120 000 together (320, 323,
// 324, 325, 327, 328). The dictionary bounds the education of the taxpayer's children (321) at
// 999 999 999 999,99.
struct Granted {
    // Indexes the employers in the order granting adds them: 0 is «ООО "Ромашка"», 1 is «АО
    // "Василек"».
    std::size_t payer; // 0-based
    // Written to the record unchecked, so codes the dictionary lacks (999) or that no employer
    // grants (322) can reach both checks.
    std::int32_t code;
    // May hold what typing refuses: a negative sum, or a fraction of a kopeck made with
    // Currency::fromUnits.
    Currency sum;
};

struct DeductionCase {
    const char* name;
    std::vector<Granted> granted;
    const char* message; // what both checks find; nullptr: both pass
    // Equals Granted::payer + 1 of the record named, and is 0 where message is nullptr.
    std::uint16_t payer; // the 1-based payer both name
};

// Reads display text with a decimal comma, as "6000,01". The parse result is dereferenced
// unchecked, so every text given must parse.
Currency money(const char* text)
{
    return *parseCurrencyDisplayText(QString::fromUtf8(text));
}

// Naming follows payer order, not record order: in "two beyond" payer 2's record comes first, yet
// payer 1's 7 000 is named. Sums add up per code or group, e.g. 2 000 000 + 250 000 = 2 250 000 >
// 2 000 000 for 311. For the social group, 100 000 + 20 000 + 0,01 = 120 000,01 > 120 000, and 326
// is not counted.
const DeductionCase deductionCases[] = {
    {"none granted", {}, nullptr, 0},
    {"a dwelling at its bound", {{0, 311, roubles(2'000'000)}}, nullptr, 0},
    {"a dwelling beyond its bound",
     {{0, 311, roubles(2'500'000)}},
     "По источнику выплаты «ООО \"Ромашка\"» вычет с кодом 311 указан на сумму 2 500 000 руб. Вычет с кодом 311 не "
     "может превышать 2 000 000 руб.",
     1},
    {"the taxpayer's own a kopeck beyond",
     {{0, 104, money("6000,01")}},
     "По источнику выплаты «ООО \"Ромашка\"» вычет с кодом 104 указан на сумму 6 000,01 руб. Вычет с кодом 104 не "
     "может превышать 6 000 руб.",
     1},
    {"a first child's beyond the year's 16 800",
     {{0, 126, roubles(16'801)}},
     "По источнику выплаты «ООО \"Ромашка\"» вычет с кодом 126 указан на сумму 16 801 руб. Вычет с кодом 126 не "
     "может превышать 16 800 руб.",
     1},
    {"a single parent's first child at the year's 33 600", {{0, 134, roubles(33'600)}}, nullptr, 0},
    {"the second payer's, behind one within",
     {{0, 320, roubles(120'000)}, {1, 104, roubles(1'400)}, {1, 320, roubles(150'000)}},
     "По источнику выплаты «АО \"Василек\"» вычет с кодом 320 указан на сумму 150 000 руб. Вычет с кодом 320 не "
     "может превышать 120 000 руб.",
     2},
    {"two beyond: the first payer's named",
     {{1, 311, roubles(2'100'000)}, {0, 104, roubles(7'000)}},
     "По источнику выплаты «ООО \"Ромашка\"» вычет с кодом 104 указан на сумму 7 000 руб. Вычет с кодом 104 не "
     "может превышать 6 000 руб.",
     1},
    // Each within its bound, together beyond it.
    {"a dwelling in two records of one payer",
     {{0, 311, roubles(2'000'000)}, {0, 104, roubles(500)}, {0, 311, roubles(250'000)}},
     "По источнику выплаты «ООО \"Ромашка\"» вычеты с кодом 311 указаны на общую сумму 2 250 000 руб. Вычет с кодом "
     "311 не может превышать 2 000 000 руб.",
     1},
    {"the loan interest in two records of one payer",
     {{1, 312, roubles(2'000'000)}, {1, 312, roubles(1'500'000)}},
     "По источнику выплаты «АО \"Василек\"» вычеты с кодом 312 указаны на общую сумму 3 500 000 руб. Вычет с кодом "
     "312 не может превышать 3 000 000 руб.",
     2},
    {"the loan interest in one record beyond its limit",
     {{0, 312, roubles(3'500'000)}},
     "По источнику выплаты «ООО \"Ромашка\"» вычет с кодом 312 указан на сумму 3 500 000 руб. Вычет с кодом 312 не "
     "может превышать 3 000 000 руб.",
     1},
    {"the social expenses of one payer beyond their common limit",
     {{0, 320, roubles(100'000)}, {0, 326, roubles(500'000)}, {0, 324, roubles(20'000)}, {0, 320, money("0,01")}},
     "По источнику выплаты «ООО \"Ромашка\"» вычеты с кодами 320 и 324 указаны на общую сумму 120 000,01 руб. "
     "Вычеты с кодами 320, 323, 324, 325, 327 и 328 вместе не могут превышать 120 000 руб.",
     1},
    {"the social expenses at their common limit, a treatment beside them",
     {{0, 320, roubles(100'000)}, {0, 326, roubles(500'000)}, {0, 324, roubles(20'000)}},
     nullptr,
     0},
    {"the taxpayer's own of two payers beyond the year's",
     {{0, 104, roubles(4'000)}, {1, 104, roubles(3'000)}},
     "Вычеты с кодом 104 указаны по источникам выплаты «ООО \"Ромашка\"», «АО \"Василек\"» на общую сумму 7 000 руб. "
     "Вычет с кодом 104 не может превышать 6 000 руб. за год, сколько бы источников выплаты их ни предоставляли",
     1},
    {"a first child's of two payers beyond the year's",
     {{1, 126, roubles(16'800)}, {0, 126, roubles(16'800)}},
     "Вычеты с кодом 126 указаны по источникам выплаты «ООО \"Ромашка\"», «АО \"Василек\"» на общую сумму 33 600 "
     "руб. Вычет с кодом 126 не может превышать 16 800 руб. за год, сколько бы источников выплаты их ни "
     "предоставляли",
     1},
    {"the social expenses of two payers beyond their common limit",
     {{0, 325, roubles(60'000)}, {1, 327, roubles(60'000)}, {1, 328, roubles(1)}},
     "Вычеты с кодами 325, 327 и 328 указаны по источникам выплаты «ООО \"Ромашка\"», «АО \"Василек\"» на общую "
     "сумму 120 001 руб. Вычеты с кодами 320, 323, 324, 325, 327 и 328 вместе не могут превышать 120 000 руб. за "
     "год, сколько бы источников выплаты их ни предоставляли",
     1},
    // A child's education has no limit for the year: each child's is within 50 000.
    {"children's education of two payers", {{0, 321, roubles(100'000)}, {1, 321, roubles(100'000)}}, nullptr, 0},
    // What the field refuses, when typed, a file may have brought.
    {"a code the dictionary does not have",
     {{0, 104, roubles(500)}, {0, 999, roubles(1'400)}},
     "По источнику выплаты «ООО \"Ромашка\"» указан вычет с кодом 999, которого нет в справочнике вычетов: "
     "выберите код вычета из справочника",
     1},
    {"a code no employer grants", {{1, 322, roubles(1'400)}},
     "По источнику выплаты «АО \"Василек\"» указан вычет с кодом 322, которого нет в справочнике вычетов: выберите "
     "код вычета из справочника",
     2},
    {"a sum below zero",
     {{0, 126, roubles(-1'400)}},
     "По источнику выплаты «ООО \"Ромашка\"» вычет с кодом 126 указан на сумму -1 400 руб.: сумма вычета "
     "указывается без знака минус, до запятой не больше 12 цифр, после запятой не больше 2 цифр",
     1},
    {"a sum of a part of a kopeck",
     {{0, 105, Currency::fromUnits(1'000'0001)}},
     "По источнику выплаты «ООО \"Ромашка\"» вычет с кодом 105 указан на сумму 1 000,0001 руб.: сумма вычета "
     "указывается без знака минус, до запятой не больше 12 цифр, после запятой не больше 2 цифр",
     1},
};

// Salaries large enough for every deduction of the table within its bound, and together within
// the 13 % band, so that no other rule of the payers finds anything.
std::function<void(mTDeclaration&)> granting(const std::vector<Granted>& granted)
{
    // Captures the records by value, so the filler stays valid after the braced list it was built
    // from is gone.
    return [granted](mTDeclaration& d) {
        // Leaves only the two employers below, so that payer indices 0 and 1 name them.
        d.Sources.clear();
        addEmployer(d, "ООО \"Ромашка\"", 2'400'000);
        addEmployer(d, "АО \"Василек\"", 2'400'000);
        for (const Granted& deduction : granted) {
            auto record = std::make_unique<mbTSSCDeduct>();
            record->Code = deduction.code;
            record->Sum = deduction.sum;
            // A payer's records are appended in table order, which is also the row order of its
            // deduction list on the page.
            d.GetSource(deduction.payer)->AddSSCDeduct(std::move(record));
        }
    };
}

TEST(EmployerDeductionRules, ThePageAndTheWholeCheckFindTheSame)
{
    for (const DeductionCase& test : deductionCases) {
        SCOPED_TRACE(test.name);
        std::vector<QString> skipped;
        // The page's finding is taken first, on its own declaration, so the whole check below
        // cannot see anything the page changed.
        expectFinding(pageFinding<TfrSourse>(spoiltDeclaration(granting(test.granted)), 0, skipped), test.message,
                      test.payer);
        // Restricted to CheckGrantedDeduction, so findings of other rules do not mix in.
        expectFinding(wholeCheckFinding(spoiltDeclaration(granting(test.granted)), CheckGrantedDeduction),
                      test.message, test.payer);
    }
}

// A non-resident's payers grant none of these deductions: the page shows none, and the computation
// counts none.
TEST(EmployerDeductionRules, ANonResidentsPayersAreNotJudged)
{
    mTDeclaration declaration;
    granting({{0, 311, roubles(2'500'000)}})(declaration);
    // Set after filling: the 2 500 000 for 311 is what the table reports for a resident, so the
    // empty result comes only from the declaration type.
    declaration.DeclarationType = DeclarationNonResident;
    EXPECT_TRUE(employerDeductionFailures(declaration).empty());
}

// Correcting the finding selects the payer and, in its list of granted deductions, the first one
// beyond its bound.
TEST(EmployerDeductionRules, CorrectingSelectsTheDeduction)
{
    PageWindow window;
    window.declaration = spoiltDeclaration(
        granting({{0, 311, roubles(2'500'000)}, {1, 104, roubles(1'400)}, {1, 105, roubles(40'000)}}));
    auto* page = window.show<TfrSourse>();

    // Payer 2's 104 of 1 400 is within its 6 000, so the 105 record at row 1 is expected to be
    // chosen; payer 1's 311 beyond its bound is not the one led to.
    page->FocusError(2);

    EXPECT_EQ(selectedRow(page->lvSourseIncomeInfo), 1);
    // The list shows only the chosen payer's records, in the order they were added.
    EXPECT_EQ(rowCaptions(page->lvDeduct), (QStringList{QStringLiteral("104"), QStringLiteral("105")}));
    EXPECT_EQ(selectedRow(page->lvDeduct), 1);
    EXPECT_EQ(page->window()->focusWidget(), page->lvDeduct);
}

// Correcting a sum of several records selects them all, and only them.
TEST(EmployerDeductionRules, CorrectingASumSelectsItsRecords)
{
    PageWindow window;
    // Rows 1 and 3 hold 311: 2 000 000 + 250 000 = 2 250 000 > 2 000 000; rows 0 (104) and 2 (105)
    // must stay unselected.
    window.declaration = spoiltDeclaration(granting(
        {{1, 104, roubles(500)}, {1, 311, roubles(2'000'000)}, {1, 105, roubles(3'000)}, {1, 311, roubles(250'000)}}));
    auto* page = window.show<TfrSourse>();

    page->FocusError(2);

    EXPECT_EQ(selectedRow(page->lvSourseIncomeInfo), 1);
    QList<int> selected;
    for (QTreeWidgetItem* item : page->lvDeduct->selectedItems())
        selected << page->lvDeduct->indexOfTopLevelItem(item);
    // Sorted so the comparison does not depend on the order selectedItems returns.
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(selected, (QList<int>{1, 3}));
    // The first record of the sum becomes current, and the selection spans the rest.
    EXPECT_EQ(page->lvDeduct->currentItem(), page->lvDeduct->topLevelItem(1));
    EXPECT_EQ(page->window()->focusWidget(), page->lvDeduct);
}

// The loan interest of a dwelling acquired before 2014 had no limit: what one employer granted
// of it is not judged against 3 000 000.
TEST(EmployerDeductionRules, TheInterestOfALoanBefore2014HasNoLimit)
{
    // Built once: each year applies it to a fresh declaration, so the first year's flat is not
    // carried into the second.
    const auto granted = granting({{0, 312, roubles(3'500'000)}});
    for (const int year : {2013, 2014}) {
        SCOPED_TRACE(year);
        auto declaration = spoiltDeclaration(granted);
        mTConstructionDeduct& purchase = declaration->ConstructionDeduct;
        purchase.Granted = 1;
        auto flat = std::make_unique<mTConstructionDeductObj>();
        // Registered on 15 March of the year: in 2013 the 3 500 000 is not judged, while in 2014
        // it exceeds 3 000 000 and gives one failure.
        flat->DwellingRegDate = *encodeDate(year, 3, 15);
        purchase.AddObject(std::move(flat));
        EXPECT_EQ(employerDeductionFailures(*declaration).size(), year < 2014 ? 0u : 1u);
    }
}

} // namespace
