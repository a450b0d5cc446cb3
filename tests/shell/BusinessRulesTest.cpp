/*
 * Checks that the business-income page and the whole-declaration check agree on the rules for
 * entrepreneurial activities and on a farm household's year of formation. In the first test, each
 * table case spoils a fresh saved declaration through a lambda. The page's check and the whole
 * check then run on separate copies, and each finding's message and element are compared with the
 * case. The farm-year test types a year into the page, saves and checks it, exports the
 * declaration, and runs the whole check on a reloaded copy. The typed text, the model, the
 * exchange file and both checks are thus traced together.
 */
#include "pages/income/BusinessRules.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/MaskedEdit.h"
#include "export/ExchangeFile.h"
#include "model/Cp1251.h"
#include "pages/income/BusinessNew.h"
#include "tests/shell/PageAndWholeCheck.h"
#include "tests/support/ExchangeSchema.h"
#include "tests/support/SavedDeclaration.h"

namespace {

// One row of the table: a name, the change made to a fresh declaration, and what each check should
// report; the two checks may word their messages differently but must point at the same element.
struct BusinessCase {
    const char* name;
    std::function<void(mTDeclaration&)> spoil;
    const char* pageMessage;  // what the page finds; nullptr: it passes
    const char* wholeMessage; // what the whole check finds; nullptr: it passes
    // Zero where both pass; in the expense cases activities count from 1 in the order they were
    // added, so a case whose second activity is refused expects 2.
    std::uint16_t element;    // the activity's number or the quarter's code, the same in both
};

// Both checks use these exact words, so the mixed case names it for both.
const char* const MixedWays = "Нельзя одновременно пользоваться и подтвержденными расходами и нормативом 20%.";
const char* const QuarterOktmo = "Код ОКТМО должен содержать 8 или 11 числовых символов";
// The whole check appends a hint about quarterly codes to the page's wording; both point at the
// same quarter element.
const char* const WholeQuarterOktmo = "Код ОКТМО должен содержать 8 или 11 числовых символов. (Если выбрано, что код "
                                      "ОКТМО менялся, то нужно заполнить код ОКТМО на каждый квартал)";

// Turns on the changed-OKTMO flag and sets one code per quarter in a single call; a case may clear
// the flag again afterwards.
void quarterCodes(mTDeclaration& d, const char* first, const char* second, const char* third)
{
    d.OKTMOChanged = 1;
    d.OKTMO1 = first;
    d.OKTMO2 = second;
    d.OKTMO3 = third;
}

// A default activity's parts add up to 500 000 roubles, as the messages show, so a total of 499
// 999 is one below them and 500 001 one above.
const BusinessCase businessCases[] = {
    {"documented expenses", [](mTDeclaration& d) { addBusiness(d); }, nullptr, nullptr, 0},
    {"a farm head takes the norm beside an entrepreneur's documents",
     [](mTDeclaration& d) {
         // Only the first record keeps documented expenses while the other two take the norm; both
         // checks point at the third record, element 3.
         addBusiness(d, "1");
         addBusiness(d, "2").ExpensesConfirmed = 0;
         addBusiness(d, "5").ExpensesConfirmed = 0;
     },
     MixedWays, MixedWays, 3},
    {"two entrepreneurs by the norm",
     [](mTDeclaration& d) {
         // Both records take the norm, so nothing is mixed and both checks pass.
         addBusiness(d, "1").ExpensesConfirmed = 0;
         addBusiness(d, "5").ExpensesConfirmed = 0;
     },
     nullptr, nullptr, 0},
    // The page asks for parts that add up to the total; the whole check refuses parts above it.
    {"expense parts above the total",
     [](mTDeclaration& d) { addBusiness(d).ExpenseSum = Currency::fromWholeRoubles(499'999); },
     "Общие расходы (499999) не совпадают с суммой расходов материальных, на оплату труда, прочих и амортизационных "
     "отчислений (500000)",
     "Общие расходы (499999) меньше суммы расходов материальных, на оплату труда, прочих и амортизационных "
     "отчислений (500000)",
     1},
    {"expense parts below the total",
     [](mTDeclaration& d) {
         // A clean first activity makes the page's finding land on the second one, hence element
         // 2.
         addBusiness(d);
         // The total of 500 001 is above the 500 000 of parts: the page wants them equal and
         // refuses, while the whole check refuses only a total below the parts.
         addBusiness(d).ExpenseSum = Currency::fromWholeRoubles(500'001);
     },
     "Общие расходы (500001) не совпадают с суммой расходов материальных, на оплату труда, прочих и амортизационных "
     "отчислений (500000)",
     nullptr, 2},
    // A notary documents the expenses whatever the record's box says.
    {"a notary's parts above the total without the box",
     [](mTDeclaration& d) {
         // The box is cleared, yet both checks still compare the total of 400 000 with parts of
         // 500 000 and refuse at element 1.
         mTBusinessNew& notary = addBusiness(d, "2");
         notary.ExpensesConfirmed = 0;
         notary.ExpenseSum = Currency::fromWholeRoubles(400'000);
     },
     "Общие расходы (400000) не совпадают с суммой расходов материальных, на оплату труда, прочих и амортизационных "
     "отчислений (500000)",
     "Общие расходы (400000) меньше суммы расходов материальных, на оплату труда, прочих и амортизационных "
     "отчислений (500000)",
     1},
    {"an entrepreneur's parts by the norm are not asked",
     [](mTDeclaration& d) {
         // With the box cleared for this record, neither check compares the total of 200 000 with
         // the parts.
         mTBusinessNew& activity = addBusiness(d, "1");
         activity.ExpensesConfirmed = 0;
         activity.ExpenseSum = Currency::fromWholeRoubles(200'000);
     },
     nullptr, nullptr, 0},
    {"the OKTMO of the second quarter too short",
     [](mTDeclaration& d) {
         addBusiness(d);
         // The second code has 7 digits, neither 8 nor 11, so both checks stop at its quarter; the
         // first and third codes, of 8 and 11 digits, pass.
         quarterCodes(d, "45382000", "4538200", "45382000000");
     },
     QuarterOktmo, WholeQuarterOktmo, 32752},
    {"the OKTMO of the third quarter with a letter",
     [](mTDeclaration& d) {
         addBusiness(d);
         // An 8-character code holding a letter is refused just as a short one is.
         quarterCodes(d, "45382000", "45382000", "4538200A");
     },
     QuarterOktmo, WholeQuarterOktmo, 32753},
    {"quarterly codes of a year the OKTMO did not change",
     [](mTDeclaration& d) {
         addBusiness(d);
         quarterCodes(d, "", "1", "2");
         // The flag is cleared after the codes are set, so with it off neither check reads the
         // empty or one-digit quarterly codes.
         d.OKTMOChanged = 0;
     },
     nullptr, nullptr, 0},
};

TEST(BusinessRules, ThePageAndTheWholeCheckFindTheSame)
{
    for (const BusinessCase& test : businessCases) {
        SCOPED_TRACE(test.name);
        std::vector<QString> skipped;
        // Each check gets its own copy built by the same lambda, so nothing the page saves reaches
        // the copy the whole check reads.
        expectFinding(pageFinding<TfrBusinessNew>(spoiltDeclaration(test.spoil), 0, skipped), test.pageMessage,
                      test.element);
        expectFinding(wholeCheckFinding(spoiltDeclaration(test.spoil), CheckBusiness), test.wholeMessage,
                      test.element);
    }
}

// A farm household's year of formation, typed on the page or loaded from a file, lies between 1900
// and the tax year: the page and the whole check refuse any other, and the export writes none. A
// typed year that is no date is refused before anything is stored from it.
TEST(BusinessRules, AFarmYearOutsideTheYearsAFarmCanHaveIsRefused)
{
    // encodeDate's result is dereferenced, so every date in the table must be one it can encode.
    const auto start = [](int year, int month = 1, int day = 1) { return *encodeDate(year, month, day); };
    // No year can be -1, so this value marks a check that passes.
    const int passes = -1;
    struct Case {
        const char* name;
        double stored;    // the farm's start in the file loaded
        QString typed;    // typed over it on the page; null: none
        int pageYear;     // the year the page refuses
        int checkedYear;  // the year the whole check and the export refuse
        const char* exported; // when they pass: the year the exchange file gets
    };
    // The page judges the text in its field, while the whole check and the export read the stored
    // date, so they can differ: a typed 0 leaves 2015 stored, and only the page refuses.
    const Case cases[] = {
        // The typed year is refused; the declaration keeps its year, which the check passes.
        {"typed 0", start(2015), QStringLiteral("0"), 0, passes, "2015"},
        {"typed 0000", start(2015), QStringLiteral("0000"), 0, passes, "2015"},
        {"typed 1", start(2015), QStringLiteral("1"), 1, 1, nullptr},
        {"typed 1899", start(2015), QStringLiteral("1899"), 1899, 1899, nullptr},
        {"typed 1900", start(2015), QStringLiteral("1900"), passes, passes, "1900"},
        {"typed 2015", start(2000), QStringLiteral("2015"), passes, passes, "2015"},
        {"typed 2021", start(2015), QStringLiteral("2021"), passes, passes, "2021"},
        {"typed 2022", start(2015), QStringLiteral("2022"), 2022, 2022, nullptr},
        {"typed 9999", start(2015), QStringLiteral("9999"), 9999, 9999, nullptr},
        {"loaded 1", start(1), {}, 1, 1, nullptr},
        // What a typed 0 was once stored as.
        {"loaded 30.12.1899", 0, {}, 1899, 1899, nullptr},
        {"loaded 1900", start(1900), {}, passes, passes, "1900"},
        {"loaded 2015", start(2015, 3, 1), {}, passes, passes, "2015"},
        {"loaded 2021", start(2021, 12, 31), {}, passes, passes, "2021"},
        {"loaded 2022", start(2022), {}, 2022, 2022, nullptr},
        {"loaded 9999", start(9999, 12, 31), {}, 9999, 9999, nullptr},
    };
    // The upper bound in the text stays 2021 in every case, so 2022 and 9999 are refused with the
    // same words.
    const auto refusal = [](int year) {
        return QStringLiteral("Год образования крестьянского (фермерского) хозяйства %1 вне допустимых пределов. "
                              "Введите год с 1900 по 2021")
            .arg(year)
            .toStdString();
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        PageWindow window;
        // The declaration is saved and loaded back before the page opens, so the farm's start is
        // read as it would be from a file.
        window.declaration = reloaded(*spoiltDeclaration([&](mTDeclaration& d) {
            addBusiness(d, "5");
            d.IsPeasantFarm = 1;
            d.FarmStartDate = test.stored;
        }));
        auto* page = window.show<TfrBusinessNew>();
        // Loaded cases type nothing; comparing the field's text shows the mask let the typed year
        // through unchanged.
        if (!test.typed.isNull()) {
            typeInto(page->meBeginninFH, test.typed);
            EXPECT_EQ(page->meBeginninFH->text(), test.typed);
        }
        // Saving comes before the check, so a year the page could store is already in the model
        // when the whole check runs.
        page->SaveData();
        {
            ScriptedCheckAnswers script;
            script.answers = {int(CheckFix)};
            // The scripted answer is to fix, so a refusal returns the farm year's element; a check
            // that passes shows no dialog at all.
            EXPECT_EQ(page->CheckData(), test.pageYear == passes ? 0 : FarmYearElement);
            ASSERT_EQ(script.shown.size(), test.pageYear == passes ? 0u : 1u);
            if (test.pageYear != passes) {
                EXPECT_EQ(script.shown[0].message.toStdString(), refusal(test.pageYear));
            }
        }
        // Only a typed text that is no date reaches here: nothing was stored from it, and the
        // typed-date guard refuses it with one dialog whose skip and skip-all flags are both
        // false.
        if (test.pageYear == 0) {
            EXPECT_EQ(window.declaration->FarmStartDate, test.stored) << "nothing stored from the year typed";
            ScriptedCheckAnswers script;
            EXPECT_EQ(page->refuseWrongTypedDates(), FarmYearElement) << "before a command reads the declaration";
            ASSERT_EQ(script.shown.size(), 1u);
            EXPECT_FALSE(script.shown[0].skip);
            EXPECT_FALSE(script.shown[0].skipAll);
        }

        // The export produces text rather than a file; for a year out of bounds it fails with an
        // error naming the attribute's path.
        const ExportResult exported = ExportDeclarationXml({}, *window.declaration, ExportMode::Text);
        if (test.exported) {
            ASSERT_TRUE(exported.ok) << exported.error;
            EXPECT_EQ(exchangeSchemaErrorsOfText(exported.text), "");
            // The exchange text is in cp1251, so the expected attribute is converted before it is
            // searched for.
            EXPECT_NE(exported.text.find(cp1251::fromUtf8("ГодРегКФХ=\"" + std::string(test.exported) + "\"")),
                      std::string::npos);
        } else {
            EXPECT_FALSE(exported.ok);
            EXPECT_NE(exported.error.find("Файл/Документ/НДФЛ3/ДоходПредпр/СведКФХ/@ГодРегКФХ"), std::string::npos)
                << exported.error;
        }
        // The whole check reads a further reload of what the page saved, so it sees only what
        // survives saving.
        const Finding checked = wholeCheckFinding(reloaded(*window.declaration), CheckBusiness);
        EXPECT_EQ(checked.message.toStdString(), test.checkedYear == passes ? "" : refusal(test.checkedYear));
        EXPECT_EQ(checked.element, test.checkedYear == passes ? 0 : FarmYearElement);
    }
}

} // namespace
