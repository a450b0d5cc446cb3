/*
 * Checks that the declarant's personal data is judged the same way in two places: the person page
 * TfrPersonNaim and the whole-declaration check CheckDeclarant. Each case spoils a fresh
 * declaration in one way, runs both checks on it, and expects the same message on the same
 * PersonElement. The one unspoilt case expects no finding at all. The page may also show one
 * reminder before its finding, which the whole check never shows. Where the two checks word a
 * finding differently, the case gives the whole check's wording separately.
 */
#include "pages/income/PersonRules.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "pages/income/PersonNaim.h"
#include "tests/shell/PageAndWholeCheck.h"

namespace {

// One spoilt declaration and what each check must report for it.
struct PersonCase {
    const char* name;
    // Runs once for the page and once more for the whole check, each time on its own new
    // declaration, so it must give the same result both times.
    std::function<void(mTDeclaration&)> spoil;
    const char* reminder; // shown by the page before the finding, and not by the whole check
    const char* message;  // what both checks find; nullptr: both pass
    // The PersonElement the finding points at; it is 0 where message is nullptr.
    std::uint16_t element;
    // For example, in the entrepreneur cases the page reports NoInn while the whole check reports
    // EntrepreneurInn.
    const char* wholeCheckMessage = nullptr; // where the whole check words the finding otherwise
};

const char* const NoInn = "Не указан ИНН";
const char* const EntrepreneurInn = "Лицам имеющим доходы от предпринимательской деятельности необходимо ввести ИНН";
const char* const NoSeries = "Не указаны серия и номер документа, удостоверяющего личность";
// A passport's series is two groups of two digits, its number six digits; a military card's
// series two letters, its number seven digits; a birth certificate's series a Roman numeral and
// two letters.
const char* const PassportLayout = "Серия и номер документа, удостоверяющего личность, введены неверно. Пишется так: не "
                                   "больше 2 цифр, пробел, не больше 2 цифр, пробел, не больше 6 цифр";
const char* const MilitaryCardLayout = "Серия и номер документа, удостоверяющего личность, введены неверно. Пишется "
                                       "так: не больше 2 заглавных русских букв, пробел, не больше 7 цифр";
const char* const BirthCertificateLayout =
    "Серия и номер документа, удостоверяющего личность, введены неверно. Пишется так: римское число (I, V, X, L, C), "
    "дефис, не больше 2 заглавных русских букв, пробел, не больше 6 цифр";

// The declarant's identity document of the kind, with its series and number.
std::function<void(mTDeclaration&)> document(std::uint16_t kind, const char* seriesAndNumber)
{
    // Captures kind and the pointer by value; the pointers passed in are string literals, so the
    // lambda can run long after document returns.
    return [=](mTDeclaration& d) {
        d.Person.Document.DocKind = kind;
        d.Person.Document.DocSeriesNumber = seriesAndNumber;
    };
}

// Serves as a spoil on its own and is also called inside larger spoils.
void noInn(mTDeclaration& d)
{
    d.Person.Name.INN.clear();
}

const PersonCase personCases[] = {
    {"every value valid", [](mTDeclaration&) {}, nullptr, nullptr, 0},
    {"no surname", [](mTDeclaration& d) { d.Person.Name.SurName.clear(); }, nullptr, "Не введена фамилия",
     PersonElement::SurName},
    {"no first name", [](mTDeclaration& d) { d.Person.Name.FirstName.clear(); }, nullptr, "Не введено имя",
     PersonElement::FirstName},
    {"an organisation's ИНН", [](mTDeclaration& d) { d.Person.Name.INN = "7707083893"; }, nullptr,
     "Длина ИНН должна быть равна 12 цифрам", PersonElement::Inn},
    {"ИНН with a wrong check digit", [](mTDeclaration& d) { d.Person.Name.INN = "770700010055"; }, nullptr,
     "Номер ИНН введен неверно", PersonElement::Inn},
    {"a wrong ИНН without a document",
     [](mTDeclaration& d) {
         d.Person.Name.INN = "770700010055";
         // A default-constructed mTPersonDoc leaves no document, yet the finding is still the bad
         // ИНН rather than the missing document.
         d.Person.Document = mTPersonDoc();
     },
     nullptr, "Номер ИНН введен неверно", PersonElement::Inn},
    {"an entrepreneur without ИНН",
     [](mTDeclaration& d) {
         noInn(d);
         // Categories 0 and 1 make the ИНН required, so each check gives its own wording for the
         // finding.
         d.TaxpayerCategory = 0;
     },
     nullptr, NoInn, PersonElement::Inn, EntrepreneurInn},
    {"a farm head without ИНН",
     [](mTDeclaration& d) {
         noInn(d);
         d.TaxpayerCategory = 1;
     },
     nullptr, NoInn, PersonElement::Inn, EntrepreneurInn},
    {"business income without ИНН",
     [](mTDeclaration& d) {
         noInn(d);
         // Business income also makes the ИНН required, whatever the category.
         addBusiness(d);
     },
     nullptr, NoInn, PersonElement::Inn, EntrepreneurInn},
    // Anyone else may go by the identity document.
    {"no ИНН beside a document", noInn, NoInn, nullptr, 0},
    {"ИНН of blanks and no document",
     [](mTDeclaration& d) {
         // An ИНН of blanks counts as none: the page gives the NoInn reminder, then the missing
         // document is the finding.
         d.Person.Name.INN = "  ";
         d.Person.Document = mTPersonDoc();
     },
     NoInn, "Не указан документ, удостоверяющий личность", PersonElement::DocumentKind},
    {"a valid ИНН without a document", [](mTDeclaration& d) { d.Person.Document = mTPersonDoc(); }, nullptr, nullptr,
     0},
    {"a document without its series", [](mTDeclaration& d) { d.Person.Document.DocSeriesNumber.clear(); }, nullptr,
     NoSeries, PersonElement::DocumentSeries},
    {"a document whose series is blanks", [](mTDeclaration& d) { d.Person.Document.DocSeriesNumber = "   "; },
     nullptr, NoSeries, PersonElement::DocumentSeries},
    {"no ИНН and a document without its series",
     [](mTDeclaration& d) {
         noInn(d);
         // Without an ИНН the page gives the NoInn reminder before the series finding. This
         // differs from the "a document without its series" case, which has no reminder.
         d.Person.Document.DocSeriesNumber.clear();
     },
     NoInn, NoSeries, PersonElement::DocumentSeries},
    // What the series field takes, a file may hold otherwise.
    {"a passport's series in one group", document(21, "4510 123456"), nullptr, PassportLayout,
     PersonElement::DocumentSeries},
    {"a passport without spaces", document(21, "4510123456"), nullptr, PassportLayout, PersonElement::DocumentSeries},
    {"a passport's number too long", document(21, "45 10 1234567"), nullptr, PassportLayout,
     PersonElement::DocumentSeries},
    {"a military card's series in lower case", document(7, "аб 1234567"), nullptr, MilitaryCardLayout,
     PersonElement::DocumentSeries},
    {"a military card's series in Latin letters", document(7, "AB 1234567"), nullptr, MilitaryCardLayout,
     PersonElement::DocumentSeries},
    {"a military card", document(7, "АБ 1234567"), nullptr, nullptr, 0},
    {"a birth certificate", document(3, "XIV-МЮ 123456"), nullptr, nullptr, 0},
    {"a birth certificate's numeral not as written", document(3, "IIII-МЮ 123456"), nullptr, BirthCertificateLayout,
     PersonElement::DocumentSeries},
    {"a foreign passport's number as it stands", document(10, "AB1234567"), nullptr, nullptr, 0},
    {"a foreign passport's number beyond the field", document(10, "123456789012345678901"), nullptr,
     "Серия и номер документа, удостоверяющего личность, введены неверно. В поле не больше 20 символов",
     PersonElement::DocumentSeries},
    {"a series beyond its layout and no birth date",
     [](mTDeclaration& d) {
         // Builds the document spoil and applies it at once. The expected finding shows that the
         // series layout is reported ahead of the missing birth date.
         document(21, "4510 123456")(d);
         d.Person.Document.BirthDate = 0;
     },
     nullptr, PassportLayout, PersonElement::DocumentSeries},
    {"no birth date", [](mTDeclaration& d) { d.Person.Document.BirthDate = 0; }, nullptr, "Не указана дата рождения",
     PersonElement::BirthDate},
    {"a birth date the exchange file cannot hold",
     [](mTDeclaration& d) { d.Person.Document.BirthDate = *encodeDate(1899, 12, 31); }, nullptr,
     "Не указана дата рождения", PersonElement::BirthDate},
};

TEST(PersonRules, ThePageAndTheWholeCheckFindTheSame)
{
    for (const PersonCase& test : personCases) {
        SCOPED_TRACE(test.name);
        std::vector<QString> reminders;
        // The reminder count passed in is 1 when the case names a reminder and 0 otherwise, and
        // the shown reminders are collected into the vector.
        const Finding page =
            pageFinding<TfrPersonNaim>(spoiltDeclaration(test.spoil), test.reminder ? 1 : 0, reminders);
        expectFinding(page, test.message, test.element);
        // When a reminder is expected, exactly that one text must have been shown, decoded from
        // UTF-8; otherwise none may have been shown.
        EXPECT_EQ(reminders, test.reminder ? std::vector<QString>{QString::fromUtf8(test.reminder)}
                                           : std::vector<QString>{});
        // The whole check falls back to the page's message unless the case gives its own wording.
        expectFinding(wholeCheckFinding(spoiltDeclaration(test.spoil), CheckDeclarant),
                      test.wholeCheckMessage ? test.wholeCheckMessage : test.message, test.element);
    }
}

} // namespace
