/*
 * Flattens a whole mTDeclaration into named fields: forEachDeclarationField walks the model part
 * by part and hands each value, with a dotted and indexed name, to one visitor, while the helpers
 * in declaration_fields each cover one kind of record and nest their prefixes.
 * declarationFieldText turns a value into readable text, declarationFieldValues gathers every
 * field's text into a map sorted by name, and declarationFieldChanges walks two such maps side by
 * side to list what differs. Maps are matched only by name, so names must stay unique and the same
 * from one walk to the next.
 */
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "model/Currency.h"
#include "model/DayDate.h"
#include "model/Declaration.h"

// The walk over a declaration's fields, one part for each kind of record.
namespace declaration_fields {

// Each entry of a fixed array (std::array, const or not), named "<name>[i]".
template <typename Visit, typename Array>
void visitArray(Visit& visit, const std::string& name, Array& values)
{
    // Needs only size() and operator[] and passes each element by reference, so a visitor that
    // writes changes the array itself; the name has no trailing dot, e.g.
    // "Declaration.Indicators[0]", because an entry goes straight to the visitor as one value.
    for (std::size_t i = 0; i < values.size(); ++i)
        visit(name + "[" + std::to_string(i) + "]", values[i]);
}

// Each item of the list, named "<name>[i]", after the list's length.
template <typename Visit, typename List, typename Fields>
void visitList(Visit& visit, const std::string& name, List& list, Fields&& fields)
{
    // Copying the length means a visitor that writes to what it gets changes only this copy, never
    // the list; the count line also makes a list that grew or shrank show up as one changed field.
    const std::size_t count = list.count();
    visit(name + ".count", count);
    std::size_t i = 0;
    // Each item the list yields is dereferenced once more before it reaches `fields`. The prefix
    // ends with a dot so the record's own names attach directly, "Sources[0]." then
    // "Sources[0].Inn", and indices count from 0 in iteration order.
    for (auto& item : list)
        fields(name + "[" + std::to_string(i++) + "].", *item);
}

// One income line under the prefix `at`, which already ends in a dot; every line of a source's
// three income lists goes through here, so all three name their lines alike.
template <typename Visit, typename Line>
void visitIncomeLine(Visit& visit, const std::string& at, Line& line)
{
    visit(at + "IncomeCode", line.IncomeCode);
    visit(at + "Amount", line.Amount);
    visit(at + "DeductionCode", line.DeductionCode);
    visit(at + "Deduction", line.Deduction);
    visit(at + "DeductionPercent", line.DeductionPercent);
    visit(at + "LineReserved", line.LineReserved);
    visit(at + "Month", line.Month);
    visit(at + "PropertyFlag", line.PropertyFlag);
    visit(at + "CadastralNumber", line.CadastralNumber);
    visit(at + "CadastralValue", line.CadastralValue);
    visit(at + "ContractPrice", line.ContractPrice);
    visit(at + "WithheldTax", line.WithheldTax);
}

// A code and a sum; used for the SSCDeducts lists of both a source and a thirteen-percent record.
template <typename Visit, typename Deduct>
void visitEmployerDeduction(Visit& visit, const std::string& at, Deduct& deduct)
{
    visit(at + "Code", deduct.Code);
    visit(at + "Sum", deduct.Sum);
}

template <typename Visit, typename Source>
void visitSource(Visit& visit, const std::string& at, Source& source)
{
    // Built once and reused for the three income lists. Lists nest under the source's own prefix,
    // so the first line of the second source's Incomes15 is "Sources[1].Incomes15[0].Amount" and
    // that list's length is "Sources[1].Incomes15.count".
    const auto line = [&](const std::string& lineAt, auto& item) { visitIncomeLine(visit, lineAt, item); };
    visitList(visit, at + "Incomes13", source.Incomes13, line);
    visitList(visit, at + "Incomes15", source.Incomes15, line);
    visitList(visit, at + "Incomes99", source.Incomes99, line);
    visitList(visit, at + "SSCDeducts", source.SSCDeducts,
              [&](const std::string& deductAt, auto& item) { visitEmployerDeduction(visit, deductAt, item); });
    // The scalars come after the lists; order matters only to a visitor that records the sequence,
    // since declarationFieldValues sorts by name anyway.
    visit(at + "Inn", source.Inn);
    visit(at + "Kpp", source.Kpp);
    visit(at + "Oktmo", source.Oktmo);
    visit(at + "Name", source.Name);
    visit(at + "StandardDeductionsHere", source.StandardDeductionsHere);
    visit(at + "SourceReserved", source.SourceReserved);
    visit(at + "IsInvestmentPartnership", source.IsInvestmentPartnership);
    visit(at + "WithheldTax13", source.WithheldTax13);
    visit(at + "WithheldTax15", source.WithheldTax15);
    visit(at + "WithheldTax99", source.WithheldTax99);
    visit(at + "OrgProfitTax13", source.OrgProfitTax13);
    visit(at + "OrgProfitTax15", source.OrgProfitTax15);
}

// Fields the thirteen-, thirty- and thirty-five-percent records have in common; each of those
// visitors starts here with its own prefix.
template <typename Visit, typename Record>
void visitPayerTexts(Visit& visit, const std::string& at, Record& record)
{
    visit(at + "PayerText1", record.PayerText1);
    visit(at + "PayerText2", record.PayerText2);
    visit(at + "PayerText3", record.PayerText3);
    visit(at + "PayerText4", record.PayerText4);
    visit(at + "OtherSum", record.OtherSum);
}

template <typename Visit, typename Record>
void visitThirteenPercent(Visit& visit, const std::string& at, Record& record)
{
    visitPayerTexts(visit, at, record);
    // These lines are visited inline rather than through visitIncomeLine because their fields
    // differ (LineText1, LineInteger, LineByte and the two sums).
    visitList(visit, at + "SourceIncomes", record.SourceIncomes, [&](const std::string& lineAt, auto& line) {
        visit(lineAt + "IncomeCode", line.IncomeCode);
        visit(lineAt + "LineText1", line.LineText1);
        visit(lineAt + "Amount", line.Amount);
        visit(lineAt + "DeductionCode", line.DeductionCode);
        visit(lineAt + "Deduction", line.Deduction);
        visit(lineAt + "LineInteger", line.LineInteger);
        visit(lineAt + "Month", line.Month);
        visit(lineAt + "LineByte", line.LineByte);
        visit(lineAt + "LineText2", line.LineText2);
        visit(lineAt + "LineSum1", line.LineSum1);
        visit(lineAt + "LineSum2", line.LineSum2);
    });
    visitList(visit, at + "SSCDeducts", record.SSCDeducts,
              [&](const std::string& deductAt, auto& item) { visitEmployerDeduction(visit, deductAt, item); });
    // A fixed array: its months show as "...MonthDeductions[i]" with no count field, unlike the
    // lists above.
    visitArray(visit, at + "MonthDeductions", record.MonthDeductions);
    visit(at + "MonthSet", record.MonthSet);
    visit(at + "RecordFlag", record.RecordFlag);
    visit(at + "ExtraSum1", record.ExtraSum1);
    visit(at + "ExtraSum2", record.ExtraSum2);
    visit(at + "ExtraSum3", record.ExtraSum3);
    visit(at + "ClosingFlag", record.ClosingFlag);
}

template <typename Visit, typename Record>
void visitThirtyFivePercent(Visit& visit, const std::string& at, Record& record)
{
    visitPayerTexts(visit, at, record);
    visit(at + "IncomeTotal", record.IncomeTotal);
    visit(at + "Code1", record.Code1);
    visit(at + "Code2", record.Code2);
    visit(at + "Sum", record.Sum);
}

// Serves both OldThirtyPercent and OldNinePercent; the two lists differ only by their prefix.
template <typename Visit, typename Record>
void visitThirtyPercent(Visit& visit, const std::string& at, Record& record)
{
    visitPayerTexts(visit, at, record);
    visit(at + "IncomeTotal", record.IncomeTotal);
    visit(at + "Code1", record.Code1);
    visit(at + "Sum1", record.Sum1);
    visit(at + "Sum2", record.Sum2);
}

// Every field of one currency income under "CurrencyIncomes[i].". The names carrying "Date" matter
// to declarationFieldText, which may add a day to them.
template <typename Visit, typename Income>
void visitForeignIncome(Visit& visit, const std::string& at, Income& income)
{
    visit(at + "RatePercent", income.RatePercent);
    visit(at + "IncomeCode", income.IncomeCode);
    visit(at + "IncomeCodeName", income.IncomeCodeName);
    visit(at + "SourceName", income.SourceName);
    visit(at + "SourceCountry", income.SourceCountry);
    visit(at + "CreditCountry", income.CreditCountry);
    visit(at + "IncomeDate", income.IncomeDate);
    visit(at + "TaxPaymentDate", income.TaxPaymentDate);
    visit(at + "CurrencyCode", income.CurrencyCode);
    visit(at + "IncomeDateRate", income.IncomeDateRate);
    visit(at + "IncomeDateUnits", income.IncomeDateUnits);
    visit(at + "TaxDateRate", income.TaxDateRate);
    visit(at + "TaxDateUnits", income.TaxDateUnits);
    visit(at + "CurrencyName", income.CurrencyName);
    visit(at + "IncomeAmount", income.IncomeAmount);
    visit(at + "IncomeRoubles", income.IncomeRoubles);
    visit(at + "TaxAmount", income.TaxAmount);
    visit(at + "TaxRoubles", income.TaxRoubles);
    visit(at + "AutoRate", income.AutoRate);
    visit(at + "DeductionCode", income.DeductionCode);
    visit(at + "DeductionSum", income.DeductionSum);
    visit(at + "DeductionPercent", income.DeductionPercent);
    visit(at + "Reserved", income.Reserved);
    visit(at + "ProfitMethod", income.ProfitMethod);
    visit(at + "CompanyNumber", income.CompanyNumber);
    visit(at + "Line150Sum", income.Line150Sum);
}

// QuarterIncome and QuarterExpense are fixed arrays, so each quarter shows as
// "Business[i].QuarterIncome[q]" with no count.
template <typename Visit, typename Activity>
void visitBusiness(Visit& visit, const std::string& at, Activity& activity)
{
    visit(at + "ActivityKind", activity.ActivityKind);
    visit(at + "ActivityCode", activity.ActivityCode);
    visit(at + "ExpensesConfirmed", activity.ExpensesConfirmed);
    visit(at + "IncomeSum", activity.IncomeSum);
    visit(at + "ExpenseSum", activity.ExpenseSum);
    visit(at + "MaterialExpenses", activity.MaterialExpenses);
    visit(at + "Depreciation", activity.Depreciation);
    visit(at + "LabourExpenses", activity.LabourExpenses);
    visit(at + "OtherExpenses", activity.OtherExpenses);
    visitArray(visit, at + "QuarterIncome", activity.QuarterIncome);
    visitArray(visit, at + "QuarterExpense", activity.QuarterExpense);
}

// One entry of the Tratas list, bank details included, under "Tratas[i].".
template <typename Visit, typename Application>
void visitApplication(Visit& visit, const std::string& at, Application& application)
{
    visit(at + "RefundSum", application.RefundSum);
    visit(at + "ApplicationNumber", application.ApplicationNumber);
    visit(at + "AllIn", application.AllIn);
    visit(at + "IsRefund", application.IsRefund);
    visit(at + "BankName", application.BankName);
    visit(at + "BankBik", application.BankBik);
    visit(at + "AccountKind", application.AccountKind);
    visit(at + "AccountNumber", application.AccountNumber);
    visit(at + "OffsetSum", application.OffsetSum);
    visit(at + "TaxOfficeCode", application.TaxOfficeCode);
    visit(at + "Kbk", application.Kbk);
    visit(at + "OffsetPurpose", application.OffsetPurpose);
    visit(at + "Oktmo", application.Oktmo);
    visit(at + "Note", application.Note);
}

// The Name, Document, Foreigner and Address sub-records get their dotted names spelled out here
// rather than through nested helpers, so a new member of one of them must be added by hand.
template <typename Visit, typename Person>
void visitPerson(Visit& visit, const std::string& at, Person& person)
{
    visit(at + "Name.SurName", person.Name.SurName);
    visit(at + "Name.FirstName", person.Name.FirstName);
    visit(at + "Name.Patronymic", person.Name.Patronymic);
    visit(at + "Name.INN", person.Name.INN);
    visit(at + "Name.NameNote", person.Name.NameNote);
    visit(at + "Name.NameFlag", person.Name.NameFlag);
    visit(at + "Document.DocKind", person.Document.DocKind);
    visit(at + "Document.DocKindName", person.Document.DocKindName);
    visit(at + "Document.DocSeriesNumber", person.Document.DocSeriesNumber);
    visit(at + "Document.DocDate", person.Document.DocDate);
    visit(at + "Document.BirthDate", person.Document.BirthDate);
    visit(at + "Document.DocNote1", person.Document.DocNote1);
    visit(at + "Document.DocNote2", person.Document.DocNote2);
    visit(at + "Foreigner.ForeignerNote1", person.Foreigner.ForeignerNote1);
    visit(at + "Foreigner.CountryName", person.Foreigner.CountryName);
    visit(at + "Foreigner.ForeignerNote2", person.Foreigner.ForeignerNote2);
    visit(at + "Foreigner.CountryCode", person.Foreigner.CountryCode);
    // An alias only to shorten the lines; values still reach the visitor as references into
    // `person`.
    auto& address = person.Address;
    visit(at + "Address.AddressKind", address.AddressKind);
    visit(at + "Address.AddressText", address.AddressText);
    visit(at + "Address.AddressCode", address.AddressCode);
    visit(at + "Address.AddressPart1", address.AddressPart1);
    visit(at + "Address.AddressPart2", address.AddressPart2);
    visit(at + "Address.AddressPart3", address.AddressPart3);
    visit(at + "Address.AddressPart4", address.AddressPart4);
    visit(at + "Address.AddressPart5", address.AddressPart5);
    visit(at + "Address.AddressPart6", address.AddressPart6);
    visit(at + "Address.AddressPart7", address.AddressPart7);
    visit(at + "Address.AddressPart8", address.AddressPart8);
    visit(at + "Address.OKTMO", address.OKTMO);
    // A phone is a code and a number, so each phone yields two fields, e.g.
    // "Person.HomePhone.Code" and "Person.HomePhone.Number"; `at` is captured so a call needs only
    // the phone's name.
    const auto phone = [&](const std::string& name, auto& value) {
        visit(at + name + ".Code", value.Code);
        visit(at + name + ".Number", value.Number);
    };
    phone("HomePhone", person.HomePhone);
    phone("WorkPhone", person.WorkPhone);
    phone("ForeignerHomePhone", person.ForeignerHomePhone);
    phone("ForeignerWorkPhone", person.ForeignerWorkPhone);
    visit(at + "PersonFlag", person.PersonFlag);
}

// The three children rows share this shape; the caller's prefix ends in a dot, so the first month
// of the disabled-children row is "StandardDeduct.DisabledChildren.MonthCount[0]".
template <typename Visit, typename Row>
void visitChildrenRow(Visit& visit, const std::string& at, Row& row)
{
    visit(at + "ConstCount", row.ConstCount);
    visit(at + "YearCount", row.YearCount);
    visitArray(visit, at + "MonthCount", row.MonthCount);
}

template <typename Visit, typename Standard>
void visitStandardDeduct(Visit& visit, const std::string& at, Standard& standard)
{
    visit(at + "Granted", standard.Granted);
    visit(at + "PersonalCode", standard.PersonalCode);
    visit(at + "ParentStatus", standard.ParentStatus);
    visitChildrenRow(visit, at + "Children.", standard.Children);
    visitChildrenRow(visit, at + "DisabledChildren.", standard.DisabledChildren);
    visitChildrenRow(visit, at + "ThirdChildren.", standard.ThirdChildren);
    visit(at + "HasBusinessMonths", standard.HasBusinessMonths);
    // Per-month arrays, each named by index with no count; the Has... flags before them are
    // visited as ordinary fields.
    visitArray(visit, at + "MonthIncome", standard.MonthIncome);
    visitArray(visit, at + "MonthExpense", standard.MonthExpense);
    visitArray(visit, at + "BusinessMonth", standard.BusinessMonth);
    visit(at + "HasMonthPersonalCodes", standard.HasMonthPersonalCodes);
    visitArray(visit, at + "MonthPersonalCode", standard.MonthPersonalCode);
    visit(at + "HasMonthParentStatus", standard.HasMonthParentStatus);
    visitArray(visit, at + "MonthParentStatus", standard.MonthParentStatus);
    visit(at + "Guardian", standard.Guardian);
}

template <typename Visit, typename Social>
void visitSocialDeduct(Visit& visit, const std::string& at, Social& social)
{
    visit(at + "Granted", social.Granted);
    visit(at + "CharitySum", social.CharitySum);
    visit(at + "CharitySum30", social.CharitySum30);
    visit(at + "SelfEducationSum", social.SelfEducationSum);
    // ChildEduList is walked with size() and [] rather than visitList: each entry goes to the
    // visitor whole, named "SocialDeduct.ChildEduList[i]" with no field after it, and its length
    // is copied into a local and visited as "SocialDeduct.ChildEduList.count".
    const std::size_t children = social.ChildEduList.size();
    visit(at + "ChildEduList.count", children);
    for (std::size_t i = 0; i < children; ++i)
        visit(at + "ChildEduList[" + std::to_string(i) + "]", social.ChildEduList[i]);
    visit(at + "MedicalSum", social.MedicalSum);
    visit(at + "MedicamentSum", social.MedicamentSum);
    visit(at + "ExpensiveMedicalSum", social.ExpensiveMedicalSum);
    visit(at + "InsuranceSum", social.InsuranceSum);
    visit(at + "ExtraSum1", social.ExtraSum1);
    visit(at + "ExtraSum2", social.ExtraSum2);
    visit(at + "QualificationSum", social.QualificationSum);
    // Pension contracts do go through visitList, so they get a count and names like
    // "SocialDeduct.PensList[0].OrgINN".
    visitList(visit, at + "PensList", social.PensList, [&](const std::string& contractAt, auto& contract) {
        visit(contractAt + "ContractKind", contract.ContractKind);
        visit(contractAt + "OrgName", contract.OrgName);
        visit(contractAt + "OrgINN", contract.OrgINN);
        visit(contractAt + "OrgKPP", contract.OrgKPP);
        visit(contractAt + "ContractNumber", contract.ContractNumber);
        visit(contractAt + "ContractDate", contract.ContractDate);
        visit(contractAt + "Sum", contract.Sum);
    });
}

template <typename Visit, typename Property>
void visitConstructionDeduct(Visit& visit, const std::string& at, Property& property)
{
    visit(at + "Granted", property.Granted);
    visit(at + "ExtraSum1", property.ExtraSum1);
    visit(at + "ExtraSum2", property.ExtraSum2);
    visit(at + "PrevYearsDeduction", property.PrevYearsDeduction);
    visit(at + "PrevYearsInterestDeduction", property.PrevYearsInterestDeduction);
    visit(at + "SimplifiedDeduction", property.SimplifiedDeduction);
    visit(at + "SimplifiedInterestDeduction", property.SimplifiedInterestDeduction);
    // Each property object, with its dates, share and cost, under
    // "ConstructionDeduct.ObjectList[i].".
    visitList(visit, at + "ObjectList", property.ObjectList, [&](const std::string& objectAt, auto& object) {
        visit(objectAt + "ObjectCode", object.ObjectCode);
        visit(objectAt + "ObjectNumber", object.ObjectNumber);
        visit(objectAt + "ObjectLocation", object.ObjectLocation);
        visit(objectAt + "ObjectNumberKind", object.ObjectNumberKind);
        visit(objectAt + "OwnerSign", object.OwnerSign);
        visit(objectAt + "AcquisitionMethod", object.AcquisitionMethod);
        visit(objectAt + "DwellingRegDate", object.DwellingRegDate);
        visit(objectAt + "LandRegDate", object.LandRegDate);
        visit(objectAt + "ActDate", object.ActDate);
        visit(objectAt + "ShareNumerator", object.ShareNumerator);
        visit(objectAt + "ShareDenominator", object.ShareDenominator);
        visit(objectAt + "Cost", object.Cost);
        visit(objectAt + "InterestPaid", object.InterestPaid);
        visit(objectAt + "ByInvestment", object.ByInvestment);
        visit(objectAt + "Pensioner", object.Pensioner);
        visit(objectAt + "PreShareMarker", object.PreShareMarker);
    });
}

template <typename Visit, typename Losses>
void visitCBDeduct(Visit& visit, const std::string& at, Losses& losses)
{
    // Six loss sums, plain and IIS in pairs, then the flag; no lists here.
    visit(at + "LossSecurities", losses.LossSecurities);
    visit(at + "LossSecuritiesIIS", losses.LossSecuritiesIIS);
    visit(at + "LossDerivatives", losses.LossDerivatives);
    visit(at + "LossDerivativesIIS", losses.LossDerivativesIIS);
    visit(at + "LossPartnership", losses.LossPartnership);
    visit(at + "LossPartnershipIIS", losses.LossPartnershipIIS);
    visit(at + "Granted", losses.Granted);
}

template <typename Visit, typename Investment>
void visitInvDeduct(Visit& visit, const std::string& at, Investment& investment)
{
    visit(at + "SecuritiesDeduction", investment.SecuritiesDeduction);
    visit(at + "PartnershipDeduction", investment.PartnershipDeduction);
    visit(at + "IISContributionDeduction", investment.IISContributionDeduction);
    visit(at + "IISDeductionToReturn", investment.IISDeductionToReturn);
    visit(at + "ApplyIncomeDeduction", investment.ApplyIncomeDeduction);
    visit(at + "Granted", investment.Granted);
    // One IIS account per item under "InvDeduct.IISList[i].", after "InvDeduct.IISList.count".
    visitList(visit, at + "IISList", investment.IISList, [&](const std::string& accountAt, auto& account) {
        visit(accountAt + "ParticipantINN", account.ParticipantINN);
        visit(accountAt + "ParticipantKPP", account.ParticipantKPP);
        visit(accountAt + "ParticipantName", account.ParticipantName);
        visit(accountAt + "ContractDate", account.ContractDate);
        visit(accountAt + "ContractNumber", account.ContractNumber);
        visit(accountAt + "OpenDate", account.OpenDate);
        visit(accountAt + "PaidIn", account.PaidIn);
        visit(accountAt + "SimplifiedSign", account.SimplifiedSign);
    });
}

} // namespace declaration_fields

