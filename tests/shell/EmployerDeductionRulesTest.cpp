#include "pages/income/EmployerDeductionRules.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <QTreeWidget>

#include <gtest/gtest.h>

#include "controls/DisplayFormat.h"
#include "controls/ItemList.h"
#include "pages/income/Sourse.h"
#include "tests/shell/PageAndWholeCheck.h"
#include "tests/support/SavedDeclaration.h"

namespace {

// The bounds the tax law sets for what an employer grants: 500 roubles a month on the taxpayer
// (104) over twelve months, a dwelling's cost 2 000 000 (311), the social expenses 120 000 (320).
// The dictionary bounds a child's deduction (126) at 999 999,99.
struct Granted {
    std::size_t payer; // 0-based
    std::int32_t code;
    Currency sum;
};

struct DeductionCase {
    const char* name;
    std::vector<Granted> granted;
    const char* message; // what both checks find; nullptr: both pass
    std::uint16_t payer; // the 1-based payer both name
};

Currency money(const char* text)
{
    return *parseCurrencyDisplayText(QString::fromUtf8(text));
}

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
    {"a child's beyond a bound with kopecks",
     {{0, 126, roubles(1'000'000)}},
     "По источнику выплаты «ООО \"Ромашка\"» вычет с кодом 126 указан на сумму 1 000 000 руб. Вычет с кодом 126 не "
     "может превышать 999 999,99 руб.",
     1},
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
};

// Salaries large enough for every deduction of the table within its bound, and together within
// the 13 % band, so that no other rule of the payers finds anything.
std::function<void(mTDeclaration&)> granting(const std::vector<Granted>& granted)
{
    return [granted](mTDeclaration& d) {
        d.Sources.clear();
        addEmployer(d, "ООО \"Ромашка\"", 2'400'000);
        addEmployer(d, "АО \"Василек\"", 2'400'000);
        for (const Granted& deduction : granted) {
            auto record = std::make_unique<mbTSSCDeduct>();
            record->Code = deduction.code;
            record->Sum = deduction.sum;
            d.GetSource(deduction.payer)->AddSSCDeduct(std::move(record));
        }
    };
}

TEST(EmployerDeductionRules, ThePageAndTheWholeCheckFindTheSame)
{
    for (const DeductionCase& test : deductionCases) {
        SCOPED_TRACE(test.name);
        std::vector<QString> skipped;
        expectFinding(pageFinding<TfrSourse>(spoiltDeclaration(granting(test.granted)), 0, skipped), test.message,
                      test.payer);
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

    page->FocusError(2);

    EXPECT_EQ(selectedRow(page->lvSourseIncomeInfo), 1);
    EXPECT_EQ(rowCaptions(page->lvDeduct), (QStringList{QStringLiteral("104"), QStringLiteral("105")}));
    EXPECT_EQ(selectedRow(page->lvDeduct), 1);
    EXPECT_EQ(page->window()->focusWidget(), page->lvDeduct);
}

} // namespace
