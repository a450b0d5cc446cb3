/*
 * Writes the income sections of the exchange file from the computed summary sheets in
 * `context.Svod`: Russian-source income, foreign income, exempt income and sales of real estate.
 * Each `Add…` function appends elements under the НДФЛ3 node it is given. The Russian and foreign
 * functions first check the declaration's own data and throw `FieldRefusal` on a value its page
 * would not accept. Amounts pass through the money, whole-rouble and positive-money setters; codes
 * and texts are copied from the sheet rows as they stand. The foreign section pairs each sheet row
 * with the stored income at the same index.
 */
#include "export/IncomeElements.h"

#include <string>
#include <string_view>

#include "computation/ForeignIncomeFields.h"
#include "computation/IncomeDictCode.h"
#include "computation/Residency.h"
#include "computation/Summary.h"
#include "computation/TaxYearFigures.h"
#include "export/FieldLimits.h"
#include "export/XmlWriter.h"
#include "model/CurrencyIncome.h"
#include "model/DayDate.h"
#include "model/Declaration.h"
#include "model/NumberText.h"
#include "model/Trimmed.h"

namespace {

// A count of UTF-8 characters, not bytes, applied through `firstCharacters`.
constexpr std::size_t PersonNameLength = FieldLimits::PayerPersonName;
// The row of the Russian-source sheet that holds the tax withheld on code-2620 income.
constexpr std::string_view Withheld2620Kind = "35";

// Leaves the attribute out rather than writing it empty.
void setIfNotEmpty(xmlNode* element, const char* name, const std::string& value)
{
    if (!value.empty())
        SetXmlAttribute(element, name, value);
}

// The first `count` characters of a UTF-8 text.
std::string_view firstCharacters(std::string_view text, std::size_t count)
{
    // Each step passes one lead byte and then every continuation byte, the bytes whose top two
    // bits are 10. A count of 0 gives an empty view, and a text with fewer characters comes back
    // whole. With count 2 on a text of two-byte letters, the loop stops after four bytes.
    std::size_t end = 0;
    for (std::size_t characters = 0; end < text.size() && characters < count; ++characters) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end;
    }
    return text.substr(0, end);
}

// A payer with an organisation's ten-digit INN and a KPP is an organisation; any other is
// written as a person, whose INN may be missing.
void addPayer(xmlNode* income, const bmPril1Rec& row)
{
    // Both conditions are needed. A ten-character INN without a KPP, or a twelve-character one, is
    // written under ИстФЛИн.
    if (row.ИНН.size() == 10 && !row.КПП.empty()) {
        xmlNode* organisation = AddXmlElement(income, "ИстЮЛ");
        // The organisation's name and codes are copied untrimmed; only the person's name below is
        // trimmed and cut.
        SetXmlAttribute(organisation, "Наим", row.Наим);
        SetXmlAttribute(organisation, "ИННЮЛ", row.ИНН);
        SetXmlAttribute(organisation, "КПП", row.КПП);
        return;
    }
    xmlNode* person = AddXmlElement(income, "ИстФЛИн");
    // Trimmed before the cut, so leading blanks do not use up the character limit.
    SetXmlAttribute(person, "ФИОИн", std::string(firstCharacters(Trimmed(row.Наим), PersonNameLength)));
    if (!Trimmed(row.ИНН).empty())
        SetXmlAttribute(person, "ИННФЛ", row.ИНН);
}

std::string datesWords(DateBounds bounds)
{
    // Builds the "с … по …" words a refusal uses to state an allowed date range.
    return "с " + dateText(bounds.first) + " по " + dateText(bounds.last);
}