// Every value a declaration file holds, each under a name that says where it lives in the model:
// "Declaration.Signer", "Business[0].ExpensesConfirmed", "StandardDeduct.Children.MonthCount[3]".
// A list's length is visited too, as "<list>.count". `visit(name, value)` gets a reference to
// the field itself, so a visitor may change it; `Decl` is mTDeclaration or const mTDeclaration.
// The income kinds and the lists' lengths come as constants: they change only through the
// declaration's own operations.
template <typename Decl, typename Visit>
    requires std::is_same_v<std::remove_const_t<Decl>, mTDeclaration>
void forEachDeclarationField(Decl& d, Visit&& visit)
{
    using namespace declaration_fields;
    // Only the declaration's own scalars take this prefix; the records below use their own, such
    // as "Person." or "Sources", without it.
    const std::string at = "Declaration.";
    visit(at + "TaxOfficeCode", d.TaxOfficeCode);
    visit(at + "TaxOfficeName", d.TaxOfficeName);
    visit(at + "OptionFlag", d.OptionFlag);
    visit(at + "CorrectionNumber", d.CorrectionNumber);
    visit(at + "DeclarationDate", d.DeclarationDate);
    visit(at + "Signer", d.Signer);
    visit(at + "TaxpayerCategory", d.TaxpayerCategory);
    visit(at + "DeclarationType", d.DeclarationType);
    // IncomeKinds is read through a call, so its result is kept in a const local and visited as a
    // value; as a uint8_t it reaches std::to_string in declarationFieldText promoted to int, so it
    // prints as a number, not a character.
    const std::uint8_t kinds = d.IncomeKinds();
    visit(at + "IncomeKinds", kinds);
    visit(at + "OptionFlag2", d.OptionFlag2);
    visitArray(visit, at + "Indicators", d.Indicators);
    visit(at + "RepresentativeDocument", d.RepresentativeDocument);
    visit(at + "RepresentativeName", d.RepresentativeName);
    visit(at + "ForeignerFixedPayments", d.ForeignerFixedPayments);
    visit(at + "ActualAdvancePayments", d.ActualAdvancePayments);
    visit(at + "BusinessSumA", d.BusinessSumA);
    visit(at + "BusinessSumB", d.BusinessSumB);
    visit(at + "IsPeasantFarm", d.IsPeasantFarm);
    visit(at + "FarmStartDate", d.FarmStartDate);
    visit(at + "CorrectedBase", d.CorrectedBase);
    visit(at + "CorrectedTax", d.CorrectedTax);
    visit(at + "TradeLevy", d.TradeLevy);
    visit(at + "PatentPayments", d.PatentPayments);
    visit(at + "OKTMOChanged", d.OKTMOChanged);
    visit(at + "OKTMO1", d.OKTMO1);
    visit(at + "OKTMO2", d.OKTMO2);
    visit(at + "OKTMO3", d.OKTMO3);
    visit(at + "BusinessText", d.BusinessText);

    // Single records take a prefix ending in a dot; lists take a bare name, since visitList adds
    // "[i]." or ".count" itself.
    visitPerson(visit, "Person.", d.Person);
    visitList(visit, "Sources", d.Sources,
              [&](const std::string& sourceAt, auto& source) { visitSource(visit, sourceAt, source); });
    // The same lambda serves both thirteen-percent lists; only the prefix keeps their fields
    // apart, so the two names must differ or one list's entries would overwrite the other's in
    // declarationFieldValues.
    const auto thirteen = [&](const std::string& recordAt, auto& record) {
        visitThirteenPercent(visit, recordAt, record);
    };
    const auto thirty = [&](const std::string& recordAt, auto& record) { visitThirtyPercent(visit, recordAt, record); };
    visitList(visit, "OldThirteenPercent", d.OldThirteenPercent, thirteen);
    visitList(visit, "OldThirteenPercentNR", d.OldThirteenPercentNR, thirteen);
    visitList(visit, "OldThirtyFivePercent", d.OldThirtyFivePercent,
              [&](const std::string& recordAt, auto& record) { visitThirtyFivePercent(visit, recordAt, record); });
    visitList(visit, "OldThirtyPercent", d.OldThirtyPercent, thirty);
    visitList(visit, "OldNinePercent", d.OldNinePercent, thirty);
    visitList(visit, "CurrencyIncomes", d.CurrencyIncomes,
              [&](const std::string& incomeAt, auto& income) { visitForeignIncome(visit, incomeAt, income); });
    // The prefix is "Business", not the member's name; names are the keys declarationFieldChanges
    // matches on, so changing a prefix changes every key beneath it.
    visitList(visit, "Business", d.BusinessIncomes,
              [&](const std::string& activityAt, auto& activity) { visitBusiness(visit, activityAt, activity); });
    visitList(visit, "Tratas", d.Tratas, [&](const std::string& applicationAt, auto& application) {
        visitApplication(visit, applicationAt, application);
    });
    // Each deduction is a single record, so its prefix carries the trailing dot directly.
    visitStandardDeduct(visit, "StandardDeduct.", d.StandardDeduct);
    visitSocialDeduct(visit, "SocialDeduct.", d.SocialDeduct);
    visitConstructionDeduct(visit, "ConstructionDeduct.", d.ConstructionDeduct);
    visitCBDeduct(visit, "CBDeduct.", d.CBDeduct);
    visitInvDeduct(visit, "InvDeduct.", d.InvDeduct);
}

