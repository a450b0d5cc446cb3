/*
 * Runs the sheets of one declaration's summary in the order their data flows, and keeps what they
 * share while running: the rest of each tax base's 13 % band and three pools of deductions.
 * Calculate clears all state, then runs the appendices through wrappers that record the current
 * step and settle the result. It runs section 2 kind by kind through a table of member-function
 * pointers, fills the pools between kinds, and ends with section 1 and the refund application.
 */
#include "computation/Summary.h"

#include <algorithm>
#include <initializer_list>

#include "model/Declaration.h"

namespace {

using Razd2Calculation = void (kTSvodSumRazd2::*)(kTSvodSum&, mTDeclaration&);

// Kind k calls entry k - 1. CalculateRazd2 reads it with at(), so a kind outside 1..25, 0
// included, throws std::out_of_range.
constexpr std::array<Razd2Calculation, 25> Razd2Calculations{
    &kTSvodSumRazd2::Calculate01, &kTSvodSumRazd2::Calculate02, &kTSvodSumRazd2::Calculate03,
    &kTSvodSumRazd2::Calculate04, &kTSvodSumRazd2::Calculate05, &kTSvodSumRazd2::Calculate06,
    &kTSvodSumRazd2::Calculate07, &kTSvodSumRazd2::Calculate08, &kTSvodSumRazd2::Calculate09,
    &kTSvodSumRazd2::Calculate10, &kTSvodSumRazd2::Calculate11, &kTSvodSumRazd2::Calculate12,
    &kTSvodSumRazd2::Calculate13, &kTSvodSumRazd2::Calculate14, &kTSvodSumRazd2::Calculate15,
    &kTSvodSumRazd2::Calculate16, &kTSvodSumRazd2::Calculate17, &kTSvodSumRazd2::Calculate18,
    &kTSvodSumRazd2::Calculate19, &kTSvodSumRazd2::Calculate20, &kTSvodSumRazd2::Calculate21,
    &kTSvodSumRazd2::Calculate22, &kTSvodSumRazd2::Calculate23, &kTSvodSumRazd2::Calculate24,
    &kTSvodSumRazd2::Calculate25,
};

// The kinds after the business income, in the order in which they use up the main base's band
// and the declared pool.
constexpr std::initializer_list<int> LaterKinds{8, 9, 16, 15, 14, 13, 12, 11, 10, 18, 17, 4, 3, 2, 1,
                                                19, 20, 21, 22, 23, 24, 25};

// Example: a pool of 10 000 asked for 4 000 returns 4 000 and keeps 6 000; asked next for 7 000,
// it returns 6 000 and is left empty.
Currency takeFromPool(Currency& pool, Currency amount)
{
    // Without this guard a negative amount would pass std::min and refill the pool when it is
    // subtracted.
    if (pool <= Currency() || amount <= Currency())
        return Currency();
    const Currency taken = std::min(pool, amount);
    pool -= taken;
    return taken;
}

} // namespace

void kTSvodSum::Clear()
{
    RateBandRest.fill(RateBand);
    DeclaredPool = AgentPool = SimplifiedPool = Currency();
    CalculatingStep = SummaryStep::None;
    CalculatingKind = 0;
    for (kTSvodSumRazd2& sheet : Razd2)
        sheet.Clear();
    R1.Clear();
    R1_punkt2.Clear();
    KudaTratit.Clear();
    Pril1.Clear();
    Pril1_Dop.Clear();
    Pril2.Clear();
    PrilV1.Clear();
    PrilV1Dop.Clear();
    Pril3.Clear();
    Pril3_In.Clear();
    Pril4.Clear();
    Pril5.Clear();
    PrilE1.Clear();
    Pril5Dop.Clear();
    Pril6.Clear();
    Pril7.Clear();
    PrilJ1.Clear();
    PrilJ2.Clear();
    PrilI.Clear();
    Pril8.Clear();
}

// Example: kind 7 takes table entry 6 and runs Calculate07 on Razd2[6], passing the whole summary
// along.
void kTSvodSum::CalculateRazd2(int kind, mTDeclaration& Decl)
{
    const Razd2Calculation calculation = Razd2Calculations.at(std::size_t(kind - 1));
    (Razd2Sheet(kind).*calculation)(*this, Decl);
}