// A value of a foreign income that its field on the page refuses is neither counted nor written,
// however the checks were answered: the file is refused, naming the field.
void refuseWhatItsFieldsRefuse(xmlNode* element, const mTCurrencyIncome& income)
{
    // The checks run in a fixed order, and the first that fails throws, so the user meets one
    // refusal at a time. The source name comes first and the КИК tax sum last.
    if (Trimmed(income.SourceName).empty())
        throw FieldRefusal(element, "НаимИстДох", "Не заполнено {field}.");
    if (!IsSourceCountryCode(income.SourceCountry))
        throw FieldRefusal(element, "ОКСМИст",
                           "Код страны «" + income.SourceCountry + "» в {field} не выбран из справочника стран"
                               + (income.SourceCountry == NoCountryCode ? ": код 999 допускается только для "
                                                                          "страны зачисления."
                                                                        : "."));
    if (!IsCountryCode(income.CreditCountry))
        throw FieldRefusal(element, "ОКСМЗач",
                           "Код страны «" + income.CreditCountry + "» в {field} не выбран из справочника стран.");
    const std::string incomeCode = std::to_string(income.IncomeCode);
    if (!IsForeignIncomeCode(income.IncomeCode))
        throw FieldRefusal(element, "ВидДоход",
                           "Код дохода " + incomeCode + " в {field} не входит в справочник видов доходов, полученных "
                                                        "за пределами РФ.");
    // A deduction code is valid only with certain income codes, so it is checked against the
    // income code after that code is known.
    if (!IsForeignDeductionCode(income.IncomeCode, income.DeductionCode))
        throw FieldRefusal(element, "ВидДоход",
                           "Код вычета (расхода) " + std::to_string(income.DeductionCode)
                               + " справочник не предусматривает для кода дохода " + incomeCode + " ({field}).");
    if (!IsWithin(ForeignIncomeDateBounds(), income.IncomeDate))
        throw FieldRefusal(element, "ДатаДох",
                           "Дата «" + dateText(income.IncomeDate) + "» в {field} лежит вне " + std::to_string(TaxYear)
                               + " года.");
    // The payment date matters only when some tax was paid; with a zero tax amount, any date
    // passes.
    if (income.TaxAmount != Currency() && !IsWithin(ForeignTaxPaymentDateBounds(), income.TaxPaymentDate))
        throw FieldRefusal(element, "ДатаУплНал",
                           "Дата «" + dateText(income.TaxPaymentDate) + "» в {field} лежит вне дат "
                               + datesWords(ForeignTaxPaymentDateBounds()) + ".");
    // Both lambdas throw, so each call ends the function just as a direct throw would.
    const auto refuseFigure = [element](std::string_view attribute, const std::string& what) {
        throw FieldRefusal(element, attribute, what + " в {field}: такого значения поле не принимает.");
    };
    const auto refuseRoubles = [element](std::string_view attribute, Currency roubles, const char* amount) {
        throw FieldRefusal(element, attribute,
                           "Сумма " + currencyText(roubles) + " в {field} не равна сумме " + amount
                               + " в валюте по курсу: введите сумму в валюте или курс заново.");
    };
    // The units and rate of each row are checked together, and the message shows both.
    if (!RateRowFits(income.IncomeDateUnits, income.IncomeDateRate))
        refuseFigure("КурсВалютДох", "Курс " + currencyText(income.IncomeDateRate) + " руб. за "
                                         + std::to_string(income.IncomeDateUnits) + " ед.");
    if (!RateRowFits(income.TaxDateUnits, income.TaxDateRate))
        refuseFigure("КурсВалютНал", "Курс " + currencyText(income.TaxDateRate) + " руб. за "
                                         + std::to_string(income.TaxDateUnits) + " ед.");
    if (!FitsDigits(income.IncomeAmount, ForeignAmountDigits))
        refuseFigure("ДоходИноВал", "Сумма " + currencyText(income.IncomeAmount));
    if (!FitsDigits(income.TaxAmount, ForeignAmountDigits))
        refuseFigure("НалУплИноВал", "Сумма " + currencyText(income.TaxAmount));
    // The deduction is written nowhere, but counted in the tax due: it is refused with its income.
    if (!FitsDigits(income.DeductionSum, ForeignAmountDigits))
        refuseFigure("ВидДоход", "Сумма вычета (расхода) " + currencyText(income.DeductionSum) + " к доходу");
    // The rouble sums must equal the currency amount converted at the stored rate. Any difference
    // is refused at the rouble field, with advice to enter the currency amount or the rate again.
    if (ForeignIncomeAtRate(income) != income.IncomeRoubles)
        refuseRoubles("ДоходИноРуб", income.IncomeRoubles, "дохода");
    if (ForeignTaxAtRate(income) != income.TaxRoubles)
        refuseRoubles("НалУплИноРуб", income.TaxRoubles, "налога");
    // Company fields filled in for an income code that does not ask for them are refused at the
    // income code.
    if (holdsCompanyFieldsNotAsked(income))
        throw FieldRefusal(element, "ВидДоход",
                           "Сведения о КИК к коду дохода " + incomeCode + " в {field} не относятся.");
    // An empty number passes; only a number that is present must have the stated shape.
    if (!income.CompanyNumber.empty() && !IsCompanyNumber(income.CompanyNumber))
        throw FieldRefusal(element, "НомерКИК",
                           "Номер «" + income.CompanyNumber + "» в {field} пишется двумя заглавными русскими "
                                                               "буквами, пробелом и пятью цифрами.");
    // Kopecks and too many digits are refused where the sum is written.
    if (income.Line150Sum < Currency())
        refuseFigure("НалИсчКИК", "Сумма " + currencyText(income.Line150Sum));
}

