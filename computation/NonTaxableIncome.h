#pragma once

#include <functional>
#include <vector>

#include "computation/RussianIncome.h"
#include "model/Currency.h"

class mTDeclaration;
class mbTSourse;
struct mTIncome;

// Appendix 4: incomes exempt up to a yearly limit, found among the income lines by the pair
// (income code, deduction code) and capped, with the non-taxable sums of the section-2 kinds.
// Each exempt sum lowers only the income it belongs to: the kind in which its line's income is
// counted. The fixed advance payments of the payers travel with it to sheets "01" and "21".
class kTSvodSumPril4 {
public:
    Currency МатПомРожд;  // up to 50 000 a child
    // Gifts of organisations and entrepreneurs (2720), up to 4 000. A gift of an individual
    // (2721) is either exempt whole, as between family members, or taxed whole.
    Currency СтоимПодар;
    Currency МатПомРаб;   // up to 4 000
    Currency СтоимПриз;   // up to 4 000
    Currency ВозмМед;     // up to 4 000
    Currency ПризРекл;    // up to 4 000
    Currency МатПомИнв;   // up to 4 000
    Currency ВыигрЛотер;  // up to 4 000
    Currency МатПомОбр;   // up to 4 000
    Currency ПомПодар;    // up to 10 000
    Currency ДопСВПенс;   // up to 12 000
    Currency ДоходИн;     // other exempt income, no limit, and ExemptDepositInterest
    Currency ExemptDepositInterest; // interest on deposits, up to one limit for the year
    Currency FixedAdvances;            // resident rules, for sheet "01"
    Currency FixedAdvancesNonResident; // non-resident rules, for sheet "21"
    // The exempt sums of the section-2 kinds that can hold exempt income.
    Currency NonTaxableKind2;
    Currency NonTaxableKind10;
    Currency NonTaxableKind14;
    Currency NonTaxableKind15;
    Currency NonTaxableKind16; // a non-resident's income taxed as a resident's
    Currency NonTaxableKind17;
    Currency NonTaxableKind19;
    Currency NonTaxableKind20; // a non-resident's income at 30 %
    Currency NonTaxableKinds10_14_17;
    Currency ДохНеНалОбщ;
    Currency NonTaxableExceptAdPrizes;
    Currency NonTaxableAdPrizes;

    // The exempt sum of a section-2 kind; 0 for a kind that holds none.
    Currency NonTaxableOfKind(int kind) const;

    void Clear();
    bool Calculate(mTDeclaration& Decl);

    // Which of a payer's lines count, by the line and its list.
    using LineFilter = std::function<bool(const mTIncome&, PayerLines)>;
    // The sheet of one payer's lines alone that `counts` keeps: the exempt sums that the payer's
    // withholding knows of.
    static kTSvodSumPril4 OfPayerLines(const mbTSourse& source, bool resident, const LineFilter& counts);

    // An exempt sum found on a line, before the yearly limits: the sheet's field that collects
    // it and the section-2 kind of the line's income.
    struct Found {
        Currency kTSvodSumPril4::*field;
        int kind;
        Currency amount;
    };

private:
    std::vector<Found> found_;

    void addSource(const mbTSourse& source, bool resident, const LineFilter& counts);
    void add(const Found& found);
    void applyLimits();
    // Each field's sum within its limits, set against the kinds its lines belong to.
    void setKindsNonTaxable();
};
