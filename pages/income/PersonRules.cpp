#include "pages/income/PersonRules.h"

#include <algorithm>

#include "controls/IdentityNumbers.h"
#include "controls/ProgramContext.h"
#include "export/FieldCheck.h"
#include "export/FieldLimits.h"
#include "model/DayDate.h"
#include "model/Declaration.h"
#include "model/Trimmed.h"
#include "pages/income/DocumentSeriesLayout.h"

namespace {

// Entrepreneurs and farm heads are registered under their ИНН, which the declaration must name.
bool mustGiveInn(const mTDeclaration& declaration)
{
    return declaration.HasIncomeKind(IncomeKindBusiness) || declaration.TaxpayerCategory == 0
           || declaration.TaxpayerCategory == 1;
}

// A birth date the exchange file can hold; 0, the day of a date never entered, is none.
bool isFileBirthDate(double dayCount)
{
    return FieldValueFailure(FieldFacetOf("СведФЛ1", "ДатаРожд"), dateText(dayCount)).empty();
}

// Whether the country directory, where the program has it, lists the citizenship's code: the
// page's field takes only a country chosen from it.
bool knownCountry(const std::string& code)
{
    const ProgramContext* context = programContext();
    if (!context || !context->referenceDirectories().countries)
        return true;
    const QString wanted = QString::fromStdString(code);
    const auto& countries = context->referenceDirectories().countries->children;
    return std::any_of(countries.begin(), countries.end(),
                       [&](const ReferenceElement& country) { return country.attribute(u"Code") == wanted; });
}

// Why the series and number break the layout their document's kind is typed in, as the page's
// field says it; empty when they follow it. A file may hold any text there.
QString seriesLayoutBreach(const mTPersonDoc& document)
{
    return documentLayoutBreach(documentSeriesLayout(document.DocKind),
                                QString::fromStdString(document.DocSeriesNumber));
}

} // namespace

double earliestBirthDate()
{
    return *encodeDate(1900, 1, 1);
}

std::vector<PersonFailure> personFailures(const mTDeclaration& declaration)
{
    using namespace PersonElement;
    const mTPersonInformation& person = declaration.Person;
    std::vector<PersonFailure> failures;
    if (person.Name.SurName.empty())
        failures.push_back({SurName, QStringLiteral("Не введена фамилия")});
    if (person.Name.FirstName.empty())
        failures.push_back({FirstName, QStringLiteral("Не введено имя")});
    const std::pair<const std::string*, std::pair<Element, const char*>> nameParts[] = {
        {&person.Name.SurName, {SurName, "Фамилия"}},
        {&person.Name.FirstName, {FirstName, "Имя"}},
        {&person.Name.Patronymic, {Patronymic, "Отчество"}}};
    for (const auto& [part, field] : nameParts) {
        if (QString::fromStdString(*part).size() > FieldLimits::NamePart)
            failures.push_back({field.first, QStringLiteral("Поле «%1» длиннее %2 символов")
                                                 .arg(QString::fromUtf8(field.second))
                                                 .arg(FieldLimits::NamePart)});
    }

    const std::uint16_t inn = CheckINN(QString::fromStdString(person.Name.INN), InnPerson);
    if (inn == InnNot12)
        failures.push_back({Inn, QStringLiteral("Длина ИНН должна быть равна 12 цифрам")});
    else if (inn == InnWrong)
        failures.push_back({Inn, QStringLiteral("Номер ИНН введен неверно")});
    else if (inn == InnEmpty) {
        // Anyone but an entrepreneur or a farm head is only reminded of it, on the page.
        const bool required = mustGiveInn(declaration);
        failures.push_back(
            {Inn, QStringLiteral("Не указан ИНН"), !required,
             required ? QStringLiteral("Лицам имеющим доходы от предпринимательской деятельности необходимо ввести ИНН")
                      : QString()});
    }

    // Without a valid ИНН the declarant is known by the identity document, which the exchange
    // file then names with its series and number.
    if (inn != InnValid && person.Document.DocKind == 0)
        failures.push_back({DocumentKind, QStringLiteral("Не указан документ, удостоверяющий личность")});
    const mTPersonDoc& document = person.Document;
    if (document.DocKind != 0 && !FindIdentityDocumentKind(document.DocKind))
        failures.push_back({DocumentKind, QStringLiteral("Вид документа, удостоверяющего личность, записанный в файле "
                                                         "(код %1 «%2»), программе не известен. Выберите вид "
                                                         "документа из списка")
                                              .arg(document.DocKind)
                                              .arg(QString::fromStdString(document.DocKindName))});
    if (document.DocKind != 0 && Trimmed(document.DocSeriesNumber).empty())
        failures.push_back(
            {DocumentSeries, QStringLiteral("Не указаны серия и номер документа, удостоверяющего личность")});
    else if (const QString breach = seriesLayoutBreach(document); document.DocKind != 0 && !breach.isEmpty())
        failures.push_back(
            {DocumentSeries,
             QStringLiteral("Серия и номер документа, удостоверяющего личность, введены неверно. ") + breach});
    const std::string& phone = person.HomePhone.Number;
    if (!phone.empty() && (!FieldForms::allDigits(phone) || QString::fromStdString(phone).size() > FieldLimits::Phone))
        failures.push_back({Phone, QStringLiteral("Контактный телефон указывается цифрами, не более %1, указано «%2»")
                                       .arg(FieldLimits::Phone)
                                       .arg(QString::fromStdString(phone))});
    const double birth = person.Document.BirthDate;
    if (!isFileBirthDate(birth))
        failures.push_back({BirthDate, QStringLiteral("Не указана дата рождения")});
    else if (birth < earliestBirthDate() || birth > today())
        failures.push_back({BirthDate, QStringLiteral("Дата рождения %1 вне допустимых пределов. Введите дату с %2 "
                                                      "по %3")
                                           .arg(QString::fromStdString(dateText(birth)),
                                                QString::fromStdString(dateText(earliestBirthDate())),
                                                QString::fromStdString(dateText(today())))});
    const std::string& country = person.Foreigner.CountryCode;
    const bool countryFits = FieldValueFailure(FieldFacetOf("СведФЛ1", "ОКСМ"), country).empty();
    if (!country.empty() && (!countryFits || !knownCountry(country)))
        failures.push_back({Citizenship, QStringLiteral("Код страны гражданства, записанный в файле (%1), в "
                                                        "справочнике стран не найден. Выберите страну гражданства")
                                             .arg(QString::fromStdString(country))});
    return failures;
}
