#include "computation/PropertyPurchaseDeductions.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "computation/CountedValues.h"
#include "computation/EmployerDeductions.h"
#include "computation/Residency.h"
#include "computation/Summary.h"
#include "computation/TaxArithmetic.h"
#include "computation/TaxYearFigures.h"
#include "model/DayDate.h"
#include "model/Declaration.h"

namespace {

// The objects that count: a row any field of which the page refuses counts nothing, neither its
// cost nor its interest nor its year and share in the limit; the others count as though it were
// not there, each object's cost and interest being its own.
using Objects = std::vector<mTConstructionDeductObj*>;

Objects countedObjects(const mTDeclaration& declaration, const CountedDeductionValues& counted)
{
    const mTConstructionDeduct& purchase = declaration.ConstructionDeduct;
    Objects objects;
    for (std::size_t i = 0; i < purchase.ObjectCount(); ++i)
        if (counted.counts(std::uint16_t(DeductionFieldElement::FirstObjectRow + i)))
            objects.push_back(purchase.GetObject(i).get());
    return objects;
}

// The object whose year and share decide the limit; none when several objects with costs share
// the higher limit.
mTConstructionDeductObj* decidingObject(const Objects& objects)
{
    switch (objects.size()) {
    case 1:
        return objects[0];
    case 2: {
        const bool firstHasCost = objects[0]->Cost > Currency();
        if (firstHasCost && objects[1]->Cost > Currency())
            return nullptr;
        return firstHasCost ? objects[0] : objects[1];
    }
    default:
        return nullptr;
    }
}

Currency costWithinLimit(const Objects& objects)
{
    Currency cost;
    for (const mTConstructionDeductObj* object : objects)
        cost += object->Cost;
    const mTConstructionDeductObj* deciding = decidingObject(objects);
    const Currency limit = deciding ? CostLimitOf(*deciding) : PurchaseLimit;
    cost = std::min(cost, limit);
    return RoundedKopecksOfRatio(cost.units(), Currency::UnitsPerKopeck);
}

Currency interestWithinLimit(const Objects& objects)
{
    Currency limitedInterest;
    Currency interest;
    for (const mTConstructionDeductObj* object : objects) {
        if (AcquisitionYear(*object) >= FirstYearOfNewPurchaseRules)
            limitedInterest += object->InterestPaid;
        else
            interest += object->InterestPaid;
    }
    return interest + std::min(limitedInterest, PurchaseInterestLimit);
}

bool shareBoundsLimit(const mTConstructionDeductObj& object)
{
    return AcquisitionYear(object) < FirstYearOfNewPurchaseRules && object.ShareDenominator != 0;
}

} // namespace

int AcquisitionYear(const mTConstructionDeductObj& object)
{
    return decodeDate(object.ByInvestment != 0 ? object.ActDate : object.DwellingRegDate).year;
}

Currency PurchaseLimitOfYear(int year)
{
    return year < FirstYearOfHigherPurchaseLimit ? PurchaseLimitBefore2008 : PurchaseLimit;
}

long double LimitShareOf(const mTConstructionDeductObj& object)
{
    if (!shareBoundsLimit(object))
        return 1;
    return static_cast<long double>(object.ShareNumerator) / object.ShareDenominator;
}

Currency CostLimitOf(const mTConstructionDeductObj& object)
{
    const Currency limit = PurchaseLimitOfYear(AcquisitionYear(object));
    if (!shareBoundsLimit(object))
        return limit;
    // The limit times the share, exact to 1/10000 of a rouble as an amount holds it.
    const std::int64_t sign = object.ShareDenominator < 0 ? -1 : 1;
    return NearestCurrencyOfRatio(__int128(limit.units()) * object.ShareNumerator * sign,
                                  __int128(object.ShareDenominator) * sign);
}

Currency CostWithinLimit(const mTDeclaration& declaration)
{
    return costWithinLimit(countedObjects(declaration, CountedDeductionValues(declaration, DeductionPage::Property)));
}

Currency InterestWithinLimit(const mTDeclaration& declaration)
{
    return interestWithinLimit(
        countedObjects(declaration, CountedDeductionValues(declaration, DeductionPage::Property)));
}

void kTSvodSumPril7::Clear()
{
    *this = kTSvodSumPril7();
}