bool kTSvodSum::Calculate(mTDeclaration& Decl)
{
    // Clearing first makes each run independent of the last: bands, pools and sheets all start
    // over.
    Clear();
    // Section 1 stores the total refund; when it does not run, no earlier run's total may stay.
    Decl.SectionOneSum = Currency();
    const auto step = [this](SummaryStep next, int kind = 0) {
        CalculatingStep = next;
        CalculatingKind = kind;
    };
    // CalculateRazd2 returns nothing, so section-2 sheets never change result; a failure there
    // surfaces only as an exception.
    const auto razd2 = [&](int kind) {
        step(SummaryStep::Razd2, kind);
        CalculateRazd2(kind, Decl);
    };
    bool result = true;
    // A sheet of a chain runs only while every sheet before it succeeded.
    const auto chain = [&](SummaryStep sheet, auto&& calculate) {
        // After the first false, every later chain sheet is skipped, R1_punkt2 and R1 included.
        if (!result)
            return;
        step(sheet);
        result = calculate();
    };
    // A sheet whose result replaces the chain's.
    const auto alone = [&](SummaryStep sheet, auto&& calculate) {
        // Example: in the closing-business branch, a false PrilV1 followed by a true PrilE1 leaves
        // result true, so only PrilV1Dop and section 1 decide what Calculate returns.
        step(sheet);
        result = calculate();
    };

    if (Decl.DeclarationType == DeclarationClosingBusiness) {
        // Business income alone: it has the whole main band to itself, and the pools stay empty.
        alone(SummaryStep::PrilV1, [&] { return PrilV1.Calculate(Decl); });
        alone(SummaryStep::PrilE1, [&] { return PrilE1.Calculate(Decl, *this); });
        alone(SummaryStep::Pril5, [&] { return Pril5.Calculate(Decl, *this); });
        razd2(7);
        alone(SummaryStep::PrilV1Dop, [&] { return PrilV1Dop.Calculate(Decl, *this); });
    } else {
        alone(SummaryStep::Pril1, [&] { return Pril1.Calculate(Decl); });
        chain(SummaryStep::Pril1_Dop, [&] { return Pril1_Dop.Calculate(Decl); });
        chain(SummaryStep::PrilV1, [&] { return PrilV1.Calculate(Decl); });
        // With no income kinds, Pril4 to Pril7 keep their cleared values, and the pools below are
        // built from those.
        if (Decl.IncomeKinds() != 0) {
            chain(SummaryStep::Pril4, [&] { return Pril4.Calculate(Decl); });
            chain(SummaryStep::Pril3, [&] { return Pril3.Calculate(Decl); });
            chain(SummaryStep::Pril3_In, [&] { return Pril3_In.Calculate(Decl); });
            chain(SummaryStep::Pril6, [&] { return Pril6.Calculate(Decl); });
            chain(SummaryStep::PrilI, [&] { return PrilI.Calculate(Decl); });
            chain(SummaryStep::PrilJ1, [&] { return PrilJ1.CalculateA(Decl, *this); });
            chain(SummaryStep::PrilJ2, [&] { return PrilJ2.CalculateB(Decl, *this); });
            chain(SummaryStep::Pril8, [&] { return Pril8.Calculate(Decl, *this); });
            chain(SummaryStep::Pril2, [&] { return Pril2.Calculate(Decl); });
            chain(SummaryStep::PrilE1, [&] { return PrilE1.Calculate(Decl, *this); });
            chain(SummaryStep::Pril5Dop, [&] { return Pril5Dop.Calculate(Decl, *this); });
            chain(SummaryStep::Pril5, [&] { return Pril5.Calculate(Decl, *this); });
            chain(SummaryStep::Pril7, [&] { return Pril7.Calculate(Decl, *this); });
        }

        // Kinds 5 and 6 run before the pools are filled below.
        razd2(5);
        razd2(6);

        step(SummaryStep::Pools);
        // Example: Pril5.ОбщВычСоциал of 50 000 and Pril7.РасхНовВычНД of 260 000, with the other
        // two terms 0, give a DeclaredPool of 310 000.
        DeclaredPool = Pril5.ОбщВычСоциал + Pril5.СумИнвВыч219 + Pril7.РасхНовВычНД + Pril7.ПроцВычНД;
        AgentPool = Pril5.ОбщСНВОтчПерНА + Pril5.ОбщВычСтандПер + Pril7.ВычНАУвед + Pril7.ПроцНАУвед;
        SimplifiedPool = Pril5.ИнвВычУпр + Pril7.ВычНАУпр + Pril7.ПроцНАУпр;

        // Kind 7 runs before StandardDeclOther is added, so of the declared pool it sees only what
        // the assignment above put there.
        razd2(7);
        chain(SummaryStep::PrilV1Dop, [&] { return PrilV1Dop.Calculate(Decl, *this); });
        // The declared standard deductions left for the other incomes: business income and
        // its advance payments never see them.
        step(SummaryStep::Pools);
        DeclaredPool += Pril5.StandardDeclOther;

        for (int kind : LaterKinds)
            razd2(kind);
    }

    // Section 1 runs in both branches, but only while result is still true; KudaTratit runs
    // regardless and does not change the result.
    chain(SummaryStep::R1_punkt2, [&] { return R1_punkt2.Calculate(Decl, *this); });
    chain(SummaryStep::R1, [&] { return R1.Calculate(Decl, *this); });
    step(SummaryStep::KudaTratit);
    KudaTratit.Calculate(Decl, *this);
    return result;
}

// Works on its own whole bands rather than RateBandRest, so it needs no summary; kinds that
// TaxesPaidLinesAlone rejects keep the 0 of the value-initialised array.
std::array<Currency, 25> kTSvodSum::TaxesOfPaidLines(bool resident, const PaidLines& lines)
{
    std::array<Currency, TaxBaseCount> bandRest;
    bandRest.fill(RateBand);
    std::array<Currency, 25> taxes{};
    for (int kind : LaterKinds) {
        if (kTSvodSumRazd2::TaxesPaidLinesAlone(kind))
            taxes[std::size_t(kind - 1)] = kTSvodSumRazd2::TaxOfPaidLines(
                kind, resident, lines, bandRest[static_cast<std::size_t>(TaxBaseOfKind(kind))]);
    }
    return taxes;
}

Currency kTSvodSum::TakeFromDeclaredDeductions(Currency Amount)
{
    return takeFromPool(DeclaredPool, Amount);
}

Currency kTSvodSum::TakeFromAgentDeductions(Currency Amount)
{
    return takeFromPool(AgentPool, Amount);
}

// Example: an amount of 30 000, a limit of 20 000 and a pool of 15 000 give 15 000; a limit of 0
// gives nothing even from a full pool.
Currency kTSvodSum::TakeFromSimplifiedDeductions(Currency Amount, Currency Limit)
{
    if (Limit <= Currency())
        return Currency();
    return takeFromPool(SimplifiedPool, std::min(Amount, Limit));
}