// A field's value as a reader of a failure wants it: numbers as they are, a date as its day too.
template <typename T>
std::string declarationFieldText(const std::string& name, const T& value)
{
    // Quoting keeps an empty text visible as a pair of quotes and keeps leading or trailing spaces
    // apparent.
    if constexpr (std::is_same_v<T, std::string>) {
        return "\"" + value + "\"";
    } else if constexpr (std::is_same_v<T, Currency>) {
        const std::int64_t units = value.units();
        // Taking the magnitude as unsigned avoids overflow: negating the smallest int64 would
        // overflow, while 0 minus its unsigned value wraps to the exact magnitude.
        const std::uint64_t magnitude = units < 0 ? 0 - std::uint64_t(units) : std::uint64_t(units);
        // The fraction is the remainder in units, left-padded to four digits (a remainder of 5
        // becomes "0005"); the sign is added once in front, so an amount under one rouble keeps
        // its minus even though its whole part is 0.
        std::string fraction = std::to_string(magnitude % Currency::UnitsPerRouble);
        fraction.insert(0, 4 - fraction.size(), '0');
        return (units < 0 ? "-" : "") + std::to_string(magnitude / Currency::UnitsPerRouble) + "," + fraction;
    } else if constexpr (std::is_same_v<T, double>) {
        char digits[32];
        // std::to_chars with no format writes the shortest text that reads back to the same
        // double, so a stored value shows exactly; 32 characters hold any such text.
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        std::string text(digits, end);
        // The match is by substring, so any double whose name contains "Date", IncomeDateRate
        // included, gets a day added whenever dateText gives text for its value.
        if (name.find("Date") != std::string::npos && !dateText(value).empty())
            text += " (" + dateText(value) + ")";
        return text;
    } else {
        // Any other field type must be one std::to_string accepts; a bool shows as 0 or 1 and a
        // small integer as its number.
        return std::to_string(value);
    }
}