bool kTSvodSumPril7::Calculate(mTDeclaration& Decl, kTSvodSum& Svod)
{
    Clear();
    mTConstructionDeduct& purchase = Decl.ConstructionDeduct;
    if (purchase.Granted == 0 || !IsOrdinaryDeclaration(Decl) || purchase.ObjectCount() == 0)
        return true;

    // A sum of the page, or an object, its field refuses counts as none.
    const CountedDeductionValues counted(Decl, DeductionPage::Property);
    const Objects objects = countedObjects(Decl, counted);
    InterestTotal = interestWithinLimit(objects);
    for (auto& object : purchase.ObjectList) {
        object->PreShareMarker = 0;
        object->ActualExpense = Currency();
    }

    OwnershipShare = 1;
    if (mTConstructionDeductObj* deciding = decidingObject(objects)) {
        OwnershipShare = LimitShareOf(*deciding);
        if (AcquisitionYear(*deciding) < FirstYearOfNewPurchaseRules)
            deciding->PreShareMarker = -1; // the exchange file then shows the share
    }
    CostTotal = costWithinLimit(objects);

    Currency remaining = CostTotal;
    for (mTConstructionDeductObj* object : objects) {
        object->ActualExpense = std::min(object->Cost, remaining);
        remaining = NotBelowZero(remaining - object->Cost);
    }

    using namespace DeductionFieldElement;
    ВычНовЗачПред = counted.amount(PrevYearsSum, purchase.PrevYearsDeduction);
    ВычПроцЗачПред = counted.amount(PrevYearsInterest, purchase.PrevYearsInterestDeduction);
    // What tax agents granted counts only as far as the limits leave after the earlier years; the
    // simplified procedure, as far as they leave after the agents.
    for (const auto& source : Decl.Sources) {
        for (const auto& deduct : source->SSCDeducts) {
            if (!CountsEmployerDeduction(*deduct))
                continue;
            if (deduct->Code == 311)
                ВычНАУвед += deduct->Sum;
            else if (deduct->Code == 312)
                ПроцНАУвед += deduct->Sum;
        }
    }
    ВычНАУвед = std::min(ВычНАУвед, NotBelowZero(CostTotal - ВычНовЗачПред));
    ПроцНАУвед = std::min(ПроцНАУвед, NotBelowZero(InterestTotal - ВычПроцЗачПред));
    ВычНАУпр = std::min(counted.amount(SimplifiedSum, purchase.SimplifiedDeduction), NotBelowZero(CostTotal - ВычНовЗачПред - ВычНАУвед));
    ПроцНАУпр = std::min(counted.amount(SimplifiedInterest, purchase.SimplifiedInterestDeduction), NotBelowZero(InterestTotal - ВычПроцЗачПред - ПроцНАУвед));

    // The 13 % base of the year that the deduction can still reduce.
    const kTSvodSumPril5& deductions = Svod.Pril5;
    const Currency incomeExceptForeign = Svod.Pril1.IncomeOfKinds8To18 + Svod.PrilV1.ДоходИт + deductions.ИнвВычПредВосст;
    const Currency earlierDeductions = Svod.PrilV1.ВычПрофИт + Svod.Pril3.ОбщРасхВыч + Svod.Pril3_In.ОбщРасхВыч
        + Svod.Pril4.NonTaxableKinds10_14_17 + deductions.ОбщВычСтандПер + deductions.ОбщСНВОтчПерНА
        + deductions.ВычСтандСоц + deductions.СумИнвВыч219 + deductions.ИнвВычУпр + Svod.Pril6.ОбщИмущВыч + ВычНАУвед
        + ПроцНАУвед + ВычНАУпр + ПроцНАУпр;
    НалБаз13БезВыч = NotBelowZero(incomeExceptForeign + Svod.Pril2.IncomeOfKinds8To18 - earlierDeductions);
    TaxBaseCapped = std::min(NotBelowZero(incomeExceptForeign + Svod.Pril2.UncreditedTotal - earlierDeductions),
                             НалБаз13БезВыч);

    // The cost goes first; the interest takes what the base leaves.
    const Currency costLeft = NotBelowZero(CostTotal - ВычНовЗачПред - ВычНАУвед - ВычНАУпр);
    const Currency interestLeft = NotBelowZero(InterestTotal - ВычПроцЗачПред - ПроцНАУвед - ПроцНАУпр);
    РасхНовВычНД = std::min(costLeft, TaxBaseCapped);
    ПроцВычНД = std::min(interestLeft, TaxBaseCapped - РасхНовВычНД);

    ОстИВБезПроц = NotBelowZero(costLeft - РасхНовВычНД);
    ОстИВУплПроц = NotBelowZero(interestLeft - ПроцВычНД);
    return true;
}
