/*
 * Runs checkWholeDeclaration over tables of declarations and checks what its dialogs show and
 * where it stops. Each case starts from checkedDeclaration(), a declaration that passes, and a
 * lambda either breaks one rule or changes it without breaking any. Dialogs are answered by a
 * ScriptedCheckAnswers object or by an answerer set through CheckDialog::setAnswerer, and both
 * record what was shown. Failing cases expect exactly one dialog and the Section and Element of
 * the page to open; passing cases expect Element 0. The refusal and export tests also run
 * ExportDeclarationXml on the same declaration, so the check agrees with what the exchange file
 * accepts.
 */
#include "shell/DeclarationCheck.h"

#include <functional>
#include <memory>
#include <stdexcept>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "export/ExchangeFile.h"
#include "model/DayDate.h"
#include "pages/income/ConditionsRules.h"
#include "pages/income/CurrencyRules.h"
#include "tests/controls/ScriptedCheckAnswers.h"
#include "tests/pages/income/CurrencyRuleMessages.h"
#include "tests/shell/CheckedDeclaration.h"
#include "tests/support/ExchangeSchema.h"

namespace {

// Whole roubles, the unit most sums in the tables are stated in.
Currency roubles(long long value)
{
    return Currency::fromWholeRoubles(value);
}

// Takes hundredths of a rouble. Currency keeps 100 units to a kopeck: LargestField's 999 999 999
// 999,99 is 9 999 999 999 999 900 units. So kopecks(20'000'001) is 200 000,01 roubles, one kopeck
// above a round sum.
Currency kopecks(long long value)
{
    return Currency::fromUnits(value * 100);
}

// Counts sources from 1, as the case names do, so "the second payer" is source(d, 2). It returns a
// reference, so callers change the record in place.
mbTSourse& source(mTDeclaration& declaration, std::size_t number)
{
    return *declaration.GetSource(number - 1);
}

void removeSources(mTDeclaration& declaration)
{
    // Always deletes the first source, shrinking the list from the front until SourceCount is 0.
    // An empty list leaves the loop at once.
    while (declaration.SourceCount() > 0)
        declaration.DeleteSource(0);
}

// The only source is a salary of `salary` roubles with `withheld` tax.
void onlyEmployer(mTDeclaration& declaration, long long salary, Currency withheld)
{
    // Removing every source first makes the new employer source 1 and the declaration's only
    // payer, so the rules on the declaration's totals see its figures alone.
    removeSources(declaration);
    // addEmployer returns the source it adds, so the withheld tax lands on that same record.
    addEmployer(declaration, "ООО \"Ромашка\"", salary).WithheldTax13 = withheld;
}

void addSimplifiedIisPayment(mTDeclaration& declaration, Currency paidIn)
{
    // AddInfoIIS returns the new account's index, and GetInfoIIS turns that index into the record
    // to fill.
    bmTInfoIIS& account = *declaration.InvDeduct.GetInfoIIS(declaration.InvDeduct.AddInfoIIS());
    // With SimplifiedSign set, the simplified-deduction cases weigh this PaidIn against the
    // income: 200 001 breaks the rule where 200 000 passes.
    account.PaidIn = paidIn;
    account.SimplifiedSign = 1;
}

// The largest amount a field takes, 999 999 999 999,99: ten thousand of them, or two quarters of
// 500 trillion, are more than an amount holds (922 337 203 685 477,5807).
const Currency LargestField = Currency::fromUnits(9'999'999'999'999'900);
// Half alone is within the range. Two quarters of it make 1 000 000 000 000 000, above 922 337 203
// 685 477.
const Currency HalfBeyondTheRange = roubles(500'000'000'000'000);

using AddLine = std::size_t (mbTSourse::*)(std::unique_ptr<mTIncome>);

// Ten thousand lines of the largest amount under the payer.
void largestLines(mbTSourse& payer, AddLine add)
{
    // Each line fits on its own. The running sum passes 922 337 203 685 477 at the 923rd line,
    // since 922 lines come to about 922 000 000 000 000. Ten thousand lines are therefore far
    // beyond the range in whichever list `add` fills.
    for (int i = 0; i < 10'000; ++i)
        (payer.*add)(incomeLine(2000, LargestField));
}

// The declaration's only income: one payer's lines, which add up beyond the range.
void onlyPayerBeyondTheRange(mTDeclaration& d, AddLine add)
{
    // The employer is added with nothing withheld, so no withheld-tax rule can speak before the
    // range rule.
    onlyEmployer(d, 100'000, Currency());
    mbTSourse& payer = source(d, 1);
    // Deleting the payer's first 13 % line leaves only the lines that largestLines adds.
    payer.DeleteIncome13(0);
    largestLines(payer, add);
}

// The declaration's only income: a foreign income whose amount, or whose tax with no amount beside
// it, is 999 999 999 999,99 at a rate of 99 999,9999 roubles a unit, more than an amount holds.
// The page stores such an amount with no rouble value.
void onlyForeignBeyondTheRange(mTDeclaration& d, bool tax)
{
    // All sources go and every kind is unticked, so the foreign income is the declaration's only
    // income.
    removeSources(d);
    d.SetIncomeKinds(0);
    mTCurrencyIncome& income = addForeignIncome(d);
    (tax ? income.TaxDateRate : income.IncomeDateRate) = Currency::fromUnits(999'999'999);
    // The rate was set on the tax's date or on the income's date to match the figure set here. In
    // the tax case the income amount is zero and the tax is LargestField. In the income case the
    // income is LargestField and the tax keeps the value the record already had. Either way 999
    // 999 999 999,99 × 99 999,9999 is close to 100 000 000 000 000 000 roubles, over a hundred
    // times the range.
    setAmounts(income, tax ? Currency() : LargestField, tax ? LargestField : income.TaxAmount);
}

// `count` payers, each with one line of the largest amount in the list that `add` fills and
// nothing withheld: each payer's lines are within the range, their total is not.
void payersOfTheLargestAmount(mTDeclaration& d, int count, AddLine add)
{
    // Sources go first, so payer i is source i + 1.
    removeSources(d);
    for (int i = 0; i < count; ++i) {
        mbTSourse& payer = addEmployer(d, "ООО \"Ромашка\"");
        // Drops the payer's first 13 % line, so its only line is the one `add` puts in.
        payer.DeleteIncome13(0);
        (payer.*add)(incomeLine(2000, LargestField));
        // Nothing is withheld, so the withheld-against-income rules stay silent. Worked: 1 000
        // payers make 999 999 999 999 990, beyond the range, while 500 make 499 999 999 999 995,
        // within it.
        payer.WithheldTax13 = Currency();
    }
}

// A foreign income of 899 999 999 100 000 roubles: 9 000 000 000 units at 99 999,9999 roubles.
mTCurrencyIncome& addForeignNearTheLimit(mTDeclaration& d, std::int32_t incomeCode)
{
    // The income is returned so a caller can change its amounts later, as the case of wages from
    // abroad does with setAmounts.
    mTCurrencyIncome& income = addForeignIncome(d);
    income.IncomeCode = incomeCode;
    income.IncomeDateRate = Currency::fromUnits(999'999'999);
    // One such income fits the range. Two of them make 1 799 999 998 200 000 roubles, which is
    // beyond it.
    setAmounts(income, roubles(9'000'000'000), Currency());
    return income;
}

// Suffix that the total cases append to their own message. It starts with a space, and its figure
// is the whole-rouble part of the range.
const char* const OutOfRange = " Сумма вне допустимого диапазона: она не может превышать 922337203685477 руб.";

// One rule of the check. `title` follows "Проверка: " in the dialog's caption, and `section` with
// `element` is the result expected when the user answers with the first button.
struct RuleCase {
    const char* name;
    // Takes the checked declaration by reference and breaks it in place; every use gets a fresh
    // declaration.
    std::function<void(mTDeclaration&)> spoil;
    const char* title;
    const char* message;
    std::uint16_t section;
    // Where a record is to blame, the element is its position counted from 1. A broken second
    // foreign income gives 7, 2 and a broken second payer gives 4, 2.
    std::uint16_t element;
};

// Shared by the case with no kind ticked and by the non-resident test, where leaving the foreign
// incomes out leaves no income at all.
const char* const NoIncome = "В декларации не указано ни одного дохода. Отметьте на этой странице виды полученных "
                             "доходов и введите их на страницах доходов";
// This message and the two after it name the page of the ticked kind. Each is expected when that
// kind is ticked and its page holds nothing.
const char* const NoIncomeInRussia =
    "На странице «Задание условий» отмечены доходы, полученные в РФ, но на странице «Доходы, полученные в РФ» не "
    "введено ни одного дохода. Введите их на этой странице или снимите отметку на странице «Задание условий».";
const char* const NoForeignIncome =
    "На странице «Задание условий» отмечены доходы за пределами РФ, но на странице «Доходы за пределами РФ» не "
    "введено ни одного дохода. Введите их на этой странице или снимите отметку на странице «Задание условий».";
const char* const NoBusinessIncome =
    "На странице «Задание условий» отмечены доходы от предпринимательской деятельности, но на странице "
    "«Предприниматели» не введено ни одного дохода. Введите их на этой странице или снимите отметку на странице "
    "«Задание условий».";
// Shared by the two quarter cases, which still report different elements.
const char* const QuarterOktmo = "Код ОКТМО должен содержать 8 или 11 числовых символов. (Если выбрано, что код ОКТМО "
                                 "менялся, то нужно заполнить код ОКТМО на каждый квартал)";

// Each declaration breaks exactly one rule.
const RuleCase ruleCases[] = {
    {"no tax office", [](mTDeclaration& d) { d.TaxOfficeCode.clear(); }, "Задание условий",
     "Не введен номер инспекции", 1, 1},
    {"a tax office of three digits", [](mTDeclaration& d) { d.TaxOfficeCode = "770"; }, "Задание условий",
     "Номер инспекции должен состоять из 4 цифр", 1, 1},
    {"representative without a name",
     [](mTDeclaration& d) {
         // A name of spaces only counts as none. The document is given, so only the name rule
         // fails.
         d.Signer = 1;
         d.RepresentativeName = "  ";
         d.RepresentativeDocument = "Доверенность 77 АБ 1234567";
     },
     "Задание условий", "Не указаны ФИО подписанта-представителя", 1, 3},
    {"representative without a document",
     [](mTDeclaration& d) {
         // Only the name is given; the document stays as the checked declaration has it.
         d.Signer = 1;
         d.RepresentativeName = "Петров Петр Петрович";
     },
     "Задание условий", "Не указан документ, подтверждающий полномочия представителя", 1, 4},
    // The exchange file holds no declaration without income: said here, before an export is tried.
    {"no income kinds at all",
     [](mTDeclaration& d) {
         d.SetIncomeKinds(0);
         // A claimed social deduction does not count as income: the no-income message still comes,
         // from the conditions page.
         d.SocialDeduct.Granted = 1;
     },
     "Задание условий", NoIncome, 1, 2},
    // A ticked kind whose page holds nothing: that page is the one to open.
    {"income in Russia ticked without income", removeSources, "Доходы в РФ", NoIncomeInRussia, 4, 1},
    {"income in Russia ticked with sources of no amount",
     [](mTDeclaration& d) {
         // Every source keeps its first 13 % line but with a zero amount and zero tax. Sources
         // that hold no sum count as no income in Russia.
         for (std::size_t i = 0; i < d.SourceCount(); ++i) {
             d.GetSource(i)->GetIncome13(0).Amount = Currency();
             d.GetSource(i)->WithheldTax13 = Currency();
         }
     },
     "Доходы в РФ", NoIncomeInRussia, 4, 1},
    {"foreign income ticked without income",
     [](mTDeclaration& d) {
         // Sources are removed and foreign income is ticked alone, so the ticked kind's page is
         // empty and no other kind reports first.
         removeSources(d);
         d.SetIncomeKinds(IncomeKindForeign);
     },
     "Доходы в валюте", NoForeignIncome, 7, 1},
    {"business ticked without income",
     [](mTDeclaration& d) {
         // The same for business: no source and no activity, only the business tick.
         removeSources(d);
         d.SetIncomeKinds(IncomeKindBusiness);
     },
     "Доходы от предпринимательской деятельности", NoBusinessIncome, 8, 1},
    // An income beyond the range is no missing income: the rule that names it opens its record.
    {"the only income a foreign income beyond the range",
     [](mTDeclaration& d) { onlyForeignBeyondTheRange(d, false); },
     "Доходы в валюте",
     currency_rule_messages::IncomeRoublesBeyondRange,
     7, 1},
    {"the only figure of a foreign income its tax beyond the range",
     [](mTDeclaration& d) { onlyForeignBeyondTheRange(d, true); },
     "Доходы в валюте",
     currency_rule_messages::TaxRoublesBeyondRange,
     7, 1},
    {"the only income a payer's 13 % lines beyond the range",
     [](mTDeclaration& d) { onlyPayerBeyondTheRange(d, &mbTSourse::AddIncome13); }, "Доходы в РФ",
     "По источнику выплаты «ООО \"Ромашка\"» доходы по ставке 13% в сумме выходят за пределы допустимого диапазона. "
     "Проверьте суммы по этому источнику. Сумма вне допустимого диапазона: она не может превышать "
     "922337203685477 руб.",
     4, 1},
    {"a second payer's 15 % lines beyond the range",
     [](mTDeclaration& d) { largestLines(source(d, 2), &mbTSourse::AddIncome15); }, "Доходы в РФ",
     "По источнику выплаты «АО \"Василек\"» доходы по ставке 15% в сумме выходят за пределы допустимого диапазона. "
     "Проверьте суммы по этому источнику. Сумма вне допустимого диапазона: она не может превышать "
     "922337203685477 руб.",
     5, 2},
    {"the only income a payer's lines at other rates beyond the range",
     [](mTDeclaration& d) { onlyPayerBeyondTheRange(d, &mbTSourse::AddIncome99); }, "Доходы в РФ",
     "По источнику выплаты «ООО \"Ромашка\"» доходы по иным ставкам в сумме выходят за пределы допустимого "
     "диапазона. Проверьте суммы по этому источнику. Сумма вне допустимого диапазона: она не может превышать "
     "922337203685477 руб.",
     6, 1},
    {"the only income a business activity's quarters beyond the range",
     [](mTDeclaration& d) {
         // Sources are removed and kinds cleared before the activity is added, so its quarters are
         // the only income.
         removeSources(d);
         d.SetIncomeKinds(0);
         // Two quarters of HalfBeyondTheRange and two empty ones. Each quarter is within the range
         // and their sum of 1 000 000 000 000 000 is beyond it; the expected message is compared
         // whole.
         addBusiness(d).QuarterIncome = {HalfBeyondTheRange, HalfBeyondTheRange, {}, {}};
     },
     "Доходы от предпринимательской деятельности",
     "Доходы или расходы за кварталы в сумме выходят за пределы допустимого диапазона. Проверьте суммы по кварталам", 8,
     1},
    {"no surname", [](mTDeclaration& d) { d.Person.Name.SurName.clear(); }, "Сведения о декларанте",
     "Не введена фамилия", 2, 1},
    {"no first name", [](mTDeclaration& d) { d.Person.Name.FirstName.clear(); }, "Сведения о декларанте",
     "Не введено имя", 2, 2},
    {"organisation's INN", [](mTDeclaration& d) { d.Person.Name.INN = "7707083893"; }, "Сведения о декларанте",
     "Длина ИНН должна быть равна 12 цифрам", 2, 4},
    {"INN with a wrong check digit", [](mTDeclaration& d) { d.Person.Name.INN = "770700010055"; },
     "Сведения о декларанте", "Номер ИНН введен неверно", 2, 4},
    {"entrepreneur without INN",
     [](mTDeclaration& d) {
         // The INN is cleared and TaxpayerCategory set to 0, which this case names an
         // entrepreneur.
         d.Person.Name.INN.clear();
         d.TaxpayerCategory = 0;
     },
     "Сведения о декларанте", "Лицам имеющим доходы от предпринимательской деятельности необходимо ввести ИНН", 2, 4},
    {"no INN and no identity document",
     [](mTDeclaration& d) {
         // An INN of one space counts as none, and DocKind 0 leaves no identity document, so the
         // document rule reports element 5.
         d.Person.Name.INN = " ";
         d.Person.Document.DocKind = 0;
     },
     "Сведения о декларанте", "Не указан документ, удостоверяющий личность", 2, 5},
    {"withheld more than the 13 % income", [](mTDeclaration& d) { source(d, 2).WithheldTax13 = roubles(100'001); },
     "Доходы, облагаемые ставкой 13%", "По данному источнику выплаты общая сумма дохода меньше удержанной суммы", 4, 2},
    {"source without income", [](mTDeclaration& d) { d.GetSource(d.AddSource())->Name = "ИП Сидоров"; },
     "Доходы, полученные в РФ", "По данному источнику не указаны доходы", 4, 3},
    {"base of kinds 08, 10, 17 above 5 million",
     [](mTDeclaration& d) {
         // The 5 000 000 line lifts the second payer's 13 % income to 5 100 000. 663 000 is 13 %
         // of that, so the withheld tax matches and only the 5-million rule fires.
         source(d, 2).AddIncome13(incomeLine(2000, roubles(5'000'000), 2));
         source(d, 2).WithheldTax13 = roubles(663'000);
     },
     "Доходы, облагаемые по ставке 13%",
     "В данном источнике в разделе 13% суммарная база по видам 08, 10, 17 превысила 5 миллионов рублей. Либо у вас "
     "неправильно заполнена справка 2-НДФЛ, либо данные со справки 2-НДФЛ введены некорректно",
     4, 2},
    {"employer's deductions above the 13 % income",
     [](mTDeclaration& d) {
         // All 100 001 counts against the first payer's 100 000 of 13 % income, one rouble over;
         // the pass twin grants exactly 100 000.
         auto deduct = std::make_unique<mbTSSCDeduct>();
         deduct->Code = 321; // a child's education: no limit for the year
         deduct->Sum = roubles(100'001);
         source(d, 1).AddSSCDeduct(std::move(deduct));
     },
     "Доходы, облагаемые по ставке 13%",
     "По данному источнику выплаты общая сумма дохода, облагаемого по ставке 13% меньше суммы предоставленных "
     "стандартных, социальных и имущественных вычетов",
     4, 1},
    {"15 % lines without 13 % lines",
     [](mTDeclaration& d) {
         // The second payer loses its 13 % line and that tax, then gets a 15 % line, so it has 15
         // % lines with no 13 % lines.
         source(d, 2).DeleteIncome13(0);
         source(d, 2).WithheldTax13 = Currency();
         source(d, 2).AddIncome15(incomeLine(2000, roubles(100'000), 12));
     },
     "Доходы в РФ",
     "В источнике дохода не должны присутствовать доходы, облагаемые по ставке 15%, если отсутствуют доходы, облагаемые "
     "по ставке 13%",
     5, 2},
    {"15 % lines below 650 000 withheld at 13 %",
     [](mTDeclaration& d) { source(d, 1).AddIncome15(incomeLine(2000, roubles(100'000), 12)); }, "Доходы в РФ",
     "В источнике дохода не должны присутствовать доходы, облагаемые по ставке 15%, если по ставке 13% удержано менее "
     "650 000 рублей",
     4, 1},
    {"withheld more than the 15 % income", [](mTDeclaration& d) { source(d, 2).WithheldTax15 = roubles(1); },
     "Доходы, облагаемые по ставке 15%", "По данному источнику выплаты общая сумма дохода меньше удержанной суммы", 5,
     2},
    {"tax withheld at other rates without the source's OKTMO",
     [](mTDeclaration& d) {
         // The second payer gets an other-rate line with 300 withheld and no OKTMO. Its 13 % tax
         // is cleared, so only tax at other rates is withheld. The pass twin withholds nothing on
         // that line and needs no OKTMO.
         source(d, 2).Oktmo.clear();
         source(d, 2).WithheldTax13 = Currency();
         auto line = incomeLine(2000, roubles(1'000));
         line->WithheldTax = roubles(300);
         source(d, 2).AddIncome99(std::move(line));
     },
     "Доходы в РФ", "Для данного источника дохода нужно указать ОКТМО", 77, 2},
    {"simplified property deduction above the income",
     [](mTDeclaration& d) { d.ConstructionDeduct.SimplifiedDeduction = kopecks(20'000'001); }, "Общая проверка данных",
     "Общая сумма вычетов, предоставленных в упрощенном порядке превысила сумму доходов вида 08, 10 и 17", 11, 1},
    {"simplified investment deduction above the income",
     [](mTDeclaration& d) { addSimplifiedIisPayment(d, roubles(200'001)); }, "Общая проверка данных",
     "Общая сумма вычетов, предоставленных в упрощенном порядке превысила сумму доходов вида 08, 10 и 17", 14, 1},
    // 13 % of 50 roubles is 6,50, a whole 7 roubles.
    {"withheld below 13 % of the simplified deductions",
     [](mTDeclaration& d) {
         // The only salary is 100 with 6 withheld, and 50 is paid in the simplified way; the
         // passing twin withholds 7.
         onlyEmployer(d, 100, roubles(6));
         addSimplifiedIisPayment(d, roubles(50));
     },
     "Общая проверка данных",
     "Общая сумма удержанного РФ налога по доходам вида 08, 10 и 17 не соответствует указанным в декларации вычетам, "
     "предоставленным в упрощенном порядке",
     14, 1},
    {"foreign income without currency",
     [](mTDeclaration& d) {
         // The first foreign income is whole, so the second, with no currency, is the record
         // opened: element 2.
         addForeignIncome(d);
         addForeignIncome(d).CurrencyCode.clear();
     },
     "Доходы в валюте", currency_rule_messages::CurrencyCodeMissing, 7, 2},
    {"foreign income without rate", [](mTDeclaration& d) { addForeignIncome(d).IncomeDateRate = Currency(); },
     "Доходы в валюте", currency_rule_messages::IncomeRateMissing, 7, 1},
    {"foreign income without rate units", [](mTDeclaration& d) { addForeignIncome(d).IncomeDateUnits = 0; },
     "Доходы в валюте", currency_rule_messages::IncomeRateMissing, 7, 1},
    {"foreign tax paid abroad without the rate of its date",
     [](mTDeclaration& d) {
         // Same layout as above: a whole first income, then a second whose tax has no rate for its
         // date.
         addForeignIncome(d);
         addForeignIncome(d).TaxDateRate = Currency();
     },
     "Доходы в валюте", currency_rule_messages::TaxRateMissing, 7, 2},
    // 999 999 999 999,99 at 99 999,9999 roubles a unit is more than an amount holds.
    {"foreign income beyond the range in roubles",
     [](mTDeclaration& d) {
         // Only this income's rate and amount change, which goes beyond the range once multiplied.
         // Unlike onlyForeignBeyondTheRange, the declaration keeps its payers.
         mTCurrencyIncome& income = addForeignIncome(d);
         income.IncomeDateRate = Currency::fromUnits(999'999'999);
         income.IncomeAmount = Currency::fromUnits(9'999'999'999'999'900);
     },
     "Доходы в валюте",
     currency_rule_messages::IncomeRoublesBeyondRange,
     7, 1},
    {"foreign tax beyond the range in roubles",
     [](mTDeclaration& d) {
         // The same on the tax side: the tax amount and its date's rate are set to the largest
         // values.
         mTCurrencyIncome& income = addForeignIncome(d);
         income.TaxDateRate = Currency::fromUnits(999'999'999);
         income.TaxAmount = Currency::fromUnits(9'999'999'999'999'900);
     },
     "Доходы в валюте",
     currency_rule_messages::TaxRoublesBeyondRange,
     7, 1},
    {"foreign income without code", [](mTDeclaration& d) { addForeignIncome(d).IncomeCode = 0; }, "Доходы в валюте",
     currency_rule_messages::IncomeCodeMissing, 7, 1},
    {"dividends of a controlled company with a bad number",
     [](mTDeclaration& d) {
         // Code 1003 with a company number of seven characters and no space. The passing twin has
         // eight characters with a space.
         mTCurrencyIncome& income = addForeignIncome(d);
         income.IncomeCode = 1003;
         income.CompanyNumber = "AB12345";
     },
     "Доходы в валюте", "Номер КИК указан некорректно (состоит из двух букв и пяти цифр)", 7, 1},
    {"dividends of a controlled company beside its fixed profit",
     [](mTDeclaration& d) {
         // The second foreign income has code 1012 and the declaration gets SetKIKItemNumber(1).
         // Without that call the same income passes.
         addForeignIncome(d);
         addForeignIncome(d).IncomeCode = 1012;
         d.SetKIKItemNumber(1);
     },
     "Доходы в валюте", currency_rule_messages::DividendsWithFixedProfit, 7, 2},
    {"profit of a controlled company beside its fixed profit",
     [](mTDeclaration& d) {
         // Code 1000 with a well-formed number and ProfitMethod 1 passes alone, as a pass case
         // shows; it fails only beside SetKIKItemNumber(1).
         mTCurrencyIncome& income = addForeignIncome(d);
         income.IncomeCode = 1000;
         income.CompanyNumber = "АБ 12345";
         income.ProfitMethod = 1;
         d.SetKIKItemNumber(1);
     },
     "Доходы в валюте", currency_rule_messages::ProfitWithFixedProfit, 7, 1},
    {"profit of a controlled company without its number",
     [](mTDeclaration& d) { addForeignIncome(d).IncomeCode = 1000; }, "Доходы в валюте",
     currency_rule_messages::CompanyNumberMissing, 7, 1},
    {"profit of a controlled company with a bad number",
     [](mTDeclaration& d) {
         // The same malformed number as in the dividends case, here on code 1000, which reports a
         // message of its own.
         mTCurrencyIncome& income = addForeignIncome(d);
         income.IncomeCode = 1000;
         income.CompanyNumber = "AB12345";
     },
     "Доходы в валюте", currency_rule_messages::CompanyNumberMalformed, 7, 1},
    {"profit of a controlled company without the way of its profit",
     [](mTDeclaration& d) {
         // The number is well formed but ProfitMethod stays as addForeignIncome made it, so the
         // way of the profit is what the rule reports.
         mTCurrencyIncome& income = addForeignIncome(d);
         income.IncomeCode = 1000;
         income.CompanyNumber = "АБ 12345";
     },
     "Доходы в валюте", currency_rule_messages::ProfitOrderMissing, 7, 1},
    {"foreign deduction without its sum",
     [](mTDeclaration& d) {
         // Deduction code 403 with no DeductionSum. The pass twin gives it 1 rouble, and income
         // 1530 with deduction 201 needs no sum at all.
         mTCurrencyIncome& income = addForeignIncome(d);
         income.IncomeCode = 2010;
         income.DeductionCode = 403;
     },
     "Доходы в валюте", currency_rule_messages::DeductionSumMissing, 7, 1},
    {"documented expenses beside the 20 % norm",
     [](mTDeclaration& d) {
         // Kind "1" keeps ExpensesConfirmed as made, while "2" and "5" use the norm. The pass
         // cases allow "2" beside "3", and "1" beside "5" both under the norm, so the third
         // record, "5", is the one reported.
         addBusiness(d, "1");
         addBusiness(d, "2").ExpensesConfirmed = 0;
         addBusiness(d, "5").ExpensesConfirmed = 0;
     },
     "Доходы от предпринимательской деятельности",
     "Нельзя одновременно пользоваться и подтвержденными расходами и нормативом 20%.", 8, 3},
    {"expense parts above the total",
     [](mTDeclaration& d) {
         // The second activity's total expenses, 499 999,50, fall below the 500 000 its parts add
         // up to. The message quotes both figures and opens record 2.
         addBusiness(d);
         addBusiness(d).ExpenseSum = kopecks(49'999'950);
     },
     "Доходы от предпринимательской деятельности",
     "Общие расходы (499999,5) меньше суммы расходов материальных, на оплату труда, прочих и амортизационных "
     "отчислений (500000)",
     8, 2},
    {"OKTMO of the second quarter",
     [](mTDeclaration& d) {
         // OKTMO is marked as changed, with quarter codes of 8, 7 and 11 characters; the
         // seven-character second quarter breaks the rule.
         addBusiness(d);
         d.OKTMOChanged = 1;
         d.OKTMO1 = "45382000";
         d.OKTMO2 = "4538200";
         d.OKTMO3 = "45382000000";
     },
     "Доходы от предпринимательской деятельности", QuarterOktmo, 8, 32752},
    {"OKTMO of a quarter without business records",
     [](mTDeclaration& d) {
         // Business is ticked by OR-ing its bit into the kinds, with OKTMOChanged set and no
         // activity, so no quarter code is filled.
         d.SetIncomeKinds(d.IncomeKinds() | IncomeKindBusiness);
         d.OKTMOChanged = 1;
     },
     "Доходы от предпринимательской деятельности", QuarterOktmo, 8, 32751},
    {"refund of no sum",
     [](mTDeclaration& d) {
         // A refund of zero with an offset beside it. The refund is the first application, so
         // element 1 is opened.
         addRefundApplication(d).RefundSum = Currency();
         addOffsetApplication(d);
     },
     "Возврат излишне уплаченного налога",
     "Нужно указать сумму возврата или поставить признак возврата всей суммы излишне уплаченного налога", 12, 1},
    {"refund without a bank", [](mTDeclaration& d) { addRefundApplication(d).BankName.clear(); },
     "Возврат излишне уплаченного налога", "Не указано наименование банка", 12, 1},
    {"refund with a short BIC", [](mTDeclaration& d) { addRefundApplication(d).BankBik = "04452522"; },
     "Возврат излишне уплаченного налога", "БИК не указан или имеет недопустимую длину", 12, 1},
    {"refund without the kind of account", [](mTDeclaration& d) { addRefundApplication(d).AccountKind = 0; },
     "Возврат излишне уплаченного налога", "Не указан вид счета", 12, 1},
    {"refund with a short account",
     [](mTDeclaration& d) { addRefundApplication(d).AccountNumber = "4081781009991000431"; },
     "Возврат излишне уплаченного налога", "Номер счета не указан или имеет недопустимую длину", 12, 1},
    {"offset without a tax office",
     [](mTDeclaration& d) {
         // The refund comes first and is whole; the offset second has a three-digit tax office
         // code, so element 2 is reported.
         addRefundApplication(d);
         addOffsetApplication(d).TaxOfficeCode = "770";
     },
     "Зачет излишне уплаченного налога", "Не указан код налогового органа", 12, 2},
    {"offset with a short KBK", [](mTDeclaration& d) { addOffsetApplication(d).Kbk = "1821010201001100011"; },
     "Зачет излишне уплаченного налога",
     "КБК налога (недоимки, пени штрафа) не указан или имеет недостаточное количество числовых символов", 12, 1},
    {"offset with a bad OKTMO", [](mTDeclaration& d) { addOffsetApplication(d).Oktmo = "453820001"; },
     "Зачет излишне уплаченного налога", "ОКТМО должен содержать 8 или 11 числовых символов", 12, 1},
    {"offset of no sum", [](mTDeclaration& d) { addOffsetApplication(d).OffsetSum = Currency(); },
     "Зачет излишне уплаченного налога",
     "Не указана сумма, перечисляемая на уплату налога (недоимки, пени штрафа)", 12, 1},
    {"offset without its purpose", [](mTDeclaration& d) { addOffsetApplication(d).OffsetPurpose = 0; },
     "Зачет излишне уплаченного налога",
     "Не указано, в счет чего перечисляется сумма: налога или недоимки (пени штрафа)", 12, 1},
    {"offset with a period half typed", [](mTDeclaration& d) { addOffsetApplication(d).Note = "ГД.  .2021"; },
     "Зачет излишне уплаченного налога",
     "Налоговый (расчетный) период (код) не заполнен или заполнен не полностью", 12, 1},
    {"social deduction claimed and empty", [](mTDeclaration& d) { d.SocialDeduct.Granted = 1; }, "Социальные вычеты",
     "Не введены данные по социальным налоговым вычетам", 10, 1},
    {"standard deductions at two employers in one month",
     [](mTDeclaration& d) {
         // Standard deductions are claimed and three 13 % records are added; the second and third
         // both claim month 3.
         d.StandardDeduct.Granted = 1;
         d.GetThirteenPercent(d.AddThirteenPercent())->SetMonthDeduction(2, roubles(1'400));
         d.GetThirteenPercent(d.AddThirteenPercent())->SetMonthDeduction(3, roubles(1'400));
         d.GetThirteenPercent(d.AddThirteenPercent())->SetMonthDeduction(3, roubles(1'400));
     },
     "Стандартные вычеты", "Вы не могли получать стандартные вычеты работая в нескольких местах ОДНОВРЕМЕННО.", 9, 2},
    {"investment accounts above 400 000",
     [](mTDeclaration& d) {
         // 300 000 plus 100 000,01 is 400 000,01, a kopeck over the limit; the pass twin holds
         // exactly 400 000.
         addInvestmentAccount(d, roubles(300'000));
         addInvestmentAccount(d, kopecks(10'000'001));
     },
     "Инвестиционный налоговый вычет",
     "Общая сумма денежных средств на ИИС, заявляемая к вычету не может превосходить 400.000 рублей", 14, 1},
    {"OKTMO of residence of a bad length", [](mTDeclaration& d) { d.Person.Address.OKTMO = " 453820001 "; },
     "Задание условий", "Код ОКТМО (по месту жительства) должен содержать 8 или 11 символов", 1, 10},
    {"OKTMO of residence with a letter", [](mTDeclaration& d) { d.Person.Address.OKTMO = "4538200A"; },
     "Задание условий", "Код ОКТМО (по месту жительства) должен содержать 8 или 11 символов", 1, 10},
    {"no OKTMO of residence with neither tax to pay nor a refund",
     [](mTDeclaration& d) { d.Person.Address.OKTMO.clear(); }, "Задание условий",
     "Не введен код ОКТМО (8 или 11 симв.) по месту жительства", 1, 10},
    {"no OKTMO of residence with tax to pay",
     [](mTDeclaration& d) {
         // With 12 000 withheld by the first payer the declaration has tax to pay, so the
         // residence OKTMO is required. The pass twin instead raises the second payer to 14 000,
         // which leaves a refund only.
         d.Person.Address.OKTMO.clear();
         source(d, 1).WithheldTax13 = roubles(12'000);
     },
     "Задание условий", "Не введен код ОКТМО (8 или 11 симв.) по месту жительства", 1, 10},
    {"no OKTMO of residence with business income",
     [](mTDeclaration& d) {
         // Business income also demands the residence OKTMO.
         d.Person.Address.OKTMO.clear();
         addBusiness(d);
     },
     "Задание условий", "Не введен код ОКТМО (8 или 11 симв.) по месту жительства", 1, 10},
};

// Baseline for every table: if the untouched declaration failed, each case below would fail for a
// reason other than its own.
TEST(DeclarationCheck, ACheckedDeclarationPassesWithoutADialog)
{
    // Each test builds its own declaration, so no case sees another's changes.
    const auto declaration = checkedDeclaration();
    // Created before the check so the dialogs the check shows are answered and recorded in
    // `shown`.
    ScriptedCheckAnswers script;
    // nullptr is passed as the parent, and the result says where the check stopped; Element 0
    // means it ran through.
    const TCheckAllResult result = checkWholeDeclaration(nullptr, *declaration);
    EXPECT_EQ(result.Element, 0);
    // gtest evaluates the streamed text only when the expectation fails, so front() is reached
    // only when `shown` holds something.
    EXPECT_TRUE(script.shown.empty()) << script.shown.front().message.toStdString();
    // The checked declaration ticks IncomeKindSources alone. The cases that tick other kinds start
    // from that.
    EXPECT_EQ(declaration->IncomeKinds(), IncomeKindSources);
}

// Message of the rule on tax withheld on kind 10, shared by four total cases whose payers sit on
// the 13 %, 15 % and other-rate lists.
const char* const WithheldOnKind10 =
    "Налог, удержанный источниками выплаты в РФ с доходов, которые в разделе 2 декларации относятся к виду 10, так "
    "велик, что доход, с которого он удержан, выходит за пределы допустимого диапазона. Проверьте суммы удержанного "
    "налога на странице «Доходы, полученные в РФ».";

// "Исправить" ends the check with the rule's element; anything else ends it cancelled. Either way
// the first failure is the only one shown.
// Totals the computation forms of amounts each within the range: the check names the total and its
// page, and opens the first record that adds to it.
const RuleCase totalCases[] = {
    {"a thousand payers of the largest amount at 13 %",
     [](mTDeclaration& d) { payersOfTheLargestAmount(d, 1'000, &mbTSourse::AddIncome13); }, "Доходы в РФ",
     "По всем источникам выплаты доходы по ставке 13% в сумме выходят за пределы допустимого диапазона. Проверьте "
     "суммы по источникам выплаты.",
     4, 1},
    {"a thousand payers of the largest amount at other rates",
     [](mTDeclaration& d) { payersOfTheLargestAmount(d, 1'000, &mbTSourse::AddIncome99); }, "Доходы в РФ",
     "По всем источникам выплаты доходы по иным ставкам в сумме выходят за пределы допустимого диапазона. Проверьте "
     "суммы по источникам выплаты.",
     6, 1},
    // The two employers before them have no line at other rates: the first payer that has one is opened.
    {"a thousand payers at other rates after two employers without such lines",
     [](mTDeclaration& d) {
         // The checked declaration's two employers are kept, so these 1 000 payers are sources 3
         // to 1 002. Their other-rate lines total 999 999 999 999 990.
         for (int i = 0; i < 1'000; ++i) {
             mbTSourse& payer = addEmployer(d, "ООО \"Ромашка\"");
             payer.DeleteIncome13(0);
             payer.WithheldTax13 = Currency();
             payer.AddIncome99(incomeLine(2000, LargestField));
         }
     },
     "Доходы в РФ",
     "По всем источникам выплаты доходы по иным ставкам в сумме выходят за пределы допустимого диапазона. Проверьте "
     "суммы по источникам выплаты.",
     6, 3},
    // Each rate within the range, all of them together not.
    {"payers at 13 % and at other rates",
     [](mTDeclaration& d) {
         // 500 payers at 13 % make 499 999 999 999 995, and the same 500 each get an other-rate
         // line of as much. Each rate is within the range, and together they make 999 999 999 999
         // 990.
         payersOfTheLargestAmount(d, 500, &mbTSourse::AddIncome13);
         for (int i = 0; i < 500; ++i)
             source(d, 1 + i).AddIncome99(incomeLine(2000, LargestField));
     },
     "Доходы в РФ",
     "По всем источникам выплаты доходы по всем ставкам вместе выходят за пределы допустимого диапазона. Проверьте "
     "суммы по источникам выплаты.",
     4, 1},
    {"tax withheld at other rates by a thousand payers",
     [](mTDeclaration& d) {
         // Each of 1 000 payers withholds 999 999 999 999 on an other-rate line of 1 000 roubles.
         // That is 999 999 999 999 000 of tax together, beyond the range, with each payer's 13 %
         // tax zeroed.
         removeSources(d);
         for (int i = 0; i < 1'000; ++i) {
             mbTSourse& payer = addEmployer(d, "ООО \"Ромашка\"");
             payer.WithheldTax13 = Currency();
             auto line = incomeLine(2000, roubles(1'000));
             line->WithheldTax = roubles(999'999'999'999);
             payer.AddIncome99(std::move(line));
         }
     },
     "Доходы в РФ",
     "По всем источникам выплаты суммы удержанного налога вместе выходят за пределы допустимого диапазона. Проверьте "
     "суммы по источникам выплаты.",
     6, 1},
    // The 13 % frame of such a payer is empty.
    {"tax withheld on a non-resident's lines at other rates by a thousand payers",
     [](mTDeclaration& d) {
         // Here the tax sits in each payer's WithheldTax99, not on the line. 1 000 × 999 999 999
         // 999 again passes the range.
         d.DeclarationType = DeclarationNonResident;
         removeSources(d);
         for (int i = 0; i < 1'000; ++i) {
             mbTSourse& payer = addEmployer(d, "ООО \"Ромашка\"");
             payer.DeleteIncome13(0);
             payer.WithheldTax13 = Currency();
             payer.AddIncome99(incomeLine(2000, roubles(1'000'000)));
             payer.WithheldTax99 = roubles(999'999'999'999);
         }
     },
     "Доходы в РФ",
     "По всем источникам выплаты суммы удержанного налога вместе выходят за пределы допустимого диапазона. Проверьте "
     "суммы по источникам выплаты.",
     6, 1},
    {"deductions granted by a thousand payers",
     [](mTDeclaration& d) {
         // Each payer's 13 % line is lowered to 1 000 and given a deduction of LargestField. A
         // thousand of them total 999 999 999 999 990 of deductions, while the income stays small.
         payersOfTheLargestAmount(d, 1'000, &mbTSourse::AddIncome13);
         for (int i = 0; i < 1'000; ++i) {
             source(d, 1 + i).GetIncome13(0).Amount = roubles(1'000);
             auto deduct = std::make_unique<mbTSSCDeduct>();
             deduct->Code = 321; // a child's education: no limit for the year
             deduct->Sum = LargestField;
             source(d, 1 + i).AddSSCDeduct(std::move(deduct));
         }
     },
     "Доходы в РФ",
     "По всем источникам выплаты стандартные, социальные и имущественные вычеты в сумме выходят за пределы "
     "допустимого диапазона. Проверьте суммы по источникам выплаты.",
     4, 1},
    {"two foreign incomes near the limit",
     [](mTDeclaration& d) {
         // Two incomes of 899 999 999 100 000 each come to 1 799 999 998 200 000 in roubles,
         // beyond the range.
         addForeignNearTheLimit(d, 1010);
         addForeignNearTheLimit(d, 1010);
     },
     "Доходы в валюте",
     "По всем источникам выплаты за пределами РФ доходы в рублях в сумме выходят за пределы допустимого диапазона. "
     "Проверьте суммы по этим источникам.",
     7, 1},
    // Each page's total within the range, the total of one kind of section 2 not: the first payer's
    // dividends, the first record that adds to it, are opened.
    {"dividends from payers in Russia and from abroad",
     [](mTDeclaration& d) {
         // 50 payers of 999 999 999 999,99 recoded to 1010 make 49 999 999 999 999,5. With the
         // foreign 899 999 999 100 000, also coded 1010, that is 949 999 999 099 999,5, above 922
         // 337 203 685 477.
         payersOfTheLargestAmount(d, 50, &mbTSourse::AddIncome13);
         for (int i = 0; i < 50; ++i)
             source(d, 1 + i).GetIncome13(0).IncomeCode = 1010;
         addForeignIncome(d).IncomeCode = 2000;
         addForeignNearTheLimit(d, 1010);
     },
     "Доходы в РФ",
     "Доходы от источников в РФ и за пределами РФ, которые в разделе 2 декларации относятся к виду 01, вместе выходят "
     "за пределы допустимого диапазона. Проверьте суммы этих доходов на страницах «Доходы, полученные в РФ» и "
     "«Доходы за пределами РФ».",
     4, 1},
    // Wages from abroad only, the payers in Russia paying dividends: the foreign income within the
    // range, 899 999 999 100 000 + 21 999 999 978 000, with the investment deduction of earlier years
    // to be restored, 999 999 999 999,99, which the sheet of kind 10 adds to it, not. The second
    // foreign income, the first of wages, is opened.
    {"wages from abroad only, with the investment deduction to be restored",
     [](mTDeclaration& d) {
         source(d, 1).GetIncome13(0).IncomeCode = 1010;
         source(d, 2).GetIncome13(0).IncomeCode = 1010;
         addForeignIncome(d);
         addForeignNearTheLimit(d, 2000);
         // The third foreign income is cut to 220 000 000 units, which at 99 999,9999 come to 21
         // 999 999 978 000 roubles, the second figure of the sum above.
         setAmounts(addForeignNearTheLimit(d, 2000), roubles(220'000'000), Currency());
         // The restored deduction joins the sheet of kind 10: 899 999 999 100 000 + 21 999 999 978
         // 000 + 999 999 999 999,99 = 922 999 999 077 999,99, just above 922 337 203 685 477.
         d.InvDeduct.Granted = 1;
         d.InvDeduct.IISDeductionToReturn = LargestField;
     },
     "Доходы в валюте",
     "Доходы, которые в разделе 2 декларации относятся к виду 10, вместе с вычетами и налогом по ним выходят за "
     "пределы допустимого диапазона. Проверьте суммы этих доходов и вычетов.",
     7, 2},
    // 200 payers withheld 999 999 999 999 roubles each on wages less as much deduction: the tax is
    // within the range, the income it stands for (the tax divided by 13 %) is not.
    {"tax withheld on wages standing for more than the range",
     [](mTDeclaration& d) {
         // 200 payers withhold 999 999 999 999 each, 199 999 999 999 800 in all, which is within
         // the range. Divided by 0.13 that stands for about 1 538 461 538 460 000, which is beyond
         // it.
         payersOfTheLargestAmount(d, 200, &mbTSourse::AddIncome13);
         for (int i = 0; i < 200; ++i) {
             mTIncome& wages = source(d, 1 + i).GetIncome13(0);
             wages.Amount = roubles(999'999'999'999);
             wages.DeductionCode = 403;
             wages.Deduction = roubles(999'999'999'999);
             source(d, 1 + i).WithheldTax13 = roubles(999'999'999'999);
         }
     },
     "Доходы в РФ",
     WithheldOnKind10,
     4, 1},
    // The same on the payers' 15 % lines (their tax at 13 % on dividends, kind 01): the income the
    // tax at 15 % stands for is the tax divided by 15 %.
    {"tax withheld on wages at 15 % standing for more than the range",
     [](mTDeclaration& d) {
         // Sources are replaced by 200 payers whose 13 % lines are dividends. The 15 % wages carry
         // the tax: 199 999 999 999 800 divided by 0.15 is 1 333 333 333 332 000, beyond the
         // range.
         removeSources(d);
         for (int i = 0; i < 200; ++i) {
             mbTSourse& payer = addEmployer(d, "ООО \"Ромашка\"", 5'000'000);
             payer.GetIncome13(0).IncomeCode = 1010;
             auto wages = incomeLine(2000, roubles(999'999'999'999));
             wages->DeductionCode = 403;
             wages->Deduction = roubles(999'999'999'999);
             payer.AddIncome15(std::move(wages));
             payer.WithheldTax15 = roubles(999'999'999'999);
         }
     },
     "Доходы в РФ", WithheldOnKind10, 5, 1},
    // The same on lines at other rates (code 1002 is of kind 10), each with its own tax; the first
    // payer withheld tax on dividends only, which adds nothing to it.
    {"tax withheld on lines at other rates standing for more than the range",
     [](mTDeclaration& d) {
         // The first payer keeps its tax but on a line recoded to 1010; the 200 payers after it
         // are sources 2 to 201, so source 2 is opened.
         removeSources(d);
         addEmployer(d, "ООО \"Ромашка\"").GetIncome13(0).IncomeCode = 1010;
         for (int i = 0; i < 200; ++i) {
             mbTSourse& payer = addEmployer(d, "АО \"Василек\"");
             payer.DeleteIncome13(0);
             payer.WithheldTax13 = Currency();
             // Each line is coded 1002 and carries its own 999 999 999 999 of tax; the payer's 13
             // % tax is cleared.
             auto line = incomeLine(1002, roubles(999'999'999'999));
             line->WithheldTax = roubles(999'999'999'999);
             payer.AddIncome99(std::move(line));
         }
     },
     "Доходы в РФ", WithheldOnKind10, 6, 2},
    // The first employer withheld nothing on its wages: the second, which withheld tax on wages
    // too, is the first record that adds to the tax, ahead of the payers whose tax makes the total.
    {"tax withheld on wages standing for more than the range, the first employer withholding nothing",
     [](mTDeclaration& d) {
         // The 200 payers are added after the checked employers as sources 3 to 202. The first
         // employer's tax is cleared, so the second employer is the first record that adds to the
         // tax.
         source(d, 1).WithheldTax13 = Currency();
         for (int i = 0; i < 200; ++i) {
             mbTSourse& payer = addEmployer(d, "ООО \"Ромашка\"");
             mTIncome& wages = payer.GetIncome13(0);
             wages.Amount = roubles(999'999'999'999);
             wages.DeductionCode = 403;
             wages.Deduction = roubles(999'999'999'999);
             payer.WithheldTax13 = roubles(999'999'999'999);
         }
     },
     "Доходы в РФ", WithheldOnKind10, 4, 2},
    // Figures no field takes, as a file may hold them: the trade levy and the patent payments
    // credited against the business's tax leave less than an amount holds.
    {"the trade levy and patent payments of a business",
     [](mTDeclaration& d) {
         // 500 000 000 000 000 each of trade levy and patent payments: 1 000 000 000 000 000
         // credited against the business's tax.
         addBusiness(d);
         d.TradeLevy = HalfBeyondTheRange;
         d.PatentPayments = HalfBeyondTheRange;
     },
     "Доходы от предпринимательской деятельности",
     "Доходы, которые в разделе 2 декларации относятся к виду 07, вместе с вычетами и налогом по ним выходят за пределы "
     "допустимого диапазона. Проверьте суммы этих доходов и вычетов.",
     8, 1},
    {"a thousand business activities",
     [](mTDeclaration& d) {
         // 1 000 activities of LargestField each total 999 999 999 999 990.
         for (int i = 0; i < 1'000; ++i)
             addBusiness(d).IncomeSum = LargestField;
     },
     "Доходы от предпринимательской деятельности",
     "По всем видам деятельности доходы в сумме выходят за пределы допустимого диапазона. Проверьте суммы по видам "
     "деятельности.",
     8, 1},
    // The first activity adds nothing to the quarters: the second, which does, is opened.
    {"the quarters of three business activities",
     [](mTDeclaration& d) {
         // The first activity keeps its quarters as made. The next three have 400 000 000 000 000
         // each in the first quarter, 1 200 000 000 000 000 together, although each is within the
         // range.
         addBusiness(d);
         for (int i = 0; i < 3; ++i)
             addBusiness(d).QuarterIncome = {roubles(400'000'000'000'000), {}, {}, {}};
     },
     "Доходы от предпринимательской деятельности",
     "По всем видам деятельности доходы за кварталы в сумме выходят за пределы допустимого диапазона. Проверьте "
     "суммы по видам деятельности.",
     8, 2},
    // The income that the social deductions are weighed against: from Russia, from abroad and
    // from business, each page's within the range.
    {"income of three pages behind the social deductions",
     [](mTDeclaration& d) {
         // 400 payers give 399 999 999 999 996 from Russia and the foreign income gives 899 999
         // 999 100 000. Each page is within the range; together they make 1 299 999 999 099 996.
         // The medical sum gives the social deductions something to weigh.
         payersOfTheLargestAmount(d, 400, &mbTSourse::AddIncome13);
         addForeignNearTheLimit(d, 1010);
         d.SocialDeduct.Granted = 1;
         d.SocialDeduct.MedicalSum = roubles(100'000);
     },
     "Социальные вычеты",
     "Для расчета социальных вычетов доходы от источников в РФ, за пределами РФ и от предпринимательской "
     "деятельности складываются, и их сумма выходит за пределы допустимого диапазона. Проверьте суммы доходов на "
     "страницах «Доходы, полученные в РФ», «Доходы за пределами РФ» и «Предприниматели».",
     10, 1},
    {"a thousand refund applications",
     [](mTDeclaration& d) {
         // 1 000 refunds of LargestField total 999 999 999 999 990.
         for (int i = 0; i < 1'000; ++i)
             addRefundApplication(d).RefundSum = LargestField;
     },
     "Зачет/возврат налога",
     "Суммы всех заявлений о зачете и возврате налога вместе выходят за пределы допустимого диапазона. Проверьте "
     "суммы заявлений.",
     12, 1},
    // One payer's figures, weighed by the payer's own rules whatever the computation does.
    {"the deductions of a payer's 15 % lines",
     [](mTDeclaration& d) {
         // Each of the thousand 15 % lines on the second payer is 1 000 roubles with a deduction
         // of LargestField, so the deductions pass the range while the income does not.
         for (int i = 0; i < 1'000; ++i) {
             auto line = incomeLine(2000, roubles(1'000));
             line->DeductionCode = 403;
             line->Deduction = LargestField;
             source(d, 2).AddIncome15(std::move(line));
         }
     },
     "Доходы в РФ",
     "По источнику выплаты «АО \"Василек\"» вычеты по доходам в сумме выходят за пределы допустимого диапазона. "
     "Проверьте суммы по этому источнику.",
     5, 2},
    {"a payer's granted deductions",
     [](mTDeclaration& d) {
         // Ten thousand granted deductions of LargestField on the second payer, about ten times
         // the range.
         for (int i = 0; i < 10'000; ++i) {
             auto deduct = std::make_unique<mbTSSCDeduct>();
             deduct->Code = 321; // a child's education: no limit for the year
             deduct->Sum = LargestField;
             source(d, 2).AddSSCDeduct(std::move(deduct));
         }
     },
     "Доходы в РФ",
     "По источнику выплаты «АО \"Василек\"» стандартные, социальные и имущественные вычеты в сумме выходят за пределы "
     "допустимого диапазона. Проверьте суммы по этому источнику.",
     4, 2},
};

// Every total case expects one dialog with the range suffix and the page and record to open.
TEST(DeclarationCheck, EachTotalBeyondTheRangeIsNamedWithItsPage)
{
    // Each case gets a fresh checked declaration so the thousands of added records never carry
    // over.
    for (const RuleCase& test : totalCases) {
        SCOPED_TRACE(test.name);
        const auto declaration = checkedDeclaration();
        test.spoil(*declaration);
        ScriptedCheckAnswers script;
        // A single answer is enough: the first failure ends the check, and the size assertion
        // catches any second dialog.
        script.answers = {int(CheckFix)};
        TCheckAllResult result;
        // The check must report a total beyond the range through its dialog; an exception escaping
        // from the summing fails here.
        ASSERT_NO_THROW(result = checkWholeDeclaration(nullptr, *declaration));
        ASSERT_EQ(script.shown.size(), 1u);
        EXPECT_EQ(script.shown[0].caption, QStringLiteral("Проверка: ") + QString::fromUtf8(test.title));
        // Each total message is its own text followed by the shared OutOfRange suffix.
        EXPECT_EQ(script.shown[0].message, QString::fromUtf8(test.message) + QString::fromUtf8(OutOfRange));
        EXPECT_EQ(result.Section, test.section);
        EXPECT_EQ(result.Element, test.element);
    }
}

// Every rule is run with each of the three answers; only the first button's answer returns the
// rule's element.
TEST(DeclarationCheck, EachRuleReportsItsSectionAndElement)
{
    for (const RuleCase& test : ruleCases) {
        SCOPED_TRACE(test.name);
        // The answers are run in turn on a fresh declaration, so one answer's outcome cannot
        // affect the next.
        for (const int answer : {int(CheckFix), int(CheckSkip), int(CheckClosed)}) {
            SCOPED_TRACE(answer);
            const auto declaration = checkedDeclaration();
            test.spoil(*declaration);
            ScriptedCheckAnswers script;
            script.answers = {answer};

            const TCheckAllResult result = checkWholeDeclaration(nullptr, *declaration);

            ASSERT_EQ(script.shown.size(), 1u);
            EXPECT_EQ(script.shown[0].caption, QStringLiteral("Проверка: ") + QString::fromUtf8(test.title));
            EXPECT_EQ(script.shown[0].message, QString::fromUtf8(test.message));
            EXPECT_EQ(result.Section, test.section);
            // Skip and Closed both end the check as cancelled; only CheckFix yields the rule's own
            // element.
            EXPECT_EQ(result.Element, answer == CheckFix ? test.element : CheckCancelled);
        }
    }
}

// A change that must leave the declaration passing, at a rule's edge or where the rule does not
// apply.
struct PassCase {
    const char* name;
    // Takes the checked declaration by reference and changes it in place.
    std::function<void(mTDeclaration&)> change;
};

// Values at the edge of a rule, and rules that do not apply to the declaration.
const PassCase passCases[] = {
    {"a non-resident's source breaks resident rules only",
     [](mTDeclaration& d) {
         // A non-resident with a 15 % line beside a small 13 % tax and a social deduction claimed
         // with no sum. Each of these fails as a resident's.
         d.DeclarationType = DeclarationNonResident;
         source(d, 1).AddIncome15(incomeLine(2000, roubles(100'000), 12));
         d.SocialDeduct.Granted = 1;
     }},
    {"a foreign income whose deduction needs no sum",
     [](mTDeclaration& d) {
         // Income 1530 with deduction code 201 and no sum: this pairing needs none.
         mTCurrencyIncome& income = addForeignIncome(d);
         income.IncomeCode = 1530;
         income.DeductionCode = 201;
     }},
    {"dividends of a controlled company without a number",
     [](mTDeclaration& d) { addForeignIncome(d).IncomeCode = 1003; }},
    {"investment accounts of exactly 400 000",
     [](mTDeclaration& d) {
         // Exactly 400 000, the limit itself, passes; a kopeck more fails.
         addInvestmentAccount(d, roubles(400'000));
     }},
    {"withheld exactly 13 % of the simplified deductions, rounded up",
     [](mTDeclaration& d) {
         // The pass twin of the 6-rouble case: 7 covers 13 % of 50 rounded up to whole roubles.
         onlyEmployer(d, 100, roubles(7));
         addSimplifiedIisPayment(d, roubles(50));
     }},
    {"an expense deduction above its income without simplified deductions",
     [](mTDeclaration& d) { source(d, 1).GetIncome13(0).Deduction = roubles(150'000); }},
    {"no OKTMO of residence with a refund only",
     [](mTDeclaration& d) {
         // The second payer's 14 000 leaves a 1 000 refund and nothing to pay, so the residence
         // OKTMO is not demanded.
         d.Person.Address.OKTMO.clear();
         source(d, 2).WithheldTax13 = roubles(14'000);
     }},
    {"quarters' OKTMO unchanged", [](mTDeclaration& d) {
         // A one-character second-quarter code passes because OKTMOChanged stays unset, so quarter
         // codes are not weighed.
         addBusiness(d);
         d.OKTMO2 = "1";
     }},
    {"documented and normed expenses of kinds other than 1 and 5",
     [](mTDeclaration& d) {
         // Kinds "2" and "3", one documented and one under the norm, do not fall under the rule
         // that mixes "1" and "5".
         addBusiness(d, "2");
         addBusiness(d, "3").ExpensesConfirmed = 0;
     }},
    {"standard deductions at two employers in different months",
     [](mTDeclaration& d) {
         // Two records claim months 2 and 3, never the same month, so the one-month rule stays
         // silent.
         d.StandardDeduct.Granted = 1;
         d.GetThirteenPercent(d.AddThirteenPercent())->SetMonthDeduction(2, roubles(1'400));
         d.GetThirteenPercent(d.AddThirteenPercent())->SetMonthDeduction(3, roubles(1'400));
     }},
    {"a refund of the whole sum without an amount",
     [](mTDeclaration& d) {
         // A zero refund passes when AllIn is 1.
         mTTrata& application = addRefundApplication(d);
         application.RefundSum = Currency();
         application.AllIn = 1;
     }},
    {"a closing business without income has its business sheet",
     [](mTDeclaration& d) {
         // A closing business may tick business with no activity and still pass.
         d.DeclarationType = DeclarationClosingBusiness;
         d.SetIncomeKinds(IncomeKindBusiness);
     }},
    // The nearest case on the silent side of each rule that has a threshold or a condition.
    {"no INN beside an identity document and no business",
     [](mTDeclaration& d) { d.Person.Name.INN.clear(); }},
    {"withheld exactly the 13 % income", [](mTDeclaration& d) { source(d, 2).WithheldTax13 = roubles(100'000); }},
    {"a source with income at other rates only",
     [](mTDeclaration& d) {
         // A new source with only other-rate lines and no withheld tax passes without 13 % lines;
         // its OKTMO is given.
         mbTSourse& other = *d.GetSource(d.AddSource());
         other.Name = "ИП Сидоров";
         other.Oktmo = "45382000";
         other.AddIncome99(incomeLine(2000, roubles(1'000)));
     }},
    {"base of kinds 08, 10, 17 of exactly 5 million",
     [](mTDeclaration& d) { onlyEmployer(d, 5'000'000, roubles(650'000)); }},
    {"base of kinds 08, 10, 17 of 5 million after the employer's deductions",
     [](mTDeclaration& d) {
         // 5 000 100 less 100 of deduction leaves a base of exactly 5 000 000, and 650 000 is 13 %
         // of it.
         onlyEmployer(d, 5'000'100, roubles(650'000));
         auto deduct = std::make_unique<mbTSSCDeduct>();
         deduct->Code = 321; // a child's education: no limit for the year
         deduct->Sum = roubles(100);
         source(d, 1).AddSSCDeduct(std::move(deduct));
     }},
    {"base of kinds 08, 10, 17 above 5 million with no tax withheld",
     [](mTDeclaration& d) { onlyEmployer(d, 5'000'001, Currency()); }},
    {"employer's deductions exactly the 13 % income",
     [](mTDeclaration& d) {
         // 100 000 of deduction equals the first payer's 100 000 of 13 % income, the edge of the
         // rule.
         auto deduct = std::make_unique<mbTSSCDeduct>();
         deduct->Code = 321; // a child's education: no limit for the year
         deduct->Sum = roubles(100'000);
         source(d, 1).AddSSCDeduct(std::move(deduct));
     }},
    {"15 % lines beside exactly 650 000 withheld at 13 %",
     [](mTDeclaration& d) {
         // 650 000 withheld at 13 % allows 15 % lines, and 15 000 is 15 % of the 100 000 line.
         onlyEmployer(d, 5'000'000, roubles(650'000));
         source(d, 1).AddIncome15(incomeLine(2000, roubles(100'000), 12));
         source(d, 1).WithheldTax15 = roubles(15'000);
     }},
    {"withheld exactly the 15 % income",
     [](mTDeclaration& d) {
         // Withheld equals the 15 % income, the edge of the rule on withholding more than the
         // income.
         onlyEmployer(d, 5'000'000, roubles(650'000));
         source(d, 1).AddIncome15(incomeLine(2000, roubles(100'000), 12));
         source(d, 1).WithheldTax15 = roubles(100'000);
     }},
    {"no OKTMO of a source that withheld no tax",
     [](mTDeclaration& d) {
         // Without tax at other rates the source's OKTMO may be left empty.
         source(d, 2).Oktmo.clear();
         source(d, 2).WithheldTax13 = Currency();
         source(d, 2).AddIncome99(incomeLine(2000, roubles(1'000)));
     }},
    {"simplified property deduction of exactly the income",
     [](mTDeclaration& d) { d.ConstructionDeduct.SimplifiedDeduction = roubles(200'000); }},
    {"simplified investment deduction of exactly the income",
     [](mTDeclaration& d) { addSimplifiedIisPayment(d, roubles(200'000)); }},
    {"dividends of a controlled company with a number of eight characters",
     [](mTDeclaration& d) {
         // Eight characters with a space form a valid number for code 1003.
         mTCurrencyIncome& income = addForeignIncome(d);
         income.IncomeCode = 1003;
         income.CompanyNumber = "АБ 12345";
     }},
    {"dividends of a controlled company without its fixed profit",
     [](mTDeclaration& d) { addForeignIncome(d).IncomeCode = 1012; }},
    {"profit of a controlled company in full without its fixed profit",
     [](mTDeclaration& d) {
         // Profit in full is accepted as long as SetKIKItemNumber is not set.
         mTCurrencyIncome& income = addForeignIncome(d);
         income.IncomeCode = 1000;
         income.CompanyNumber = "АБ 12345";
         income.ProfitMethod = 1;
     }},
    {"foreign deduction with its sum",
     [](mTDeclaration& d) {
         // One rouble of DeductionSum is enough for code 403.
         mTCurrencyIncome& income = addForeignIncome(d);
         income.IncomeCode = 2010;
         income.DeductionCode = 403;
         income.DeductionSum = roubles(1);
     }},
    {"the 20 % norm for kinds 1 and 5 alike",
     [](mTDeclaration& d) {
         // Both kinds under the norm, with no documented expenses beside them.
         addBusiness(d, "1").ExpensesConfirmed = 0;
         addBusiness(d, "5").ExpensesConfirmed = 0;
     }},
    {"expense parts above the total under the 20 % norm",
     [](mTDeclaration& d) {
         // Under the norm, with ExpenseSum zero, the expense parts are not weighed against the
         // total.
         mTBusinessNew& activity = addBusiness(d);
         activity.ExpensesConfirmed = 0;
         activity.ExpenseSum = Currency();
     }},
    {"quarters' OKTMO changed, of 8 and 11 characters",
     [](mTDeclaration& d) {
         // Codes of 8, 11 and 8 characters, all accepted when OKTMOChanged is set.
         addBusiness(d);
         d.OKTMOChanged = 1;
         d.OKTMO1 = "45382000";
         d.OKTMO2 = "45382000001";
         d.OKTMO3 = "45383000";
     }},
    {"social deduction claimed with one sum",
     [](mTDeclaration& d) {
         // A claimed social deduction with one sum is not empty.
         d.SocialDeduct.Granted = 1;
         d.SocialDeduct.CharitySum = roubles(1'000);
     }},
    {"standard deductions at two employers in one month beside business income",
     [](mTDeclaration& d) {
         // With business income beside it, two records claiming month 3 do not fail the one-month
         // rule.
         d.StandardDeduct.Granted = 1;
         d.GetThirteenPercent(d.AddThirteenPercent())->SetMonthDeduction(3, roubles(1'400));
         d.GetThirteenPercent(d.AddThirteenPercent())->SetMonthDeduction(3, roubles(1'400));
         addBusiness(d);
     }},
    {"standard deductions at two employers in one month, not claimed",
     [](mTDeclaration& d) {
         // The same clash in month 3 passes when StandardDeduct.Granted is left unset.
         d.GetThirteenPercent(d.AddThirteenPercent())->SetMonthDeduction(3, roubles(1'400));
         d.GetThirteenPercent(d.AddThirteenPercent())->SetMonthDeduction(3, roubles(1'400));
     }},
    {"investment accounts above 400 000, not claimed",
     [](mTDeclaration& d) { d.InvDeduct.GetInfoIIS(d.InvDeduct.AddInfoIIS())->PaidIn = roubles(500'000); }},
    {"OKTMO of residence of 11 characters", [](mTDeclaration& d) { d.Person.Address.OKTMO = "45382000001"; }},
    {"a non-resident's box of foreign income ticked without incomes",
     [](mTDeclaration& d) {
         // A non-resident may tick foreign income with no incomes entered.
         d.DeclarationType = DeclarationNonResident;
         d.SetIncomeKinds(d.IncomeKinds() | IncomeKindForeign);
     }},
    {"OKTMO of residence of 8 characters between spaces",
     [](mTDeclaration& d) { d.Person.Address.OKTMO = " 45382000 "; }},
    // The date of a payment and its rate belong to a tax paid abroad; where none was paid the
    // exchange file carries neither.
    {"a foreign income with no tax paid abroad and no date of payment",
     [](mTDeclaration& d) {
         // No tax paid abroad, with no payment date, units or rate: the exchange file carries none
         // of them and the check demands none.
         mTCurrencyIncome& income = addForeignIncome(d);
         income.TaxPaymentDate = 0;
         income.TaxDateUnits = 0;
         income.TaxDateRate = Currency();
         // SetTaxAmount is called here, while other cases write amount fields directly or go
         // through setAmounts.
         income.SetTaxAmount(Currency());
     }},
};

// Every pass case must end with Element 0 and show no dialog except a refund offer.
TEST(DeclarationCheck, DeclarationsAtTheEdgeOfARulePass)
{
    for (const PassCase& test : passCases) {
        SCOPED_TRACE(test.name);
        const auto declaration = checkedDeclaration();
        test.change(*declaration);
        ScriptedCheckAnswers script;
        // No answers are given; a passing declaration should need none.
        EXPECT_EQ(checkWholeDeclaration(nullptr, *declaration).Element, 0);
        // A deduction may leave a refund to offer; that is no failure.
        for (const auto& shown : script.shown) {
            // A changed deduction can leave a refund, and the refund offer is the one dialog
            // tolerated here.
            if (shown.caption != QStringLiteral("Проверка: Оформление возврата"))
                ADD_FAILURE() << shown.caption.toStdString() << ": " << shown.message.toStdString();
        }
    }
}

// Every block of the check has something to look at, and nothing to say.
TEST(DeclarationCheck, ARichValidDeclarationPassesWithoutADialog)
{
    // One declaration that fills every block of the check and passes each of them.
    const auto declaration = checkedDeclaration();
    mTDeclaration& d = *declaration;
    // A third employer paying 5 000 000 with 650 000 withheld, exactly 13 %, which allows its 15 %
    // lines.
    addEmployer(d, "ПАО \"Лютик\"", 5'000'000).WithheldTax13 = roubles(650'000);
    // 30 000 is 15 % of the 200 000 line.
    source(d, 3).AddIncome15(incomeLine(2000, roubles(200'000), 12));
    source(d, 3).WithheldTax15 = roubles(30'000);
    // A source with only an other-rate line and no withheld tax, which needs no OKTMO.
    mbTSourse& other = *d.GetSource(d.AddSource());
    other.Name = "ИП Сидоров";
    other.AddIncome99(incomeLine(2000, roubles(5'000)));
    // A plain foreign income and company dividends with an eight-character number.
    addForeignIncome(d);
    mTCurrencyIncome& dividends = addForeignIncome(d);
    dividends.IncomeCode = 1003;
    dividends.CompanyNumber = "АБ 12345";
    // Kinds "1" and "5" are added as addBusiness makes them.
    addBusiness(d, "1");
    addBusiness(d, "5");
    d.SocialDeduct.Granted = 1;
    d.SocialDeduct.CharitySum = roubles(10'000);
    d.SocialDeduct.MedicalSum = roubles(20'000);
    d.StandardDeduct.Granted = 1;
    // Standard deductions in months 2 and 3, never the same month.
    d.GetThirteenPercent(d.AddThirteenPercent())->SetMonthDeduction(2, roubles(1'400));
    d.GetThirteenPercent(d.AddThirteenPercent())->SetMonthDeduction(3, roubles(1'400));
    addInvestmentAccount(d, roubles(400'000));
    // Whatever is left to refund goes to the account.
    mTTrata& refund = addRefundApplication(d);
    // A zero refund with AllIn set, the combination the pass cases allow.
    refund.RefundSum = Currency();
    refund.AllIn = 1;
    // Confirms the helpers ticked every kind, so the check really visits each block.
    ASSERT_EQ(d.IncomeKinds(), IncomeKindSources | IncomeKindForeign | IncomeKindBusiness | IncomeKindTrata);

    // No answers are scripted: any dialog shown is reported as a failure below.
    ScriptedCheckAnswers script;
    const TCheckAllResult result = checkWholeDeclaration(nullptr, d);
    EXPECT_EQ(result.Element, 0);
    for (const auto& shown : script.shown)
        ADD_FAILURE() << shown.caption.toStdString() << ": " << shown.message.toStdString();
}

// Several rules are broken at once; whatever the answer, only the first is shown.
TEST(DeclarationCheck, TheFirstFailureEndsTheCheckWhateverTheAnswer)
{
    // The declarant's first name, the first source's OKTMO, an empty social deduction and a
    // one-character residence OKTMO are all broken; only the first name is reported.
    const auto declaration = checkedDeclaration();
    declaration->Person.Name.FirstName.clear();
    source(*declaration, 1).Oktmo.clear();
    declaration->SocialDeduct.Granted = 1;
    declaration->Person.Address.OKTMO = "1";
    // The same broken declaration serves both answers.
    for (const int answer : {int(CheckFix), int(CheckSkip)}) {
        ScriptedCheckAnswers script;
        // Three answers are supplied, more than needed, so a check that went on would show a
        // second dialog and fail the size assertion.
        script.answers = {answer, answer, answer};
        const TCheckAllResult result = checkWholeDeclaration(nullptr, *declaration);
        ASSERT_EQ(script.shown.size(), 1u);
        EXPECT_EQ(script.shown[0].message, QStringLiteral("Не введено имя"));
        // With either answer the check stops in the declarant section.
        EXPECT_EQ(result.Section, CheckDeclarant);
    }
}

// In the conditions block too the first failure ends the check, corrected or cancelled: the
// user who cancels sees no further message.
TEST(DeclarationCheck, TheFirstConditionThatFailsEndsTheCheck)
{
    // Each answer paired with the element it must return.
    const struct {
        const char* name;
        int answer;
        std::uint16_t element;
    } cases[] = {
        {"cancelled", CheckSkip, CheckCancelled},
        {"closed", CheckClosed, CheckCancelled},
        {"corrected", CheckFix, 1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // A default-constructed declaration has nothing filled in, so the tax office rule is the
        // first to fail.
        mTDeclaration declaration;
        declaration.Signer = 1;
        ScriptedCheckAnswers script;
        // Four answers, enough for every broken condition: a check that continued would show more
        // than one dialog.
        script.answers = {test.answer, test.answer, test.answer, test.answer};

        const TCheckAllResult result = checkWholeDeclaration(nullptr, declaration);

        ASSERT_EQ(script.shown.size(), 1u);
        EXPECT_EQ(script.shown[0].caption, QStringLiteral("Проверка: Задание условий"));
        EXPECT_EQ(script.shown[0].message, QStringLiteral("Не введен номер инспекции"));
        EXPECT_EQ(result.Section, CheckConditions);
        // Only CheckFix returns element 1; Skip and Closed both give CheckCancelled.
        EXPECT_EQ(result.Element, test.element);
    }
}

// The dialog as the user answers it with the keyboard or the mouse: a representative who signs
// without a name or a document fails two rules of the conditions, and «Отмена», however it is
// pressed, ends the check on the first; every message opens on «Исправить».
TEST(DeclarationCheck, CancelEndsTheCheckHoweverItIsPressed)
{
    // Each way of answering is paired with the element it must produce; only Enter on the focused
    // first button gives the rule's element.
    const struct {
        const char* name;
        std::function<void(TfmCheckAllError&)> answer;
        std::uint16_t element;
    } cases[] = {
        {"Tab to «Отмена», Enter",
         [](TfmCheckAllError& dialog) {
             // Tab moves focus from the first button to «Отмена», and Enter or Space then presses
             // it.
             QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
             QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
         },
         CheckCancelled},
        {"Tab to «Отмена», Space",
         [](TfmCheckAllError& dialog) {
             QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
             QTest::keyClick(dialog.focusWidget(), Qt::Key_Space);
         },
         CheckCancelled},
        {"Esc", [](TfmCheckAllError& dialog) { QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape); },
         CheckCancelled},
        {"a click on «Отмена»",
         [](TfmCheckAllError& dialog) { QTest::mouseClick(dialog.Button2, Qt::LeftButton); }, CheckCancelled},
        {"Enter", [](TfmCheckAllError& dialog) { QTest::keyClick(dialog.focusWidget(), Qt::Key_Return); },
         ConditionsRepresentativeName},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Signer 1 with neither name nor document breaks two rules; only the name rule's dialog
        // may appear.
        const auto declaration = checkedDeclaration();
        declaration->Signer = 1;
        declaration->RepresentativeName.clear();
        declaration->RepresentativeDocument.clear();
        // Collects each dialog's message and focused button so the single entry can be compared
        // whole.
        QStringList shown;
        // Answers each dialog the check shows, once it is up.
        QTimer answering;
        // A 1 ms timer fires inside the modal dialog's own event loop while checkWholeDeclaration
        // blocks, which is how the dialog is answered from the test.
        answering.setInterval(1);
        QObject::connect(&answering, &QTimer::timeout, [&] {
            // Null until the dialog is up; ticks that come earlier or later do nothing.
            auto* dialog = qobject_cast<TfmCheckAllError*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            // The focused widget's objectName, "Button1" in the expected entry, shows which button
            // the dialog opens on.
            QWidget* focused = dialog->focusWidget();
            // The message and the focused button's name are recorded before the answer is applied.
            shown << dialog->message() + QStringLiteral(" / ") + (focused ? focused->objectName() : QString());
            if (focused)
                test.answer(*dialog);
            // If the answer left the dialog open, done(CheckClosed) ends it so the test cannot
            // hang; that case would then report cancelled.
            if (dialog->isVisible())
                dialog->done(CheckClosed);
        });
        answering.start();

        // Blocks until every dialog the check shows has been answered by the timer.
        const TCheckAllResult result = checkWholeDeclaration(nullptr, *declaration);
        // Stops the timer so it cannot reach the dialogs of the next case.
        answering.stop();

        // Exactly one entry: the document rule's dialog never appears.
        EXPECT_EQ(shown, QStringList({QStringLiteral("Не указаны ФИО подписанта-представителя / Button1")}));
        EXPECT_EQ(result.Section, CheckConditions);
        EXPECT_EQ(result.Element, test.element);
    }
}

// 100 000 of salary, of which 13 000 is due: 1 001 withheld too much is the refund.
TEST(DeclarationCheck, ARefundIsOfferedForDisposalWhenNoApplicationIsMade)
{
    // Each answer to the refund offer, with the element and income kinds it leaves behind.
    const struct {
        const char* name;
        int answer;
        std::uint16_t element;
        std::uint8_t kinds;
    } cases[] = {
        {"dispose", CheckFix, 1, IncomeKindSources | IncomeKindTrata},
        {"skip", CheckSkip, 0, IncomeKindSources},
        {"close", CheckClosed, 0, IncomeKindSources},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const auto declaration = checkedDeclaration();
        // 14 001 withheld by the second payer leaves 1 001 over what is due; the application-free
        // declaration then gets the offer.
        source(*declaration, 2).WithheldTax13 = roubles(14'001);
        QStringList buttons;
        // The answerer stands in for the dialog and records its title, message and both button
        // texts.
        CheckDialog::setAnswerer([&](const CheckDialog& dialog) {
            // The cast to a reference throws std::bad_cast if the check showed a dialog of another
            // class.
            const auto& whole = dynamic_cast<const TfmCheckAllError&>(dialog);
            buttons = {dialog.windowTitle(), dialog.message(), whole.Button1->text(), whole.Button2->text()};
            return test.answer;
        });
        const TCheckAllResult result = checkWholeDeclaration(nullptr, *declaration);
        // Reset because the answerer captures locals by reference, which end with the loop body.
        CheckDialog::setAnswerer({});

        EXPECT_EQ(buttons, QStringList({QStringLiteral("Проверка: Оформление возврата"),
                                        QStringLiteral("По результатам расчета введенных данных образовалась сумма к "
                                                       "возврату, равная 1001 руб. Настоятельно рекомендуется "
                                                       "распорядиться этой суммой в рамках Декларации"),
                                        QStringLiteral("Распорядиться"), QStringLiteral("Пропустить")}));
        // The offer belongs to the applications section, which is why every case stops there.
        EXPECT_EQ(result.Section, CheckApplications);
        EXPECT_EQ(result.Element, test.element);
        // Only the disposal answer ticks IncomeKindTrata; skipping or closing leaves the kinds as
        // they were.
        EXPECT_EQ(declaration->IncomeKinds(), test.kinds);
        // SectionOneSum is 1 001 whatever the answer, so the check computes it before the offer.
        EXPECT_EQ(declaration->SectionOneSum, roubles(1'001));
    }
}

// Warning shown when a non-resident has foreign incomes.
const char* const NonResidentForeignIncome =
    "Нерезидент облагается налогом только по доходам от источников в Российской Федерации: доходы, полученные за "
    "пределами Российской Федерации, в расчет не включаются. Удалите эти доходы в разделе «Доходы за пределами РФ» "
    "или, если в 2021 году вы были налоговым резидентом Российской Федерации, смените на этой странице тип "
    "декларации на «3-НДФЛ».";

// A non-resident's foreign incomes are left out of the computation, and the declaration is right
// to file without them: the user is told, and may correct them or go on.
TEST(DeclarationCheck, ANonResidentsForeignIncomesAreShownAsLeftOut)
{
    // Each answer to the warning, with where the check stops.
    const struct {
        const char* name;
        int answer;
        std::uint16_t section; // passed by, the check runs to its last block
        std::uint16_t element;
    } cases[] = {
        {"correct", CheckFix, CheckConditions, ConditionsIncomeKinds},
        {"skip", CheckSkip, CheckApplications, 0},
        {"close", CheckClosed, CheckApplications, 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // A non-resident with one foreign income beside the checked payers: the payers keep income
        // in the declaration.
        const auto declaration = checkedDeclaration();
        declaration->DeclarationType = DeclarationNonResident;
        // addForeignIncome fills a whole record, so the warning is the only thing wrong.
        addForeignIncome(*declaration);
        QStringList shown;
        // The answerer records the warning's title, message and both button texts.
        CheckDialog::setAnswerer([&](const CheckDialog& dialog) {
            const auto& whole = dynamic_cast<const TfmCheckAllError&>(dialog);
            shown << dialog.windowTitle() << dialog.message() << whole.Button1->text() << whole.Button2->text();
            return test.answer;
        });
        const TCheckAllResult result = checkWholeDeclaration(nullptr, *declaration);
        // Reset because the answerer captures locals by reference.
        CheckDialog::setAnswerer({});

        EXPECT_EQ(shown, QStringList({QStringLiteral("Проверка: Задание условий"),
                                      QString::fromUtf8(NonResidentForeignIncome), QStringLiteral("Исправить"),
                                      QStringLiteral("Пропустить")}));
        // Correcting stops on the income kinds; skipping or closing runs on to the applications
        // block, the last one, with Element 0.
        EXPECT_EQ(result.Section, test.section);
        EXPECT_EQ(result.Element, test.element);
        // The foreign income stays: the check only warns and does not remove it.
        EXPECT_EQ(declaration->CurrencyIncomeCount(), 1u);
    }
}

// Without them the non-resident has no income at all: the warning is followed by the rule that
// stops the export, whose dialog offers to cancel again.
TEST(DeclarationCheck, ANonResidentWithForeignIncomesOnlyHasNoIncome)
{
    // With sources removed and kinds cleared, the foreign income is the non-resident's only
    // income.
    const auto declaration = checkedDeclaration();
    declaration->DeclarationType = DeclarationNonResident;
    removeSources(*declaration);
    // Clears the tick that the checked declaration's sources set.
    declaration->SetIncomeKinds(0);
    addForeignIncome(*declaration);
    QStringList messages;
    QStringList cancelButtons;
    // Each dialog's message and its second button's text are recorded.
    CheckDialog::setAnswerer([&](const CheckDialog& dialog) {
        messages << dialog.message();
        cancelButtons << dynamic_cast<const TfmCheckAllError&>(dialog).Button2->text();
        // CheckSkip answers both dialogs: the warning's second button is Пропустить, so the check
        // goes on, while the no-income dialog's is Отмена, so the same answer cancels.
        return int(CheckSkip);
    });

    const TCheckAllResult result = checkWholeDeclaration(nullptr, *declaration);
    CheckDialog::setAnswerer({});

    // Two dialogs in order: the non-resident warning, then the no-income rule.
    EXPECT_EQ(messages, QStringList({QString::fromUtf8(NonResidentForeignIncome), QString::fromUtf8(NoIncome)}));
    EXPECT_EQ(cancelButtons, QStringList({QStringLiteral("Пропустить"), QStringLiteral("Отмена")}));
    // The no-income rule belongs to the conditions section, and the second answer cancels there.
    EXPECT_EQ(result.Section, CheckConditions);
    EXPECT_EQ(result.Element, CheckCancelled);
}

// With an application already made, a refund is computed but no offer appears.
TEST(DeclarationCheck, NoRefundOfferBesideAnApplication)
{
    const auto declaration = checkedDeclaration();
    // 14 000 withheld leaves a refund of 1 000, one rouble less than in the offer test.
    source(*declaration, 2).WithheldTax13 = roubles(14'000);
    // Only the presence of an application matters here; its sums stay as addRefundApplication
    // makes them.
    addRefundApplication(*declaration);
    ScriptedCheckAnswers script;
    EXPECT_EQ(checkWholeDeclaration(nullptr, *declaration).Element, 0);
    EXPECT_TRUE(script.shown.empty());
    // The refund is still computed and stored in SectionOneSum.
    EXPECT_EQ(declaration->SectionOneSum, roubles(1'000));
}

// Every value the exchange file would refuse of what the user entered: the export refuses the
// declaration, and the whole check has said so first, on the page where the value is entered.
struct RefusalCase {
    // One value the exchange file refuses, with the page and record the check must open for it.
    const char* name;
    std::function<void(mTDeclaration&)> spoil;
    const char* title;
    const char* message; // the message, or its end where it quotes the export's own refusal
    std::uint16_t section;
    std::uint16_t element;
};

// Each case breaks one value that the export refuses.
const RefusalCase refusalCases[] = {
    {"a sale of real estate without its cadastral number",
     [](mTDeclaration& d) {
         // A real-estate sale with price and cadastral value but no cadastral number.
         auto line = incomeLine(1510, roubles(3'000'000));
         line->PropertyFlag = 1;
         line->ContractPrice = roubles(3'000'000);
         line->CadastralValue = roubles(2'000'000);
         source(d, 2).AddIncome13(std::move(line));
         // 403 000 is 13 % of 3 100 000, the second payer's 100 000 plus the sale, so only the
         // cadastral number is at fault.
         source(d, 2).WithheldTax13 = roubles(403'000);
     },
     "Доходы, облагаемые по ставке 13%",
     "По данному источнику в доходе от продажи недвижимости не указан кадастровый номер объекта: откройте этот доход "
     "в списке доходов по ставке 13% и введите номер",
     4, 2},
    {"a source without its name", [](mTDeclaration& d) { source(d, 2).Name.clear(); }, "Доходы в РФ",
     "По данному источнику выплаты не указано наименование", 77, 2},
    {"a source with a wrong ИНН", [](mTDeclaration& d) { source(d, 1).Inn = "7707083894"; }, "Доходы в РФ",
     "ИНН источника выплаты введен неверно: не сходятся контрольные цифры", 77, 1},
    {"a source with a wrong КПП", [](mTDeclaration& d) { source(d, 2).Kpp = "0036010A1"; }, "Доходы в РФ",
     "КПП источника выплаты введен неверно: девять знаков, из них первые четыре и последние три цифры, первые две "
     "не 00",
     77, 2},
    {"a person paying with a short ИНН",
     [](mTDeclaration& d) {
         // An eight-digit INN with no KPP, neither 10 digits with a KPP nor 12 digits.
         source(d, 2).Inn = "77070838";
         source(d, 2).Kpp.clear();
     },
     "Доходы в РФ",
     "ИНН источника выплаты введен неверно: ИНН организации состоит из 10 цифр и указывается вместе с КПП, ИНН "
     "физического лица состоит из 12 цифр",
     77, 2},
    {"a source with an OKTMO of nine digits", [](mTDeclaration& d) { source(d, 1).Oktmo = "453820001"; },
     "Доходы в РФ", "ОКТМО источника выплаты должен содержать 8 или 11 цифр", 77, 1},
    {"no birth date", [](mTDeclaration& d) { d.Person.Document.BirthDate = 0; }, "Сведения о декларанте",
     "Не указана дата рождения", 2, 7},
    {"no document series without ИНН",
     [](mTDeclaration& d) {
         // With the INN cleared, the identity document's series and number become required.
         d.Person.Name.INN.clear();
         d.Person.Document.DocSeriesNumber.clear();
     },
     "Сведения о декларанте", "Не указаны серия и номер документа, удостоверяющего личность", 2, 6},
    {"a foreign source without its name",
     [](mTDeclaration& d) {
         // The first foreign income is whole, so the second, with no source name, is element 2.
         addForeignIncome(d);
         addForeignIncome(d).SourceName.clear();
     },
     "Доходы в валюте", currency_rule_messages::SourceNameMissing, 7, 2},
    {"a foreign source without its country", [](mTDeclaration& d) { addForeignIncome(d).SourceCountry.clear(); },
     "Доходы в валюте", currency_rule_messages::SourceCountryMissing, 7, 1},
    {"a foreign source credited to no country", [](mTDeclaration& d) { addForeignIncome(d).CreditCountry = "84"; },
     "Доходы в валюте", currency_rule_messages::CreditCountryMissing, 7, 1},
    {"a foreign income without its date", [](mTDeclaration& d) { addForeignIncome(d).IncomeDate = 0; },
     "Доходы в валюте", currency_rule_messages::IncomeDateRefused, 7, 1},
    {"foreign tax without the date it was paid", [](mTDeclaration& d) { addForeignIncome(d).TaxPaymentDate = 0; },
     "Доходы в валюте", currency_rule_messages::TaxDateRefused, 7, 1},
    {"a foreign income dated past the years the file holds",
     [](mTDeclaration& d) { addForeignIncome(d).IncomeDate = *encodeDate(2100, 1, 1); }, "Доходы в валюте",
     currency_rule_messages::IncomeDateRefused, 7, 1},
    {"foreign tax paid before the years the file holds",
     [](mTDeclaration& d) { addForeignIncome(d).TaxPaymentDate = *encodeDate(1899, 12, 31); }, "Доходы в валюте",
     currency_rule_messages::TaxDateRefused, 7, 1},
    // The rest is said in the export's own words, which name the page and the field.
    {"an investment account without its contract number",
     [](mTDeclaration& d) {
         // Two accounts of 10 000; the second lacks its contract number, and the export's path
         // marks it as [2].
         addInvestmentAccount(d, roubles(10'000));
         addInvestmentAccount(d, roubles(10'000)).ContractNumber.clear();
     },
     "Вычеты",
     "Файл обмена не будет сформирован. Не заполнено поле «Номер договора» на странице «Вычеты». Для службы "
     "поддержки: Файл/Документ/НДФЛ3/ВычСоцИнв219/РасчПенсВзнос/РасчСумИнвВыч[2]/@НомДог.",
     14, 1},
    {"an investment account with a wrong ИНН",
     [](mTDeclaration& d) { addInvestmentAccount(d, roubles(10'000)).ParticipantINN = "7707083894"; }, "Вычеты",
     "поле «ИНН» на странице «Вычеты» не является ИНН: не сходятся контрольные цифры, номер введен неверно. Для "
     "службы поддержки: Файл/Документ/НДФЛ3/ВычСоцИнв219/РасчПенсВзнос/РасчСумИнвВыч/@ИННЮЛ.",
     14, 1},
    {"tax withheld with kopecks", [](mTDeclaration& d) { source(d, 2).WithheldTax13 = kopecks(1'300'050); },
     "Доходы, облагаемые по ставке 13%",
     "По данному источнику сумма удержанного налога указана с копейками: налог указывается в целых рублях", 4, 2},
};

TEST(DeclarationCheck, WhatTheExportWouldRefuseIsCaughtOnItsPage)
{
    for (const RefusalCase& test : refusalCases) {
        SCOPED_TRACE(test.name);
        const auto declaration = checkedDeclaration();
        test.spoil(*declaration);
        // The export must refuse the value first, which shows the case is one the file cannot
        // hold.
        const ExportResult exported = ExportDeclarationXml({}, *declaration, ExportMode::Text);
        // The streamed text is printed when the export accepts what it should refuse.
        EXPECT_FALSE(exported.ok) << "the export takes it";

        ScriptedCheckAnswers script;
        script.answers = {int(CheckFix)};
        // The check runs on the same declaration the export refused.
        const TCheckAllResult result = checkWholeDeclaration(nullptr, *declaration);

        ASSERT_EQ(script.shown.size(), 1u);
        EXPECT_EQ(script.shown[0].caption, QStringLiteral("Проверка: ") + QString::fromUtf8(test.title));
        // endsWith allows a prefix before the text where the message quotes the export's refusal.
        EXPECT_TRUE(script.shown[0].message.endsWith(QString::fromUtf8(test.message)))
            << script.shown[0].message.toStdString();
        // The section and element name the page and record where the value is entered.
        EXPECT_EQ(result.Section, test.section);
        EXPECT_EQ(result.Element, test.element);
    }
}

// What passes the check is exported, valid against the format's schema: the declarations that pass
// every rule above.
TEST(DeclarationCheck, ADeclarationThatPassesTheCheckExports)
{
    // Every pass case must also export and validate against the schema.
    for (const PassCase& test : passCases) {
        SCOPED_TRACE(test.name);
        const auto declaration = checkedDeclaration();
        test.change(*declaration);
        ScriptedCheckAnswers script;
        script.answers = {int(CheckSkip)}; // a refund offered is left as it is
        if (checkWholeDeclaration(nullptr, *declaration).Element != 0)
            continue; // reported by the test of the passing cases
        const ExportResult exported = ExportDeclarationXml({}, *declaration, ExportMode::Text);
        // exported.error is printed when the export fails.
        EXPECT_TRUE(exported.ok) << exported.error;
        if (exported.ok) {
            // An empty string means the schema found no error in the exported text.
            EXPECT_EQ(exchangeSchemaErrorsOfText(exported.text), "");
        }
    }
}

// Figures the computation cannot hold make no file: the check names them (the tables above) and
// opens their page, and the export, which comes after the check, refuses them too.
TEST(DeclarationCheck, TotalsBeyondTheRangeMakeNoFile)
{
    // Each case pairs a name with the change that pushes a total beyond the range.
    struct Case {
        const char* name;
        std::function<void(mTDeclaration&)> spoil;
    };
    // Totals beyond the range from one payer's lines, from business quarters and from many payers.
    const Case cases[] = {
        {"ten thousand lines of the largest amount",
         [](mTDeclaration& d) { largestLines(source(d, 1), &mbTSourse::AddIncome13); }},
        {"business quarters",
         [](mTDeclaration& d) { addBusiness(d).QuarterIncome = {HalfBeyondTheRange, HalfBeyondTheRange, {}, {}}; }},
        // Each payer's lines add up; the declaration's total does not.
        {"a thousand payers of the largest amount",
         [](mTDeclaration& d) { payersOfTheLargestAmount(d, 1'000, &mbTSourse::AddIncome13); }},
    };
    // Each case starts from a fresh checked declaration.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const auto declaration = checkedDeclaration();
        test.spoil(*declaration);
        ScriptedCheckAnswers script;
        script.answers = {int(CheckFix)};
        // Any nonzero element shows the check stopped on a failure.
        EXPECT_NE(checkWholeDeclaration(nullptr, *declaration).Element, 0);
        EXPECT_EQ(script.shown.size(), 1u);
        // The export runs after the check, on the same declaration, and must refuse it as well.
        const ExportResult exported = ExportDeclarationXml({}, *declaration, ExportMode::Text);
        EXPECT_FALSE(exported.ok);
        // The refusal carries a reason in its error text.
        EXPECT_FALSE(exported.error.empty());
    }
}

} // namespace