void addForeignIncome(xmlNode* foreign, const bmPril2Rec& row, const mTCurrencyIncome& stored)
{
    // Added before the checks, which refuse against this element; `AddForeignIncomeElements`
    // passes the stored income with the same index.
    xmlNode* income = AddXmlElement(foreign, "РасчДохНалИно");
    refuseWhatItsFieldsRefuse(income, stored);
    // The checks above ran on the stored income, while everything written from here on comes from
    // the sheet row.
    SetXmlAttribute(income, "ОКСМИст", row.ОКСМИст);
    SetXmlAttribute(income, "ОКСМЗач", row.ОКСМЗач);
    SetXmlAttribute(income, "НаимИстДох", row.НаимИстДох);
    SetXmlAttribute(income, "КодВалют", row.КодВалют);
    SetXmlAttribute(income, "ВидДоход", row.ВидДоход);
    // The sheet marks a missing company number with "-", and the attribute is then left out.
    if (row.НомерКИК != "-")
        SetXmlAttribute(income, "НомерКИК", row.НомерКИК);
    SetDateAttribute(income, "ДатаДох", row.ДатаДох);
    setIfNotEmpty(income, "Ставка", row.Ставка);
    SetXmlAttribute(income, "КурсВалютДох", row.КурсВалютДох);
    // The sheet keeps these amounts as field texts too, but clamped to nines where they do not
    // fit; written from the amounts, a figure too long fails the export instead.
    SetMoneyAttribute(income, "ДоходИноВал", row.IncomeInCurrency);
    SetMoneyAttribute(income, "ДоходИноРуб", row.IncomeInRoubles);
    // Whether the exempt amount is written depends on the sheet's text; the value written is the
    // amount.
    if (!row.ДоходОсв.empty())
        SetMoneyAttribute(income, "ДоходОсв", row.ExemptAmount);
    if (row.КодВидОсв != 0)
        SetXmlAttribute(income, "КодВидОсв", std::to_string(row.КодВидОсв));
    // A stored 1 is written as "1", and any other non-zero value as "2".
    if (row.ПорядПрибКИК != 0)
        SetXmlAttribute(income, "ПорядПрибКИК", row.ПорядПрибКИК == 1 ? "1" : "2");
    // The payment date, rate and both tax sums appear only when tax was paid in currency.
    if (row.TaxPaidInCurrency > Currency()) {
        SetDateAttribute(income, "ДатаУплНал", row.ДатаУплНал);
        setIfNotEmpty(income, "КурсВалютНал", row.КурсВалютНал);
        SetMoneyAttribute(income, "НалУплИноВал", row.TaxPaidInCurrency);
        SetMoneyAttribute(income, "НалУплИноРуб", row.TaxPaidInRoubles);
    }
    // These three sums are written in whole roubles, each only when the sheet's text for it is not
    // empty.
    if (!row.НалИсчКИК.empty())
        SetWholeAttribute(income, "НалИсчКИК", row.KIKTaxWithheld);
    if (!row.НалЗачРФОбщ.empty())
        SetWholeAttribute(income, "НалЗачРФОбщ", row.TaxInRussia);
    if (!row.НалогЗачРФОбщ.empty())
        SetWholeAttribute(income, "НалогЗачРФОбщ", row.TaxCredit);
}


} // namespace

// Every line of every source is checked before any income element is written, so a refusal leaves
// no partial section. Sources are numbered from 1 in list order for the message. Lines of the 13
// and 15 lists are checked with the month only for a resident, and lines of the 99 list never. The
// ДоходИстРФ element is added inside the throw only so the refusal has an element to point at.
void AddRussianIncomeElements(xmlNode* ndfl3, const ExportContext& context)
{
    // A line the computation could not count as it stands would be left out of every base.
    const mTDeclaration& decl = context.Decl;
    const bool resident = IsResidentDeclaration(decl);
    for (std::size_t number = 1; const auto& source : decl.Sources) {
        const std::pair<const OwnedList<mTIncome>*, bool> lists[] = {
            {&source->Incomes13, resident}, {&source->Incomes15, resident}, {&source->Incomes99, false}};
        for (const auto& [lines, withMonth] : lists) {
            for (const auto& line : *lines) {
                if (const std::string failure = PayerLineCodeFailure(*line, withMonth); !failure.empty())
                    throw FieldRefusal(AddXmlElement(ndfl3, "ДоходИстРФ"), "ВидДоход",
                                       "Источник выплаты № " + std::to_string(number) + ": " + failure + " ({field}).");
            }
        }
        ++number;
    }
    // One ДоходИстРФ for each sheet row, in the sheet's order, apart from the withheld-2620 row.
    for (const bmPril1Rec& row : context.Svod.Pril1.Rows) {
        if (row.ВидДоход == Withheld2620Kind)
            continue;
        xmlNode* income = AddXmlElement(ndfl3, "ДоходИстРФ");
        SetXmlAttribute(income, "ВидДоход", row.ВидДоход);
        setIfNotEmpty(income, "Ставка", row.Ставка);
        setIfNotEmpty(income, "ОКТМО", row.ОКТМО);
        // The income is written with kopecks and the withheld tax as a whole sum.
        SetMoneyAttribute(income, "Доход", row.Доход);
        SetWholeAttribute(income, "НалУдерж", row.НалУдерж);
        addPayer(income, row);
    }
}

