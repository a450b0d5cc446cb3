/*
 * Writes the business-income section (ДоходПредпр) of the declaration's XML from the declaration's
 * records and its computed summary sheets. AddBusinessIncomeElements decides whether the section
 * appears and whether it holds the real activities or a single zero activity. The helpers then
 * append children in a fixed order: totals, one activity per record, the farm, the corrected base,
 * professional deductions for the two income sources, and advance payments. Values outside the
 * form's ranges raise a FieldRefusal carrying the element and attribute they concern, and many
 * amounts are written only when positive.
 */
#include "export/BusinessElements.h"

#include <string>

#include "computation/BusinessIncome.h"
#include "computation/KindTaxation.h"
#include "computation/Residency.h"
#include "computation/Summary.h"
#include "computation/TaxYearFigures.h"
#include "export/XmlWriter.h"
#include "model/DayDate.h"
#include "model/Declaration.h"

namespace {

// The form's activity codes are "01" to "09"; the record holds the second digit.
std::string activityCode(const xmlNode* activity, const std::string& kind)
{
    // Example: "3" gives "03". An empty kind and "10" fail the size check; "0" and "a" fail the
    // range check.
    if (kind.size() != 1 || kind[0] < '1' || kind[0] > '9')
        throw FieldRefusal(activity, "ВидДеят",
                           "Вид деятельности «" + kind + "» в {field} должен быть цифрой от 1 до 9.");
    return "0" + kind;
}

void setExpense(xmlNode* activity, const char* name, Currency amount)
{
    // The amount is compared for difference from zero, not for being above it. A negative expense
    // is still written; only an exact zero leaves the attribute out.
    if (amount != Currency())
        SetMoneyAttribute(activity, name, amount);
}

// `deducted`: the income takes the professional deduction; without it the file states no
// expenses, since the format's РасхФакт and its parts are the expenses the deduction counts.
void addActivity(xmlNode* business, const mTBusinessNew& record, bool deducted)
{
    // The element is appended before its code is checked, so the refusal thrown by activityCode
    // can be given the element it concerns.
    xmlNode* activity = AddXmlElement(business, "РасчВидДеят");
    SetXmlAttribute(activity, "ВидДеят", activityCode(activity, record.ActivityKind));
    SetMoneyAttribute(activity, "Доход", record.IncomeSum);
    // The expenses of the professional deduction, documented ones only: any kind but an
    // entrepreneur's or a farm head's documents them whatever the record's byte says.
    if (!deducted || !DocumentsExpenses(record))
        return;
    setExpense(activity, "РасхФакт", record.ExpenseSum);
    setExpense(activity, "РасхФМат", record.MaterialExpenses);
    setExpense(activity, "РасхФАмНач", record.Depreciation);
    setExpense(activity, "РасхФОплТруд", record.LabourExpenses);
    setExpense(activity, "РасхФПроч", record.OtherExpenses);
}

void addFarm(xmlNode* business, const mTDeclaration& decl)
{
    // The element goes in before the year is checked, for the refusal to point at it. Year 0 is
    // read as an unfilled date and is told as "Не указан год" rather than as a number.
    xmlNode* farm = AddXmlElement(business, "СведКФХ");
    const int year = decodeDate(decl.FarmStartDate).year;
    if (!IsFarmYear(year))
        throw FieldRefusal(farm, "ГодРегКФХ",
                           (year == 0 ? std::string("Не указан год") : "Год " + std::to_string(year))
                               + " в {field}: допустимы годы с " + std::to_string(EarliestFarmYear) + " по "
                               + std::to_string(TaxYear) + ".");
    SetXmlAttribute(farm, "ГодРегКФХ", std::to_string(year));
}

void addCorrectedBase(xmlNode* business, const mTDeclaration& decl)
{
    xmlNode* corrected = AddXmlElement(business, "НБКор105.3");
    SetMoneyAttribute(corrected, "НБКорСам", decl.CorrectedBase);
    SetWholeAttribute(corrected, "НалКорСам", decl.CorrectedTax);
}


// Source "1": incomes from payers in Russia, "2": incomes in foreign currency.
void addProfessionalDeductions(xmlNode* business, const char* source, const ProfessionalDeductions& deductions)
{
    // A total of zero or less drops the whole element. Past this check, the three parts appear
    // only when positive, and the total always appears.
    if (deductions.ОбщРасхВыч <= Currency())
        return;
    xmlNode* element = AddXmlElement(business, "ПрофНалВыч");
    SetXmlAttribute(element, "ИстДоход", source);
    SetPositiveMoneyAttribute(element, "РасхФактДогГПХ", deductions.РасхФактДогГПХ);
    SetPositiveMoneyAttribute(element, "РасхФактАвтВозн", deductions.РасхФактАвтВозн);
    SetPositiveMoneyAttribute(element, "РасхНормАвтВозн", deductions.РасхНормАвтВозн);
    SetMoneyAttribute(element, "ОбщРасхВыч", deductions.ОбщРасхВыч);
}

Currency sumOf(const AdvancePeriods& periods)
{
    return periods.ЗаКв + periods.ЗаПг + periods.За9м;
}

void addPeriods(xmlNode* advances, const char* name, const AdvancePeriods& periods)
{
    xmlNode* element = AddXmlElement(advances, name);
    SetWholeAttribute(element, "ЗаКв", periods.ЗаКв);
    SetWholeAttribute(element, "ЗаПг", periods.ЗаПг);
    SetWholeAttribute(element, "За9м", periods.За9м);
}

void addAdvancePayments(xmlNode* business, const kTSvodSumPrilV1Dop& sheet)
{
    // Only income and professional deductions open the element; standard deductions alone do not.
    // Once it is open, income, base and computed advances are written even when they are all zero.
    // The two deduction lists are written only when their three-period sums are positive.
    if (sumOf(sheet.СумПолДох) + sumOf(sheet.СумПрофВыч) <= Currency())
        return;
    xmlNode* advances = AddXmlElement(business, "РасчАвансПлат");
    addPeriods(advances, "СумПолДох", sheet.СумПолДох);
    if (sumOf(sheet.СумПрофВыч) > Currency())
        addPeriods(advances, "СумПрофВыч", sheet.СумПрофВыч);
    if (sumOf(sheet.СумСтандВыч) > Currency())
        addPeriods(advances, "СумСтандВыч", sheet.СумСтандВыч);
    addPeriods(advances, "НалБазаИсч", sheet.НалБазаИсч);
    addPeriods(advances, "СумИсчАванс", sheet.СумИсчАванс);
}

void addBusinessIncome(xmlNode* business, const mTDeclaration& decl, const kTSvodSum& svod)
{
    const kTSvodSumPrilV1& sheet = svod.PrilV1;
    // A non-resident's business income is taxed whole: the sheet of its kind counts no
    // deduction, and neither does the file.
    const bool deducted = KindTakesDeductions(BusinessIncomeKind, IsResidentDeclaration(decl));
    // ВычПрофИт is always present; for a non-resident it is written as zero, whatever the sheet
    // holds.
    SetMoneyAttribute(business, "ДоходИт", sheet.ДоходИт);
    SetMoneyAttribute(business, "ВычПрофИт", deducted ? sheet.ВычПрофИт : Currency());
    if (sheet.УплФактАвИт > Currency())
        SetWholeAttribute(business, "УплФактАвИт", sheet.УплФактАвИт);
    // One РасчВидДеят per record, in the declaration's order. The first record refused by
    // activityCode stops the whole export.
    for (const auto& record : decl.BusinessIncomes)
        addActivity(business, *record, deducted);
    if (decl.IsPeasantFarm != 0)
        addFarm(business, decl);
    if (decl.CorrectedBase > Currency() || decl.CorrectedTax > Currency())
        addCorrectedBase(business, decl);
    addProfessionalDeductions(business, "1", svod.Pril3);
    addProfessionalDeductions(business, "2", svod.Pril3_In);
    addAdvancePayments(business, svod.PrilV1Dop);
}

// The form requires one activity even where there is none.
void addEmptyActivity(xmlNode* business, const kTSvodSum& svod)
{
    // Fixed zeros and code "09" are written whatever the sheet holds. Only the professional
    // deductions come from the summary.
    SetXmlAttribute(business, "ДоходИт", "0.00");
    SetXmlAttribute(business, "ВычПрофИт", "0.00");
    xmlNode* activity = AddXmlElement(business, "РасчВидДеят");
    SetXmlAttribute(activity, "ВидДеят", "09");
    SetXmlAttribute(activity, "Доход", "0.00");
    addProfessionalDeductions(business, "1", svod.Pril3);
    addProfessionalDeductions(business, "2", svod.Pril3_In);
}

} // namespace

void AddBusinessIncomeElements(xmlNode* ndfl3, const ExportContext& context)
{
    const mTDeclaration& decl = context.Decl;
    const kTSvodSum& svod = context.Svod;
    const bool hasRecords = decl.BusinessCount() > 0;
    // Example: with no records and both deduction totals at zero, no ДоходПредпр is written at
    // all. With no records but a foreign-currency deduction total of 5000, the section appears
    // with the zero activity.
    if (!hasRecords && svod.Pril3.ОбщРасхВыч <= Currency() && svod.Pril3_In.ОбщРасхВыч <= Currency())
        return;

    xmlNode* business = AddXmlElement(ndfl3, "ДоходПредпр");
    // Records present without the business income kind also fall to the zero activity, and those
    // records are not written.
    if (hasRecords && decl.HasIncomeKind(IncomeKindBusiness))
        addBusinessIncome(business, decl, svod);
    else
        addEmptyActivity(business, svod);
}
