/*
 * Tests that a deduction field's value, refused when typed but held by a file, is caught the same
 * way by the page's own check, by the whole-declaration check under that page's section and by the
 * XML export. They also check that «Исправить» puts the caret on that field. Each case starts from
 * a declaration with every deduction claimed, spoils one value and round-trips it through a file
 * before each check. expectEachRefused drives all four checks per case, and the grid tests build
 * their cases in loops over rows and months. The last two tests pin the order in which a field's
 * own value is named before a total, and the rule of AmountFieldFault.
 */
#include "computation/DeductionFieldRules.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QTreeWidget>

#include <gtest/gtest.h>

#include "computation/InvestmentAmounts.h"
#include "controls/ItemList.h"
#include "export/ExchangeFile.h"
#include "pages/deductions/FrameCB.h"
#include "pages/deductions/FrameMultyConstructionDeduct.h"
#include "pages/deductions/FramePensDeduct.h"
#include "pages/deductions/FrameStandartDeduct.h"
#include "tests/pages/deductions/DeductionRecords.h"
#include "tests/shell/PageAndWholeCheck.h"
#include "tests/support/SavedDeclaration.h"

namespace {

// Every deduction claimed, each with values its fields take.
void claimEveryDeduction(mTDeclaration& d)
{
    // Turns each deduction on with values its fields accept, so an unspoilt declaration exports
    // and any refusal comes from the one spoil a case adds.
    d.StandardDeduct.Granted = 1;
    d.StandardDeduct.SetChildCountConst(1);
    d.SocialDeduct.Granted = 1;
    d.SocialDeduct.MedicalSum = roubles(10'000);
    addChildEduSum(d);
    addContract(d);
    addObject(d);
    addAccount(d);
    d.CBDeduct.Granted = 1;
    d.CBDeduct.LossSecurities = roubles(1'000);
}

// What the export makes of the declaration: empty when it writes the file, else its refusal.
std::string exportRefusal(mTDeclaration& d)
{
    // Exports as text with a fixed date and identifier, so the outcome depends only on the
    // declaration.
    const ExportResult result =
        ExportDeclarationXml({}, d, ExportMode::Text, {*encodeDate(2022, 3, 1), "0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F9"});
    // An empty string means the export succeeded, which is what the callers compare against.
    return result.ok ? std::string() : result.error;
}

std::unique_ptr<mTDeclaration> claimedAndSpoilt(const std::function<void(mTDeclaration&)>& spoil)
{
    // Built with every deduction claimed, then spoilt by the case.
    auto declaration = spoiltDeclaration(claimEveryDeduction);
    spoil(*declaration);
    // As a file holds it.
    return reloaded(*declaration);
}

// One field of a deduction page with a value it refuses when typed.
struct FieldCase {
    const char* field; // its words, as the page names it
    // Puts the refused value into an otherwise valid declaration.
    std::function<void(mTDeclaration&)> spoil;
    // The element id that both checks must report and that FocusError receives.
    std::uint16_t element;
    const char* focused; // the object name of the control «Исправить» puts the caret in
    int row = -1;        // the row it selects there, if a list
};

// Each field's value, read from a file, is named with the field's words by the page's check and
// by the whole check under the page's section, opens that field, and stops the export.
template <typename Page>
void expectEachRefused(std::uint16_t section, const std::vector<FieldCase>& cases)
{
    // Guard: the base declaration must export, or every later refusal would prove nothing.
    ASSERT_EQ(exportRefusal(*claimedAndSpoilt([](mTDeclaration&) {})), "") << "the unspoilt declaration";
    for (const FieldCase& test : cases) {
        SCOPED_TRACE(test.field);
        // The message must quote the field after an opening «, so only the field's own words
        // match.
        const QString words = QStringLiteral("«%1").arg(QString::fromUtf8(test.field));
        // Each check is given a newly built and reloaded declaration.
        const Finding onPage = pageCheck<Page>(claimedAndSpoilt(test.spoil));
        EXPECT_TRUE(onPage.message.contains(words)) << onPage.message.toStdString();
        EXPECT_EQ(onPage.element, test.element);
        // The whole check must find the same fault under the page's section, with the page's exact
        // message and element.
        const Finding whole = wholeCheckFinding(claimedAndSpoilt(test.spoil), section);
        EXPECT_EQ(whole.message, onPage.message);
        EXPECT_EQ(whole.element, test.element);

        // The export need only name the field up to its first comma, so «Вид договора, строка 1»
        // must appear as «Вид договора». A name without a comma is searched whole, since find then
        // returns npos and substr keeps everything.
        const std::string refusal = exportRefusal(*claimedAndSpoilt(test.spoil));
        EXPECT_NE(refusal.find(std::string(test.field).substr(0, std::string(test.field).find(','))),
                  std::string::npos)
            << refusal;

        // Opens the page on the spoilt declaration and focuses the element the whole check
        // reported, as «Исправить» would.
        PageWindow window;
        window.declaration = claimedAndSpoilt(test.spoil);
        Page* page = window.show<Page>();
        page->FocusError(whole.element);
        const QWidget* focused = window.window.focusWidget();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->objectName(), QString::fromUtf8(test.focused));
        // For a list field, the focused tree must also have the case's row selected.
        if (test.row >= 0) {
            EXPECT_EQ(selectedRow(qobject_cast<const QTreeWidget*>(focused)), test.row);
        }
    }
}

TEST(DeductionFieldRules, StandardDeductionsPage)
{
    using namespace DeductionFieldElement;
    // March of the third-children row is row 1 of the grid, box 1 + 2 = 3, by the layout the grid
    // test below walks through.
    expectEachRefused<TfrFrameStandartDeduct>(
        CheckStandard,
        {
            {"Количество детей в году не изменялось и составило",
             [](mTDeclaration& d) { d.StandardDeduct.SetChildCountConst(15); }, FirstChildrenBox, "meChildrens"},
            {"Количество детей в этом месяце, считая с 3-го (Март)",
             [](mTDeclaration& d) { d.StandardDeduct.SetThirdChildCount(2, -1); },
             FirstChildrenBox + ChildrenBoxesPerRow + 3, "meMar3"},
            {"Количество детей-инвалидов в году не изменялось и составило",
             [](mTDeclaration& d) { d.StandardDeduct.SetDisabledChildCountConst(100); },
             FirstChildrenBox + 2 * ChildrenBoxesPerRow, "meChildrens2"},
            {"Код менялся: Май",
             [](mTDeclaration& d) {
                 // A personal code, with month codes turned on and a code for May that the field
                 // refuses; the caret goes to the radio button rbQ.
                 d.StandardDeduct.PersonalCode = 110;
                 d.StandardDeduct.HasMonthPersonalCodes = 1;
                 d.StandardDeduct.SetMonthPersonalCode(5, 7);
             },
             MonthCodes, "rbQ"},
            {"Статус менялся: Январь",
             [](mTDeclaration& d) {
                 d.StandardDeduct.ParentStatus = 103;
                 d.StandardDeduct.HasMonthParentStatus = 1;
                 d.StandardDeduct.SetMonthSingleParent(1, 102);
             },
             MonthStatuses, "rbQ2"},
            {"Доходы (Февраль)",
             [](mTDeclaration& d) {
                 // Business months are turned on before the income is set below zero. The element
                 // FirstMonthIncome + 1 is the second month's box.
                 d.StandardDeduct.HasBusinessMonths = 1;
                 d.StandardDeduct.SetBusinessMonth(1, 1);
                 d.StandardDeduct.SetMonthIncome(2, -roubles(100));
             },
             FirstMonthIncome + 1, "me2"},
        });
}

// The months as the page's field names say them.
const char* const months[] = {"Январь", "Февраль", "Март",     "Апрель",  "Май",    "Июнь",
                              "Июль",   "Август",  "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};

// Every box of the children grid, not only those above: each row's count for the year and each of
// its twelve months, a count the box refuses read from a file.
TEST(DeductionFieldRules, EveryBoxOfTheChildrenGrid)
{
    using namespace DeductionFieldElement;
    // Each row of the grid: the member holding it, the words of its year box and month boxes, and
    // the key ending its object names, such as meChildrens3 and meMar3 for the third children.
    const struct {
        mTChildrenRow mTStandartDeduct::*row;
        const char* constName;
        const char* monthName;
        const char* key; // what ends the object names of the row's boxes
    } rows[] = {
        {&mTStandartDeduct::Children, "Количество детей в году не изменялось и составило",
         "Количество детей в этом месяце", ""},
        {&mTStandartDeduct::ThirdChildren, "Количество детей, начиная с 3-го, не изменялось и составило",
         "Количество детей в этом месяце, считая с 3-го", "3"},
        {&mTStandartDeduct::DisabledChildren, "Количество детей-инвалидов в году не изменялось и составило",
         "Количество детей инвалидов I и II групп в этом месяце", "2"},
    };
    // Month stems of the boxes' object names, giving meJan for the first row and meJan2 for the
    // disabled children.
    const char* const monthKeys[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The cases point into these: reserved so that none moves.
    std::vector<std::string> names;
    // Each of the 3 rows pushes 1 + 2 × 12 = 25 strings, 75 in all, which fits within the 78
    // reserved.
    names.reserve(std::size(rows) * 2 * 13);
    std::vector<FieldCase> cases;
    for (std::size_t r = 0; r < std::size(rows); ++r) {
        const auto row = rows[r].row;
        // Row r's boxes start r × ChildrenBoxesPerRow after FirstChildrenBox. The year box comes
        // first and month m is at first + 1 + m. So December of the disabled row is
        // FirstChildrenBox + 2 × ChildrenBoxesPerRow + 12, named meDec2.
        const auto first = std::uint16_t(FirstChildrenBox + r * ChildrenBoxesPerRow);
        names.push_back(std::string("meChildrens") + rows[r].key);
        // Year case: the row becomes 1, then -1, with empty months, which the year box refuses.
        cases.push_back({rows[r].constName,
                         [row](mTDeclaration& d) { d.StandardDeduct.*row = {1, -1, {}}; }, first,
                         names.back().c_str()});
        for (std::size_t m = 0; m < 12; ++m) {
            names.push_back(std::string(rows[r].monthName) + " (" + months[m] + ")");
            const char* field = names.back().c_str();
            names.push_back(std::string("me") + monthKeys[m] + rows[r].key);
            // Month case: the row is cleared first, so month m's -1 is the only count refused.
            cases.push_back({field,
                             [row, m](mTDeclaration& d) {
                                 mTChildrenRow& counts = d.StandardDeduct.*row;
                                 counts = {0, 0, {}};
                                 counts.MonthCount[m] = -1;
                             },
                             std::uint16_t(first + 1 + m), names.back().c_str()});
        }
    }
    expectEachRefused<TfrFrameStandartDeduct>(CheckStandard, cases);
}

// Every month of the entrepreneur's grid, its income and its expense, an amount the box refuses
// read from a file.
TEST(DeductionFieldRules, EveryMonthOfTheEntrepreneursGrid)
{
    using namespace DeductionFieldElement;
    // Each column: the member holding its twelve amounts, its words, its first element and the
    // stem of its box names, giving me1 to me12 and meR1 to meR12.
    const struct {
        std::array<Currency, 12> mTStandartDeduct::*amounts;
        const char* name;
        std::uint16_t first;
        const char* box; // what begins the object names of the column's boxes
    } columns[] = {
        {&mTStandartDeduct::MonthIncome, "Доходы", FirstMonthIncome, "me"},
        {&mTStandartDeduct::MonthExpense, "Расходы", FirstMonthExpense, "meR"},
    };
    // The cases point into these: reserved so that none moves.
    std::vector<std::string> names;
    // 2 columns × 12 months × 2 strings = 48, exactly the reserve.
    names.reserve(std::size(columns) * 2 * 12);
    std::vector<FieldCase> cases;
    for (const auto& column : columns) {
        for (std::size_t m = 0; m < 12; ++m) {
            names.push_back(std::string(column.name) + " (" + months[m] + ")");
            const char* field = names.back().c_str();
            names.push_back(column.box + std::to_string(m + 1));
            const auto amounts = column.amounts;
            // The month is marked as a business month before its amount is set to -100 roubles.
            // The element is the column's first plus the zero-based month.
            cases.push_back({field,
                             [amounts, m](mTDeclaration& d) {
                                 d.StandardDeduct.HasBusinessMonths = 1;
                                 d.StandardDeduct.BusinessMonth[m] = 1;
                                 (d.StandardDeduct.*amounts)[m] = -roubles(100);
                             },
                             std::uint16_t(column.first + m), names.back().c_str()});
        }
    }
    expectEachRefused<TfrFrameStandartDeduct>(CheckStandard, cases);
}

TEST(DeductionFieldRules, SocialDeductionsPage)
{
    using namespace DeductionFieldElement;
    // Amounts count in units of 1/10 000 rouble, as the last test shows. So 123 450 units is
    // 12,345 roubles and 500 000 050 units is 50 000,005, each one decimal too precise.
    expectEachRefused<TfrFramePensDeduct>(
        CheckSocial,
        {
            {"лечение", [](mTDeclaration& d) { d.SocialDeduct.MedicalSum = Currency::fromUnits(123'450); },
             FirstYearSum + 3, "meMedicalSum"},
            {"Сумма, уплаченная за обучение ребенка, строка 1",
             [](mTDeclaration& d) { d.SocialDeduct.SetChildEduSum(0, -roubles(100)); }, FirstChildEduRow, "lvSumList",
             0},
            {"Сумма, уплаченная за обучение ребенка, строка 2",
             [](mTDeclaration& d) { d.SocialDeduct.AddChildEduSum(Currency::fromUnits(500'000'050)); },
             FirstChildEduRow + 1, "lvSumList", 1},
            {"Вид договора, строка 1",
             [](mTDeclaration& d) {
                 // Both the kind and the sum are spoilt, and the case expects the kind to be the
                 // one named.
                 d.SocialDeduct.GetPens(0)->ContractKind = 9;
                 d.SocialDeduct.GetPens(0)->Sum = -roubles(5);
             },
             FirstContractRow, "lvPensInfo", 0},
            {"Сумма взноса, строка 1", [](mTDeclaration& d) { d.SocialDeduct.GetPens(0)->Sum = -roubles(5); },
             FirstContractRow, "lvPensInfo", 0},
            {"Дата договора, строка 1",
             [](mTDeclaration& d) { d.SocialDeduct.GetPens(0)->ContractDate = *encodeDate(2022, 1, 10); },
             FirstContractRow, "lvPensInfo", 0},
        });
}

TEST(DeductionFieldRules, PropertyDeductionPage)
{
    using namespace DeductionFieldElement;
    // The first object of the property deduction in the declaration being spoilt.
    const auto object = [](mTDeclaration& d) -> mTConstructionDeductObj& {
        return *d.ConstructionDeduct.GetObject(0);
    };
    // An object of a year before 2014, whose share counts.
    const auto old = [object](mTDeclaration& d) -> mTConstructionDeductObj& {
        object(d).DwellingRegDate = *encodeDate(2010, 3, 1);
        return object(d);
    };
    expectEachRefused<TfrMultyConstructionDeduct>(
        CheckSimplifiedProperty,
        {
            {"Вычет, предоставленный в упрощенном порядке (покупка)",
             [](mTDeclaration& d) { d.ConstructionDeduct.SimplifiedDeduction = -roubles(1); }, SimplifiedSum,
             "meVychUpr"},
            {"Вычет за предыдущие годы (проценты)",
             [object](mTDeclaration& d) {
                 // The object's interest is set too, so the previous years' amount of 100 000 000
                 // roubles is the only value the case expects named.
                 object(d).InterestPaid = roubles(10'000);
                 d.ConstructionDeduct.PrevYearsInterestDeduction = roubles(100'000'000);
             },
             PrevYearsInterest, "mePostYearsIp"},
            {"Наименование объекта, строка 1", [object](mTDeclaration& d) { object(d).ObjectCode = 9; },
             FirstObjectRow, "lvObjInfo", 0},
            {"Признак налогоплательщика, строка 1", [object](mTDeclaration& d) { object(d).OwnerSign = 9; },
             FirstObjectRow, "lvObjInfo", 0},
            {"Код номера объекта, строка 1", [object](mTDeclaration& d) { object(d).ObjectNumberKind = 3; },
             FirstObjectRow, "lvObjInfo", 0},
            {"Способ приобретения дома, строка 1",
             [object](mTDeclaration& d) {
                 // Object code 1 with acquisition method 3; the case expects that method refused
                 // for that code.
                 object(d).ObjectCode = 1;
                 object(d).AcquisitionMethod = 3;
             },
             FirstObjectRow, "lvObjInfo", 0},
            {"Дата регистрации права собственности на жилой дом, квартиру, комнату, строка 1",
             [object](mTDeclaration& d) { object(d).DwellingRegDate = *encodeDate(1985, 1, 1); }, FirstObjectRow,
             "lvObjInfo", 0},
            {"Доля, строка 1",
             [old](mTDeclaration& d) {
                 // Two cases share these words: a share above one, 3/2, and a zero denominator,
                 // both on an object registered in 2010.
                 old(d).ShareNumerator = 3;
                 old(d).ShareDenominator = 2;
             },
             FirstObjectRow, "lvObjInfo", 0},
            {"Доля, строка 1", [old](mTDeclaration& d) { old(d).ShareDenominator = 0; }, FirstObjectRow, "lvObjInfo",
             0},
            {"Стоимость объекта (доли), строка 1",
             [object](mTDeclaration& d) { object(d).Cost = Currency::fromUnits(1'000'000'010); }, FirstObjectRow,
             "lvObjInfo", 0},
            {"Проценты по кредитам за все годы, строка 1",
             [object](mTDeclaration& d) { object(d).InterestPaid = -roubles(1); }, FirstObjectRow, "lvObjInfo", 0},
        });
}

TEST(DeductionFieldRules, SecuritiesAndInvestmentPage)
{
    using namespace DeductionFieldElement;
    // The first investment account in the declaration.
    const auto account = [](mTDeclaration& d) -> bmTInfoIIS& { return *d.InvDeduct.GetInfoIIS(0); };
    // The account cases all expect the caret on row 0 of lvObjInfo, the same list name the
    // property page uses.
    expectEachRefused<TfrCB>(
        CheckInvestment,
        {
            {"Убытки по операциям с ЦБ (вне ИИС)",
             [](mTDeclaration& d) { d.CBDeduct.LossSecurities = Currency::fromUnits(500'000'050); },
             LossSecuritiesElement, "meCB"},
            {"Внесенные средства, строка 1", [account](mTDeclaration& d) { account(d).PaidIn = -roubles(5); },
             FirstAccountRow, "lvObjInfo", 0},
            {"Дата открытия ИИС, строка 1",
             [account](mTDeclaration& d) { account(d).OpenDate = *encodeDate(1980, 1, 1); }, FirstAccountRow,
             "lvObjInfo", 0},
            {"Признак предоставления вычета в упрощенном порядке, строка 1",
             [account](mTDeclaration& d) { account(d).SimplifiedSign = 2; }, FirstAccountRow, "lvObjInfo", 0},
        });
}

// A simplified deduction below zero, which no field takes but a file can hold, is named by its
// field before the pool of the declared deductions it would carry beyond the range.
TEST(DeductionFieldRules, AFieldsValueIsNamedBeforeATotalItCarriesBeyondTheRange)
{
    // Medical and property deductions are claimed as well. The simplified sum is -922 337 203 684
    // 477 roubles, which at 10 000 units a rouble is -9 223 372 036 844 770 000 units.
    const Finding found = wholeCheckFinding(spoiltDeclaration([](mTDeclaration& d) {
                                                d.SocialDeduct.Granted = 1;
                                                d.SocialDeduct.ExpensiveMedicalSum = roubles(199'000);
                                                d.ConstructionDeduct.Granted = 1;
                                                auto flat = std::make_unique<mTConstructionDeductObj>();
                                                flat->Cost = roubles(1'000);
                                                d.ConstructionDeduct.AddObject(std::move(flat));
                                                d.ConstructionDeduct.SimplifiedDeduction =
                                                    roubles(-922'337'203'684'477);
                                            }),
                                            CheckSimplifiedProperty);
    // The field's own sign fault is reported, showing the rouble figure, and the element points at
    // its box.
    EXPECT_EQ(found.message, QStringLiteral("Сумма «Вычет, предоставленный в упрощенном порядке (покупка)» не может "
                                            "быть меньше нуля, указано -922337203684477"));
    EXPECT_EQ(found.element, DeductionFieldElement::SimplifiedSum);
}

// The amounts' rule, worked by hand from the fields' lengths.
TEST(DeductionFieldRules, AnAmountsFaultIsItsFieldsFirstBrokenRule)
{
    // amount is in units of 1/10 000 rouble; digits are the places the field allows before and
    // after the comma.
    const struct {
        Currency amount;
        MoneyDigits digits;
        const char* fault; // nullptr: the field takes it
    } cases[] = {
        {Currency(), Money12_2, nullptr},
        {Currency::fromUnits(9'999'999'999'999'900), Money12_2, nullptr},
        {Currency::fromUnits(10'000'000'000'000'000), Money12_2,
         "Сумма «Поле» может содержать не больше 12 цифр до запятой, указано 1000000000000"},
        {Currency::fromUnits(999'999'999'900), Money8_2, nullptr},
        {roubles(100'000'000), Money8_2, "Сумма «Поле» может содержать не больше 8 цифр до запятой, указано 100000000"},
        {Currency::fromUnits(100), Money8_2, nullptr},
        {Currency::fromUnits(50), Money8_2, "Сумма «Поле» указывается не точнее 2 знаков после запятой, указано 0,005"},
        {-Currency::fromUnits(50), Money8_2, "Сумма «Поле» не может быть меньше нуля, указано -0,005"},
        // Too long and too precise at once: the decimals are named first.
        {Currency::fromUnits(1'000'000'000'050), Money8_2,
         "Сумма «Поле» указывается не точнее 2 знаков после запятой, указано 100000000,005"},
        {Currency::fromUnits(12'345'670'001), Money12_2,
         "Сумма «Поле» указывается не точнее 2 знаков после запятой, указано 1234567,0001"},
        {roubles(100'000'000), MoneyDigits{9, 0}, nullptr},
        {Currency::fromUnits(1'000'000'000'100), MoneyDigits{9, 0},
         "Сумма «Поле» указывается не точнее 0 знаков после запятой, указано 100000000,01"},
    };
    // Worked: 9 999 999 999 999 900 units is 999 999 999 999,99, twelve digits, which Money12_2
    // takes, while 10^16 units is 10^12, thirteen digits. -50 units is named for its sign though
    // also too precise, and 100 000 000,005 for its decimals though also too long. So the sign
    // comes before the decimals, and the decimals before the length.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.amount.units());
        // An empty string from AmountFieldFault means the field takes the amount.
        EXPECT_EQ(AmountFieldFault("Поле", test.amount, test.digits), test.fault ? test.fault : "");
    }
}

} // namespace
