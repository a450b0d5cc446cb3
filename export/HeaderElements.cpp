/*
 * Writes the head of the exchange file: the Документ element with its form attributes, then the
 * taxpayer under СвНП/НПФЛ3, then Подписант. `AddDocumentHeader` checks the correction number and
 * declaration type first, then calls `addTaxpayer` and `addSigner` in that order, which fixes the
 * order of the elements under Документ. Bad input ends the export by throwing. Before any element
 * exists it throws `ExportError` with the file path in the message. After that it throws
 * `FieldRefusal`, which carries the new element, the attribute and a message with a {field}
 * placeholder. `SplitRepresentativeName` splits the representative's free-text name into three
 * parts, counted in windows-1251 characters.
 */
#include "export/HeaderElements.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "computation/Residency.h"
#include "computation/TaxYearFigures.h"
#include "export/FieldLimits.h"
#include "export/XmlWriter.h"
#include "model/Cp1251.h"
#include "model/Declaration.h"
#include "model/Money.h"
#include "model/Trimmed.h"

namespace {

// The length each name part is cut to by `leadingWord`, and the most kept for the representative's
// patronymic.
constexpr std::size_t NamePartLength = FieldLimits::NamePart;

// The code of the document the taxpayer files, by the category chosen on the initial-data page.
std::optional<std::string_view> documentCode(std::uint8_t taxpayerCategory)
{
    // Category 4 has no row, so it, like any value above 6, yields no code and makes `addTaxpayer`
    // refuse the file.
    static constexpr std::pair<std::uint8_t, std::string_view> codes[] = {
        {0, "720"}, // individual entrepreneur
        {1, "770"}, // head of a peasant (farm) household
        {2, "730"}, // private notary
        {3, "740"}, // lawyer
        {5, "760"}, // other natural person
        {6, "750"}, // arbitration manager
    };
    for (const auto& [category, code] : codes)
        if (category == taxpayerCategory)
            return code;
    return std::nullopt;
}

// The OKSM code of the citizenship, three digits: Russia when none is given.
std::string countryCode(std::string_view stored)
{
    // Trimming first makes a code of blanks count as missing, so it falls back to Russia.
    std::string code(Trimmed(stored));
    if (code.empty())
        code = "643";
    // Left-pads short codes with zeros, so "56" becomes "056"; a code of three or more characters
    // is kept as it is.
    if (code.size() < 3)
        code.insert(0, 3 - code.size(), '0');
    return code;
}

// The text before the first blank, or the whole text, cut to the length of a name part.
std::string_view leadingWord(std::string_view text)
{
    // `find` gives npos when there is no blank, and `min` then cuts the whole text to the
    // name-part length. For "Иванов Пётр" the result is "Иванов".
    return Trimmed(text.substr(0, std::min(text.find(' '), NamePartLength)));
}

// Up to `count` characters starting at position `length`. When `length` reaches or passes the end,
// it returns an empty view instead of calling `substr`, which throws past the end.
std::string_view after(std::string_view text, std::size_t length, std::size_t count)
{
    return length < text.size() ? text.substr(length, count) : std::string_view();
}

void addTaxpayer(xmlNode* document, const ExportContext& context)
{
    const mTDeclaration& decl = context.Decl;
    const mTPersonInformation& person = decl.Person;

    // СвНП holds only НПФЛ3 here; all the taxpayer's details go under НПФЛ3.
    xmlNode* taxpayer = AddXmlElement(AddXmlElement(document, "СвНП"), "НПФЛ3");
    const auto code = documentCode(decl.TaxpayerCategory);
    if (!code)
        throw FieldRefusal(taxpayer, "ДокПредст",
                           "Для категории налогоплательщика с кодом " + std::to_string(decl.TaxpayerCategory)
                               + " нет кода представляемого документа ({field}).");
    SetXmlAttribute(taxpayer, "ДокПредст", *code);
    // Residency decides the status, so a non-resident declaration is written with status "2".
    SetXmlAttribute(taxpayer, "Статус", IsResidentDeclaration(decl) ? "1" : "2");
    // Blanks alone leave the phone out, but a phone that is written keeps its blanks.
    if (!Trimmed(person.HomePhone.Number).empty())
        SetXmlAttribute(taxpayer, "Тлф", person.HomePhone.Number);

    xmlNode* name = AddXmlElement(taxpayer, "ФИОФЛ");
    SetXmlAttribute(name, "Фамилия", person.Name.SurName);
    SetXmlAttribute(name, "Имя", person.Name.FirstName);
    if (!Trimmed(person.Name.Patronymic).empty())
        SetXmlAttribute(name, "Отчество", person.Name.Patronymic);

    // An INN selects СведФЛ1 with ИННФЛ; without one, СведФЛ2 is written. Both elements then get
    // the same birth date and country.
    const bool hasInn = !context.Inn.empty();
    xmlNode* details = AddXmlElement(taxpayer, hasInn ? "СведФЛ1" : "СведФЛ2");
    if (hasInn)
        SetXmlAttribute(details, "ИННФЛ", context.Inn);
    // The birth date is checked against the export date, which `AddDocumentHeader` also writes as
    // ДатаДок.
    if (person.Document.BirthDate > context.ExportDate)
        throw FieldRefusal(details, "ДатаРожд", "Дата рождения позже даты документа ({field}).");
    SetDateAttribute(details, "ДатаРожд", person.Document.BirthDate);
    SetXmlAttribute(details, "ОКСМ", countryCode(person.Foreigner.CountryCode));

    // Without an INN the identity document is the taxpayer's only identification.
    if (hasInn && person.Document.DocKind == 0)
        return;
    // Added before the checks so that each refusal can point at this element.
    xmlNode* identity = AddXmlElement(details, "УдЛичн");
    if (person.Document.DocKind == 0)
        throw FieldRefusal(identity, "КодВидДок", "Не выбран вид документа, удостоверяющего личность: {field}.");
    if (!FindIdentityDocumentKind(person.Document.DocKind))
        throw FieldRefusal(identity, "КодВидДок",
                           "Кода вида документа " + std::to_string(person.Document.DocKind)
                               + " нет в списке видов документов, удостоверяющих личность ({field}).");
    // Written only after the kind is found among the identity document kinds.
    SetXmlAttribute(identity, "КодВидДок", TwoDigitText(person.Document.DocKind));
    SetXmlAttribute(identity, "СерНомДок", person.Document.DocSeriesNumber);
}

void addSigner(xmlNode* document, const mTDeclaration& decl)
{
    xmlNode* signer = AddXmlElement(document, "Подписант");
    // The code is checked before it is mapped, so only known signer codes reach the "1"/"2" choice
    // below.
    if (!IsSignerCode(decl.Signer))
        throw FieldRefusal(signer, "ПрПодп",
                           "Кто подписывает декларацию, записано кодом " + std::to_string(decl.Signer)
                               + ", которого нет среди признаков подписанта ({field}).");
    // Code 0 is the taxpayer, written as "1"; any other accepted code is a representative, written
    // as "2", with a name and a document.
    const bool representative = decl.Signer != 0;
    SetXmlAttribute(signer, "ПрПодп", representative ? "2" : "1");
    if (!representative)
        return;

    const RepresentativeName parts = SplitRepresentativeName(decl.RepresentativeName);
    xmlNode* name = AddXmlElement(signer, "ФИО");
    SetXmlAttribute(name, "Фамилия", parts.surname);
    SetXmlAttribute(name, "Имя", parts.firstName);
    // An empty patronymic leaves out the attribute, while the surname and first name are always
    // set. `SplitRepresentativeName` gives each of them at least a blank.
    if (!parts.patronymic.empty())
        SetXmlAttribute(name, "Отчество", parts.patronymic);
    // The authority document's name is written as stored, even when empty.
    SetXmlAttribute(AddXmlElement(signer, "СвПред"), "НаимДок", decl.RepresentativeDocument);
}

} // namespace

