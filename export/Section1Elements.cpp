/*
 * Builds the section-1 part of the declaration's XML under the ndfl3 node from the computed
 * summary. Stored application values are checked first, and a bad one throws a FieldRefusal that
 * points at the element and attribute where the value would sit. Then comes the sums element, with
 * one child per summary row and advance-payment children for one or two budget codes. Offset and
 * refund applications are appended last. Every writer appends in order, so the element order in
 * the file follows the call order in AddSection1Elements.
 */
#include "export/Section1Elements.h"

#include <string>

#include "computation/Summary.h"
#include "export/FieldLimits.h"
#include "export/XmlWriter.h"
#include "model/Declaration.h"
#include "model/Money.h"
#include "model/Trimmed.h"

namespace {

// One СумНалПуИскл227 element per summary row, in row order. An empty Rows list writes none,
// leaving the sums element to the advance-payment children.
void addSumsByCode(xmlNode* sums, const kTSvodSumR1& section1)
{
    for (const bmTList1& row : section1.Rows) {
        xmlNode* element = AddXmlElement(sums, "СумНалПуИскл227");
        SetXmlAttribute(element, "КБК", row.КБК);
        SetXmlAttribute(element, "ОКТМО", Trimmed(row.ОКТМО)); // typed with blanks around it, as the check takes it
        SetWholeAttribute(element, "ПодлУпл", row.ПодлУпл);
        SetWholeAttribute(element, "ПодлВозв", row.ПодлВозв);
    }
}

// A period's advance payment, or its reduction written with a minus sign.
void setPeriodAmount(xmlNode* element, const char* attribute, Currency payable, Currency reduction)
{
    // Payable wins when both amounts are positive. When neither is positive, the attribute is left
    // off entirely. For example, payable 0 and reduction 500 writes the reduction form.
    if (payable > Currency())
        SetWholeAttribute(element, attribute, payable);
    else if (reduction > Currency())
        SetReductionAttribute(element, attribute, reduction);
}

void addAdvancePayments(xmlNode* sums, const kTSvodSumR1_punkt2& advances, const std::string& kbk,
                        const AdvancePaymentsOfCode& code)
{
    // A default Currency holds 0 units, so every test below means strictly positive.
    const Currency zero;
    xmlNode* element = AddXmlElement(sums, "СумНалПу227");
    SetXmlAttribute(element, "КБК", kbk);
    // The quarter's OKTMO goes out only with a positive quarter advance, and only when it is not
    // empty.
    if (code.АвПУКв > zero) {
        SetWholeAttribute(element, "АвПУКв", code.АвПУКв);
        if (!advances.ОКТМО_Кв.empty())
            SetXmlAttribute(element, "ОКТМО_Кв", advances.ОКТМО_Кв);
    }
    // Same condition as the setPeriodAmount call below, so the half-year OKTMO appears exactly
    // when a half-year amount is written.
    if (!advances.ОКТМО_Пг.empty() && (code.HalfYearPayable > zero || code.HalfYearReduction > zero))
        SetXmlAttribute(element, "ОКТМО_Пг", advances.ОКТМО_Пг);
    setPeriodAmount(element, "АвПУУменПг", code.HalfYearPayable, code.HalfYearReduction);
    if (!advances.ОКТМО_9м.empty() && (code.NineMonthsPayable > zero || code.NineMonthsReduction > zero))
        SetXmlAttribute(element, "ОКТМО_9м", advances.ОКТМО_9м);
    setPeriodAmount(element, "АвПУУмен9м", code.NineMonthsPayable, code.NineMonthsReduction);
    // Unlike the period OKTMOs above, this one is always written, and it is trimmed first.
    SetXmlAttribute(element, "ОКТМО_Пер", Trimmed(advances.ОКТМО_Пер));
    // For the year the reduction comes first, and a year without either is written as 0.
    if (code.YearReduction > zero)
        SetReductionAttribute(element, "НалПУУменПер", code.YearReduction);
    else
        SetWholeAttribute(element, "НалПУУменПер", code.YearPayable);
}

void addOffset(xmlNode* applications, const bmTRecord1_ZachNalog& offset)
{
    // If a payment's purpose is neither "1" nor "2", the throw happens after that payment's
    // element has been added. The refusal can therefore point at it, and the elements written
    // before it stay in the tree.
    xmlNode* element = AddXmlElement(applications, "ЗаявЗач");
    SetXmlAttribute(element, "НомерЗаяв", offset.НомерЗаяв);
    SetXmlAttribute(element, "КБК", offset.КБК);
    SetXmlAttribute(element, "ОКТМО", offset.ОКТМО);
    for (const bmTRecord1_PlNalog& payment : offset.Payments) {
        xmlNode* line = AddXmlElement(element, "СвНОПрПост");
        if (payment.ПрЗач != "1" && payment.ПрЗач != "2")
            throw FieldRefusal(line, "ПрЗач",
                               "В заявлении о зачете не выбрано, в счет чего зачесть налог: погашения недоимки "
                               "или предстоящих платежей ({field}).");
        SetXmlAttribute(line, "ПрЗач", payment.ПрЗач);
        SetMoneyAttribute(line, "Сумма", payment.Сумма);
        SetXmlAttribute(line, "КБК", payment.КБК);
        SetXmlAttribute(line, "ОКТМО", payment.ОКТМО);
        SetXmlAttribute(line, "КодНОПрПост", payment.КодНОПрПост);
    }
}

void addRefund(xmlNode* applications, const bmTRecord1_Bank& refund)
{
    xmlNode* element = AddXmlElement(applications, "ЗаявВозвр");
    SetXmlAttribute(element, "НомерЗаяв", refund.НомерЗаяв);
    SetMoneyAttribute(element, "Сумма", refund.Сумма);
    SetXmlAttribute(element, "КБК", refund.КБК);
    SetXmlAttribute(element, "ОКТМО", refund.ОКТМО);

    xmlNode* account = AddXmlElement(element, "СвСчБанк");
    SetXmlAttribute(account, "НаимБанк", refund.НаимБанк);
    SetXmlAttribute(account, "БИК", refund.БИК);
    SetXmlAttribute(account, "ВидСч", refund.ВидСч);
    SetXmlAttribute(account, "НомСч", refund.НомСч);

    // The holder is nested inside the account, which is nested inside the application.
    xmlNode* holder = AddXmlElement(account, "ФИО");
    SetXmlAttribute(holder, "Фамилия", refund.Фамилия);
    SetXmlAttribute(holder, "Имя", refund.Имя);
    // The patronymic is tested after trimming but written as stored, so surrounding blanks survive
    // when it is written.
    if (!Trimmed(refund.Отчество).empty())
        SetXmlAttribute(holder, "Отчество", refund.Отчество);
}

// Offset applications first, then refund applications, each in the order made.
void addApplications(xmlNode* ndfl3, const kTSvodKudaTratit& application)
{
    // With no applications of either kind, no ЗаявЗачВозвр element is written at all.
    if (application.Offsets.empty() && application.Refunds.empty())
        return;
    xmlNode* applications = AddXmlElement(ndfl3, "ЗаявЗачВозвр");
    for (const bmTRecord1_ZachNalog& offset : application.Offsets)
        addOffset(applications, offset);
    for (const bmTRecord1_Bank& refund : application.Refunds)
        addRefund(applications, refund);
}

// A stored value of an application that its page's field takes none like: the computation would
// write the account as a deposit or carry a sum of another form, so the export refuses it.
void refuseStoredValues(xmlNode* ndfl3, const mTDeclaration& decl)
{
    // The number of integer digits allowed is the total digits minus the fraction digits of the
    // refund sum's field.
    constexpr FieldFacet sum = FieldFacetOf("ЗаявВозвр", "Сумма");
    const auto fits = [&](Currency amount) {
        return AmountFitsDigits(amount, sum.totalDigits - sum.fractionDigits, sum.fractionDigits);
    };
    // Numbering starts at 1 and runs over offsets and refunds together in stored order. For
    // example, a refund stored third is called "Заявление № 3".
    for (std::size_t number = 1; const auto& application : decl.Tratas) {
        const std::string which = "Заявление № " + std::to_string(number++) + ": ";
        // The refusal names the field where the file would hold the value.
        const auto refused = [&](const char* child, const char* attribute, const std::string& reason) {
            // Each refusal builds a fresh ЗаявЗачВозвр path under ndfl3 for the kind of the
            // failing application, not the exported element.
            xmlNode* element = AddXmlElement(AddXmlElement(ndfl3, "ЗаявЗачВозвр"),
                                             application->IsRefund != 0 ? "ЗаявВозвр" : "ЗаявЗач");
            if (child)
                element = AddXmlElement(element, child);
            return FieldRefusal(element, attribute, which + reason + " ({field}).");
        };
        // The sum is checked before the code, so a record wrong in both is refused for its sum.
        if (application->IsRefund != 0) {
            if (!fits(application->RefundSum))
                throw refused(nullptr, "Сумма",
                              "сумма возврата не может быть меньше нуля или иметь более двух знаков после запятой");
            if (!IsTrataChoice(application->AccountKind))
                throw refused("СвСчБанк", "ВидСч",
                              "вид счета записан кодом " + std::to_string(application->AccountKind)
                                  + ", которого нет среди видов счета");
        } else {
            if (!fits(application->OffsetSum))
                throw refused("СвНОПрПост", "Сумма",
                              "сумма зачета не может быть меньше нуля или иметь более двух знаков после запятой");
            if (!IsTrataChoice(application->OffsetPurpose))
                throw refused("СвНОПрПост", "ПрЗач",
                              "назначение зачета записано кодом " + std::to_string(application->OffsetPurpose)
                                  + ", которого нет среди назначений");
        }
    }
}

} // namespace

void AddSection1Elements(xmlNode* ndfl3, const ExportContext& context)
{
    // Runs before anything else is written, so a refused declaration throws before СумНалПу
    // exists.
    refuseStoredValues(ndfl3, context.Decl);
    const kTSvodSum& svod = context.Svod;
    xmlNode* sums = AddXmlElement(ndfl3, "СумНалПу");
    addSumsByCode(sums, svod.R1);
    // Advance payments are written only when the declaration has business records. Both codes
    // share the OKTMO fields of R1_punkt2.
    if (context.Decl.BusinessCount() > 0) {
        const kTSvodSumR1_punkt2& advances = svod.R1_punkt2;
        addAdvancePayments(sums, advances, advances.КБК1, advances.FirstCodeAdvances);
        if (advances.HasSecondCode)
            addAdvancePayments(sums, advances, advances.КБК2, advances.SecondCodeAdvances);
    }
    addApplications(ndfl3, svod.KudaTratit);
}
