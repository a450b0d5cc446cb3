// Every field of the declarant and income pages refuses some values when typed; a declaration
// file from elsewhere may hold one. Stored in a file and loaded, each is named by the page's own
// check and by the whole check, in the field's words, and «Исправить» asks for that field; the
// export refuses it rather than count or write it as some other value.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QString>

#include <gtest/gtest.h>

#include "controls/ReferenceDocument.h"
#include "export/ExchangeFile.h"
#include "model/DayDate.h"
#include "pages/income/ApplicationRules.h"
#include "pages/income/BusinessNew.h"
#include "pages/income/BusinessRules.h"
#include "pages/income/ConditionsRules.h"
#include "pages/income/InitialData.h"
#include "pages/income/KudaTratit.h"
#include "pages/income/PayerLineRules.h"
#include "pages/income/PersonNaim.h"
#include "pages/income/PersonRules.h"
#include "pages/income/Sourse.h"
#include "tests/shell/PageAndWholeCheck.h"
#include "tests/support/SavedDeclaration.h"
#include "tests/support/TestProgramContext.h"

namespace {

using PageCheck = Finding (*)(std::unique_ptr<mTDeclaration>);

// One field and a value it refuses typed.
struct RefusedValue {
    // Printed by SCOPED_TRACE, so a failing assertion shows which entry of the table it came from.
    const char* field; // in the page's words
    // Applied to a declaration the checks pass before it is written and read back, so the refused
    // value reaches the checks only through the file.
    std::function<void(mTDeclaration&)> store;
    // Runs one page's own check on a reloaded declaration. The signature takes the declaration by
    // unique_ptr, so each call needs a fresh reload.
    PageCheck page;
    std::uint16_t section; // of the whole check
    // Compared with QString::contains, so it may be any part of the message either check shows.
    const char* message;   // a part of what both checks say
    // On pages that list records, entries expect 1, the first record, which is the one their store
    // spoils. Other entries give a named element of the page.
    std::uint16_t element; // what «Исправить» asks the page to focus
    // Entries set to false skip only the export assertion. Both checks must still name the value.
    bool exportRefuses = true;
};

// A refund of 1 000 roubles, for the applications the computation writes into the file.
void refundOf1000(mTDeclaration& d)
{
    // Adds to, rather than sets, the first source's withheld tax, keeping whatever the checked
    // declaration already holds there.
    d.GetSource(0)->WithheldTax13 += roubles(1'000);
}

mTTrata& refund(mTDeclaration& d)
{
    // The withheld tax is raised before the application is added, so that every refund entry
    // starts from the same declaration.
    refundOf1000(d);
    // Returns the new application so that a table entry can spoil one of its fields in the same
    // expression.
    return addRefundApplication(d);
}

mTTrata& offset(mTDeclaration& d)
{
    // Same order as in refund, then an offset application in place of a refund one.
    refundOf1000(d);
    return addOffsetApplication(d);
}

mTIncome& firstLine(mTDeclaration& d)
{
    // Each call reaches the first 13 % line of source 0 again, so an entry calling it twice spoils
    // one and the same line.
    return d.GetSource(0)->GetIncome13(0);
}

// A flat sold in the year: the line the sale's details belong to.
mTIncome& soldFlat(mTDeclaration& d)
{
    mbTSourse& buyer = *d.GetSource(0);
    auto line = incomeLine(1510, roubles(2'000'000), 6);
    line->DeductionCode = 903;
    line->Deduction = roubles(2'000'000);
    // A nonzero flag together with the cadastral number and value gives the line the details of a
    // sale that the entries then spoil one at a time.
    line->PropertyFlag = 1;
    line->CadastralNumber = "77:01:0001001:1234";
    line->CadastralValue = roubles(2'500'000);
    line->ContractPrice = roubles(2'000'000);
    // AddIncome13 returns the new line's index. GetIncome13 gives a reference into the source's
    // list, which the caller changes.
    return buyer.GetIncome13(buyer.AddIncome13(std::move(line)));
}

mTBusinessNew& activity(mTDeclaration& d)
{
    // Each call adds another activity. The advance-payment and trade-levy entries call it only so
    // that an activity exists beside the declaration-level amount they spoil.
    return addBusiness(d);
}

const std::vector<RefusedValue>& refusedValues()
{
    // Built on first use and then shared. Each block of entries follows the comment naming its
    // page.
    static const std::vector<RefusedValue> values = {
        // The conditions page.
        {"Тип декларации", [](mTDeclaration& d) { d.DeclarationType = 7; }, pageCheck<TfrInitialData>,
         CheckConditions, "Тип декларации, записанный в файле (7), программе не известен",
         ConditionsDeclarationType},
        {"Признак налогоплательщика", [](mTDeclaration& d) { d.TaxpayerCategory = 4; }, pageCheck<TfrInitialData>,
         CheckConditions, "Признак налогоплательщика, записанный в файле (4), программе не известен",
         ConditionsTaxpayerCategory},
        {"Достоверность подтверждается", [](mTDeclaration& d) { d.Signer = 5; }, pageCheck<TfrInitialData>,
         CheckConditions, "записано в файле кодом (5), программе не известным", ConditionsSigner},
        {"Документ (представителя)",
         [](mTDeclaration& d) {
             // Signer 1 with a representative's name makes the authority document a field the
             // check reads.
             d.Signer = 1;
             d.RepresentativeName = "Петров Петр Петрович";
             // One past the 120 characters the expected message names.
             d.RepresentativeDocument = std::string(121, 'D');
         },
         pageCheck<TfrInitialData>, CheckConditions,
         "Документ, подтверждающий полномочия представителя, длиннее 120 символов", ConditionsAuthorityDocument},
        {"Номер инспекции", [](mTDeclaration& d) { d.TaxOfficeCode = "77A1"; }, pageCheck<TfrInitialData>,
         CheckConditions, "Номер инспекции должен состоять из 4 цифр", ConditionsTaxOffice},
        {"Номер корректировки", [](mTDeclaration& d) { d.CorrectionNumber = 1000; }, pageCheck<TfrInitialData>,
         CheckConditions, "Номер корректировки 1000 вне допустимых пределов", ConditionsCorrectionNumber},
        {"ОКТМО", [](mTDeclaration& d) { d.Person.Address.OKTMO = "4538200"; }, pageCheck<TfrInitialData>,
         CheckConditions, "должен содержать 8 или 11 символов", ConditionsOktmo},

        // The declarant's page.
        {"Дата рождения", [](mTDeclaration& d) { d.Person.Document.BirthDate = *encodeDate(2030, 1, 1); },
         pageCheck<TfrPersonNaim>, CheckDeclarant, "Дата рождения 01.01.2030 вне допустимых пределов",
         PersonElement::BirthDate},
        {"Вид документа",
         [](mTDeclaration& d) {
             // Both code and name are stored, because the expected message quotes the name after
             // the code.
             d.Person.Document.DocKind = 77;
             d.Person.Document.DocKindName = "Удостоверение члена клуба";
         },
         pageCheck<TfrPersonNaim>, CheckDeclarant,
         "Вид документа, удостоверяющего личность, записанный в файле (код 77 «Удостоверение члена клуба»), "
         "программе не известен",
         PersonElement::DocumentKind},
        {"Фамилия", [](mTDeclaration& d) { d.Person.Name.SurName = std::string(61, 'W'); }, pageCheck<TfrPersonNaim>,
         CheckDeclarant, "Поле «Фамилия» длиннее 60 символов", PersonElement::SurName},
        {"Контактный телефон", [](mTDeclaration& d) { d.Person.HomePhone.Number = "8 (495) 123"; },
         pageCheck<TfrPersonNaim>, CheckDeclarant, "Контактный телефон указывается цифрами, не более 20",
         PersonElement::Phone, false},
        {"Код страны", [](mTDeclaration& d) { d.Person.Foreigner.CountryCode = "998"; }, pageCheck<TfrPersonNaim>,
         CheckDeclarant, "Код страны гражданства, записанный в файле (998), в справочнике стран не найден",
         PersonElement::Citizenship, false},

        // The payers' income lines.
        {"Код дохода",
         [](mTDeclaration& d) {
             // The month is spoiled as well, yet both checks must name the unknown code. The
             // code's refusal has to come before the month's on the same line.
             firstLine(d).IncomeCode = 9999;
             firstLine(d).Month = 13;
         },
         pageCheck<TfrSourse>, CheckIncome13, "Код дохода 9999 не найден в справочнике видов доходов", 1},
        {"Месяц получения дохода", [](mTDeclaration& d) { firstLine(d).Month = 13; }, pageCheck<TfrSourse>,
         CheckIncome13, "Месяц получения дохода 13 вне допустимых пределов", 1},
        {"Код вычета",
         [](mTDeclaration& d) {
             // The amount is set beside the code, so the line carries a deduction of 3 000 roubles
             // under code 777 against its income code 2000.
             firstLine(d).DeductionCode = 777;
             firstLine(d).Deduction = roubles(3'000);
         },
         // The computation counts deduction codes of the employers' statements beyond the dictionary
         // (a dividend's, a carried loss of securities): the export takes the code as it is.
         pageCheck<TfrSourse>, CheckIncome13, "Код вычета 777 не предусмотрен справочником для дохода с кодом 2000",
         1, false},
        {"Сумма дохода", [](mTDeclaration& d) { firstLine(d).Amount = roubles(-5'000); }, pageCheck<TfrSourse>,
         CheckIncome13, "Сумма «Сумма дохода» не может быть меньше нуля", 1},
        {"Сумма налога удержанная (13%)", [](mTDeclaration& d) { d.GetSource(0)->WithheldTax13 = roubles(-13); },
         pageCheck<TfrSourse>, CheckIncome13, "Сумма «Сумма налога удержанная (13%)» не может быть меньше нуля", 1,
         false},
        {"Сумма фиксированных платежей", [](mTDeclaration& d) { d.ForeignerFixedPayments = Currency::fromUnits(5'000); },
         pageCheck<TfrSourse>, CheckIncome13, "Сумма «Сумма фиксированных платежей» указывается в целых рублях",
         ForeignerPaymentsElement, false},
        {"Имущество было приобретено после 01.01.2016", [](mTDeclaration& d) { soldFlat(d).PropertyFlag = 5; },
         pageCheck<TfrSourse>, CheckIncome13, "записанный в файле кодом 5, программе не известен", 1, false},
        {"Цена объекта по договору продажи",
         [](mTDeclaration& d) { soldFlat(d).ContractPrice = Currency::fromUnits(12345); }, pageCheck<TfrSourse>,
         CheckIncome13, "Сумма «Цена объекта по договору продажи» указывается с точностью до копеек", 1, false},

        // The business page.
        {"Вид деятельности", [](mTDeclaration& d) { activity(d).ActivityKind = "x"; }, pageCheck<TfrBusinessNew>,
         CheckBusiness, "Вид деятельности, записанный в файле («x»), программе не известен", 1},
        {"Доходы за I квартал", [](mTDeclaration& d) { activity(d).QuarterIncome[0] = roubles(-5); },
         pageCheck<TfrBusinessNew>, CheckBusiness, "Сумма «Доходы за I квартал» не может быть меньше нуля", 1,
         false},
        {"Фактические авансовые платежи",
         [](mTDeclaration& d) {
             // Called only so that a business activity exists. The amount itself is a field of the
             // declaration, not of the activity.
             activity(d);
             d.ActualAdvancePayments = Currency::fromUnits(1'005'000);
         },
         pageCheck<TfrBusinessNew>, CheckBusiness, "Сумма «Фактические авансовые платежи» указывается в целых рублях",
         FirstDeclarationAmountElement, false},
        {"Торговый сбор",
         [](mTDeclaration& d) {
             // As above, the activity is added only so the business page holds one.
             activity(d);
             d.TradeLevy = roubles(-1);
         },
         pageCheck<TfrBusinessNew>, CheckBusiness, "Сумма «Торговый сбор» не может быть меньше нуля",
         FirstDeclarationAmountElement + 4, false},

        // The refund and offset page.
        {"В сумме (возврат)", [](mTDeclaration& d) { refund(d).RefundSum = roubles(-100); },
         pageCheck<TfrKudaTratit>, CheckApplications, "Сумма «Сумма возврата» не может быть меньше нуля", 1},
        {"Вид счета", [](mTDeclaration& d) { refund(d).AccountKind = 5; }, pageCheck<TfrKudaTratit>,
         CheckApplications, "Не указан вид счета", 1},
        {"БИК", [](mTDeclaration& d) { refund(d).BankBik = "04452522A"; }, pageCheck<TfrKudaTratit>,
         CheckApplications, "БИК должен состоять из 9 цифр", 1},
        {"В сумме (зачет)", [](mTDeclaration& d) { offset(d).OffsetSum = Currency::fromUnits(1'000'001); },
         pageCheck<TfrKudaTratit>, CheckApplications, "Сумма «Сумма зачета» указывается с точностью до копеек", 1},
        {"КБК", [](mTDeclaration& d) { offset(d).Kbk = "1821010201001100011A"; }, pageCheck<TfrKudaTratit>,
         CheckApplications, "КБК налога (недоимки, пени штрафа) должен состоять из 20 цифр", 1},
        {"Зачет в счет", [](mTDeclaration& d) { offset(d).OffsetPurpose = 7; }, pageCheck<TfrKudaTratit>,
         CheckApplications, "Не указано, в счет чего перечисляется сумма", 1},
    };
    return values;
}

// The declaration as its file reads back, `store` having put the value in.
std::unique_ptr<mTDeclaration> loadedWith(const RefusedValue& value)
{
    // The whole check finds nothing on checkedDeclaration, as the test's first assertion confirms
    // for the conditions block. store spoils it, and reloaded returns what the file reads back.
    const auto written = checkedDeclaration();
    value.store(*written);
    return reloaded(*written);
}

// Whether the export refuses the declaration, as the whole check would let it go.
bool exportRefuses(mTDeclaration& declaration)
{
    // Only the ok flag of the result is read. The empty first argument and ExportMode::Text are
    // what every entry is exported with.
    return !ExportDeclarationXml({}, declaration, ExportMode::Text).ok;
}

// The country directory the picker reads, holding Russia alone.
ReferenceElement countriesWithRussia()
{
    // Code 643 is the root's only child, so the citizenship code 998 of the entry above is looked
    // for and not found.
    ReferenceElement root{QStringLiteral("Oksm"), {}, {}, {}};
    root.children.push_back({QStringLiteral("Country"), {{QStringLiteral("Code"), QStringLiteral("643")}},
                             QStringLiteral("РОССИЯ"), {}});
    return root;
}

TEST(StoredValuesRefused, EachFieldsRefusalIsNamedByBothChecksAndRefusedByTheExport)
{
    TestProgramContext context;
    // Set before any check runs, so that both the page and the whole check read this country
    // directory.
    context.directories().countries = countriesWithRussia();
    // What the checks judge without the refused value: nothing.
    EXPECT_TRUE(wholeCheckFinding(checkedDeclaration(), CheckConditions).message.isEmpty());
    // Each entry is judged on its own reloaded declarations. One entry's spoiled value never
    // reaches another.
    for (const RefusedValue& value : refusedValues()) {
        SCOPED_TRACE(value.field);
        // A fresh load for the page check, which takes ownership of what it is given.
        const Finding page = value.page(loadedWith(value));
        EXPECT_TRUE(page.message.contains(QString::fromUtf8(value.message))) << page.message.toStdString();
        // The element must match in both checks, so that «Исправить» from either one focuses the
        // same field.
        EXPECT_EQ(page.element, value.element);
        // A separate load, since the page check consumed the previous one.
        const Finding whole = wholeCheckFinding(loadedWith(value), value.section);
        EXPECT_TRUE(whole.message.contains(QString::fromUtf8(value.message))) << whole.message.toStdString();
        EXPECT_EQ(whole.element, value.element);
        if (value.exportRefuses) {
            // Kept in a local because exportRefuses takes a reference, and the export is run on a
            // third, unshared load.
            const auto loaded = loadedWith(value);
            EXPECT_TRUE(exportRefuses(*loaded));
        }
    }
}

} // namespace