RepresentativeName SplitRepresentativeName(std::string_view fullName)
{
    // The parts are cut by characters, which are the bytes of windows-1251.
    std::string bytes;
    try {
        // Working in windows-1251 makes one byte one character, so the length limits and offsets
        // below count characters. A name the encoding cannot hold ends the export with the
        // converter's message.
        bytes = cp1251::fromUtf8(fullName);
    } catch (const cp1251::EncodeError& e) {
        throw ExportError(std::string("Ошибка в выгрузке. Имя представителя нельзя записать в кодировке windows-1251: ")
                          + e.what());
    }
    const std::string_view name = Trimmed(bytes);

    // Each part is taken from behind the previous one as written, a blank standing in for an
    // empty part counted as one character.
    std::string surname(leadingWord(name));
    // A blank stands in for a missing surname, so the offset below still skips one character.
    if (surname.empty())
        surname = " ";
    // Example: "Иванов Пётр Сергеевич" gives surname "Иванов", six bytes. The rest is " Пётр
    // Сергеевич", trimmed to "Пётр Сергеевич". That gives first name "Пётр" and patronymic
    // "Сергеевич". An empty name yields " ", " " and "".
    const std::string_view rest = Trimmed(after(name, surname.size(), 1000));
    std::string firstName(leadingWord(rest));
    if (firstName.empty())
        firstName = " ";
    // Only the patronymic is cut to the name-part length here; it may hold several words.
    const std::string_view patronymic = Trimmed(after(rest, firstName.size(), NamePartLength));

    // Converted back to UTF-8 for the XML writer; the blanks standing in for empty parts are kept.
    return {cp1251::toUtf8(surname), cp1251::toUtf8(firstName), cp1251::toUtf8(patronymic)};
}