void AddForeignIncomeElements(xmlNode* ndfl3, const ExportContext& context)
{
    const kTSvodSumPril2& sheet = context.Svod.Pril2;
    // With no foreign rows, not even the empty ДоходИстИно element is written.
    if (sheet.Rows.empty())
        return;
    xmlNode* foreign = AddXmlElement(ndfl3, "ДоходИстИно");
    // The sheet holds one row for each foreign income, in the order of the list.
    for (std::size_t i = 0; i < sheet.Rows.size(); ++i)
        addForeignIncome(foreign, sheet.Rows[i], context.Decl.CurrencyIncomes[i]);
}

void AddNonTaxableIncomeElements(xmlNode* ndfl3, const ExportContext& context)
{
    const kTSvodSumPril4& sheet = context.Svod.Pril4;
    // A total of zero or less leaves out the whole section. The total, known to be positive here,
    // is written with `SetMoneyAttribute` at the end; the parts use the positive-money setter.
    if (sheet.ДохНеНалОбщ <= Currency())
        return;
    xmlNode* exempt = AddXmlElement(ndfl3, "ДоходОсвПрев");
    SetPositiveMoneyAttribute(exempt, "МатПомРожд", sheet.МатПомРожд);
    SetPositiveMoneyAttribute(exempt, "СтоимПодар", sheet.СтоимПодар);
    SetPositiveMoneyAttribute(exempt, "СтоимПриз", sheet.СтоимПриз);
    SetPositiveMoneyAttribute(exempt, "МатПомРаб", sheet.МатПомРаб);
    SetPositiveMoneyAttribute(exempt, "ВозмМед", sheet.ВозмМед);
    SetPositiveMoneyAttribute(exempt, "ПризРекл", sheet.ПризРекл);
    SetPositiveMoneyAttribute(exempt, "МатПомИнв", sheet.МатПомИнв);
    SetPositiveMoneyAttribute(exempt, "ВыигрЛотер", sheet.ВыигрЛотер);
    SetPositiveMoneyAttribute(exempt, "МатПомОбр", sheet.МатПомОбр);
    SetPositiveMoneyAttribute(exempt, "ПомПодар", sheet.ПомПодар);
    SetPositiveMoneyAttribute(exempt, "ДопСВПенс", sheet.ДопСВПенс);
    SetPositiveMoneyAttribute(exempt, "ДоходИн", sheet.ДоходИн);
    SetMoneyAttribute(exempt, "ДохНеНалОбщ", sheet.ДохНеНалОбщ);
}

void AddPropertySaleIncomeElements(xmlNode* ndfl3, const ExportContext& context)
{
    // Each sale becomes its own ДохПродОНИ directly under НДФЛ3, with no wrapping element, and an
    // empty list writes nothing.
    for (const mbPrilA& row : context.Svod.Pril1_Dop.Rows) {
        xmlNode* sale = AddXmlElement(ndfl3, "ДохПродОНИ");
        // Five attributes are written for every sale: the cadastral number as text and four
        // amounts.
        SetXmlAttribute(sale, "НомКадОтчуждОНИ", row.НомКадОтчуждОНИ);
        SetMoneyAttribute(sale, "КадСтоимГодРег", row.КадСтоимГодРег);
        SetMoneyAttribute(sale, "ДохПродЦенаДог", row.ДохПродЦенаДог);
        SetMoneyAttribute(sale, "КадСтоимКоэф", row.КадСтоимКоэф);
        SetMoneyAttribute(sale, "ДохПродНалОбл", row.ДохПродНалОбл);
    }
}