// Every field of the declaration with its value's text, by name.
inline std::map<std::string, std::string> declarationFieldValues(const mTDeclaration& d)
{
    // A std::map keeps names in string order, which declarationFieldChanges relies on to walk two
    // maps in step.
    std::map<std::string, std::string> values;
    forEachDeclarationField(d, [&](const std::string& name, const auto& value) {
        // Assignment by name means a name visited twice keeps only its last text.
        values[name] = declarationFieldText(name, value);
    });
    return values;
}

// One line per field whose value differs, "name: before -> after"; a field one side lacks (an item
// of a list that grew or shrank) shows as "(none)".
inline std::vector<std::string> declarationFieldChanges(const std::map<std::string, std::string>& before,
                                                        const std::map<std::string, std::string>& after)
{
    // Both maps are sorted by name, so one pass in step matches them like a merge. E.g. before
    // {A:1, B:2} and after {B:3, C:4} give "A: 1 -> (none)", "B: 2 -> 3", "C: (none) -> 4".
    std::vector<std::string> changes;
    auto b = before.begin();
    auto a = after.begin();
    const std::string none = "(none)";
    while (b != before.end() || a != after.end()) {
        // Take the before side when the after side is used up or its name comes first: that name
        // is missing after.
        if (a == after.end() || (b != before.end() && b->first < a->first)) {
            changes.push_back(b->first + ": " + b->second + " -> " + none);
            ++b;
        } else if (b == before.end() || a->first < b->first) {
            changes.push_back(a->first + ": " + none + " -> " + a->second);
            ++a;
        } else {
            // Same name on both sides: reported only when the texts differ, then both sides move
            // on.
            if (a->second != b->second)
                changes.push_back(a->first + ": " + b->second + " -> " + a->second);
            ++a;
            ++b;
        }
    }
    // Lines follow string order, so "Sources[10]" comes before "Sources[2]".
    return changes;
}