xmlNode* AddDocumentHeader(xmlNode* root, const ExportContext& context)
{
    const mTDeclaration& decl = context.Decl;
    // Closing a business changes both the period code and the reporting year written below.
    const bool closingBusiness = decl.DeclarationType == DeclarationClosingBusiness;
    // Checked before any element exists, so the error names the path itself instead of using
    // `FieldRefusal`.
    if (!IsCorrectionNumber(decl.CorrectionNumber))
        throw ExportError("Ошибка в выгрузке. Номер корректировки " + std::to_string(decl.CorrectionNumber)
                          + " должен быть от " + std::to_string(FirstCorrectionNumber) + " до "
                          + std::to_string(LastCorrectionNumber) + " (поле Файл/Документ/@НомКорр).");

    xmlNode* document = AddXmlElement(root, "Документ");
    // Any other type would be written as a non-resident's.
    if (!IsDeclarationType(decl.DeclarationType))
        throw FieldRefusal(document, "Период",
                           "Тип декларации записан кодом " + std::to_string(decl.DeclarationType)
                               + ", которого нет среди типов декларации ({field}).");
    // A fixed form code, the same for every declaration.
    SetXmlAttribute(document, "КНД", "1151020");
    SetDateAttribute(document, "ДатаДок", context.ExportDate);
    // Only the closing-business type gets the other period code; every other accepted type shares
    // one.
    SetXmlAttribute(document, "Период", closingBusiness ? "86" : "34");
    // A business is closed in the declaration of the year after.
    SetXmlAttribute(document, "ОтчетГод", std::to_string(closingBusiness ? TaxYear + 1 : TaxYear));
    SetXmlAttribute(document, "КодНО", context.TaxOfficeCode);
    SetXmlAttribute(document, "НомКорр", std::to_string(decl.CorrectionNumber));

    // The taxpayer must come before the signer, so these two calls cannot be swapped.
    addTaxpayer(document, context);
    addSigner(document, decl);
    return document;
}
