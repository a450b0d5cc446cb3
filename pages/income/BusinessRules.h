#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <QString>

#include "export/FieldLimits.h"
#include "model/Currency.h"
#include "model/Declaration.h"
#include "model/Money.h"


// The tax rules of the business income page: the activity kinds and the checks of the activities,
// the farm household's year and the quarterly OKTMO codes, by which the whole-declaration check
// judges them too. The expense norm is the computation's.

// The list caption of an activity kind "1".."9"; empty for any other text.
QString activityCaption(const std::string& kind);

// The rules the activities are checked by, in the order they are tried for each activity.
enum class BusinessRule {
    ActivityKind,     // a kind of activity no caption stands for
    AmountRefused,    // a quarter's amount or a part of the breakdown that its field refuses
    MixedExpenseWays, // an entrepreneur or farm head documents expenses while another takes the norm
    Breakdown,        // the documented breakdown does not agree with the total expense
    QuarterTotals,    // the quarters' income or expenses add up beyond the range of an amount
};

struct BusinessFailure {
    int activity; // 0-based
    BusinessRule rule;
    QString message;
    // The page's field that holds the value, by its object name; empty where the rule names none.
    const char* field = "";
};

// The page's rules, where the expenses are typed: a documented breakdown must add up to the total
// exactly. The page lets its user skip the rule, as a reminder to sort every expense into a part.
std::vector<BusinessFailure> businessFailures(const mTDeclaration& declaration);
// The whole check's rules: a breakdown may fall short of the total, whose expenses need not all be
// sorted into parts, but never exceed it. The computation deducts the total; parts above their
// whole would contradict it in the declaration.
std::vector<BusinessFailure> declarationBusinessFailures(const mTDeclaration& declaration);

// The element codes of the declaration's own amounts beside the activities, in the page's order:
// the advance payments, the corrected base and tax, the patent payments and the trade levy.
inline constexpr std::uint16_t FirstDeclarationAmountElement = 32760;

// One of them: its element in the checks, its name in the checks' words, the page's field that
// shows it, by its object name, and the digits the field takes (no kopecks where `whole`).
struct BusinessAmount {
    std::uint16_t element;
    const char* name;
    const char* field;
    int digits;
    bool whole;
    Currency mTDeclaration::*stored;
};
inline constexpr std::array<BusinessAmount, 5> BusinessAmounts{{
    {FirstDeclarationAmountElement, "Фактические авансовые платежи", "meActualPrepayment",
     FieldFacetOf("ДоходПредпр", "УплФактАвИт").totalDigits, true, &mTDeclaration::ActualAdvancePayments},
    {FirstDeclarationAmountElement + 1, "Скорректированная база", "meCorIncome", MoneyWholeDigits, false,
     &mTDeclaration::CorrectedBase},
    {FirstDeclarationAmountElement + 2, "Скорректированный налог", "meCorExpense",
     FieldFacetOf("НБКор105.3", "НалКорСам").totalDigits, true, &mTDeclaration::CorrectedTax},
    {FirstDeclarationAmountElement + 3, "Платежи по патенту", "mePatentPayment",
     FieldFacetOf("РасчНалПУ", "УплПатентЗач").totalDigits, true, &mTDeclaration::PatentPayments},
    {FirstDeclarationAmountElement + 4, "Торговый сбор", "meTradeTax",
     FieldFacetOf("РасчНалПУ", "ТСУплПерЗач").totalDigits, true, &mTDeclaration::TradeLevy},
}};

struct DeclarationAmountFailure {
    std::uint16_t element;
    QString message;
};

// The activities' amounts that their fields refuse, activity by activity in the page's order of
// fields. None of the page's edits leaves one; a file from elsewhere may hold one. Tried after the
// rules above, whose sums would otherwise be named by a part.
std::vector<BusinessFailure> activityAmountFailures(const mTDeclaration& declaration);

// The declaration's own amounts that their fields refuse, in the page's order, while an activity
// is listed (without one the fields are shut and the amounts count nowhere). None of the page's
// edits leaves one; a file from elsewhere may hold one.
std::vector<DeclarationAmountFailure> declarationAmountFailures(const mTDeclaration& declaration);

// The element code of the farm household's year of formation.
inline constexpr std::uint16_t FarmYearElement = 32754;

// Why a farm household's year of formation cannot stand, naming the years it may take; empty when
// it can. The year of a stored value that is no date is 0.
QString farmYearFailure(int year);
// The declaration's farm year, checked only while it declares a farm household.
QString farmYearFailure(const mTDeclaration& declaration);

// The element codes of the quarterly OKTMO codes: quarter I, II, III.
inline constexpr std::uint16_t FirstOktmoElement = 32751;
inline constexpr int OktmoQuarters = 3;

struct OktmoFailure {
    int quarter; // 0-based
    QString title;
    QString message;
};

// The quarterly codes, checked only while the declaration says the OKTMO changed in the year.
std::vector<OktmoFailure> oktmoFailures(const mTDeclaration& declaration);
