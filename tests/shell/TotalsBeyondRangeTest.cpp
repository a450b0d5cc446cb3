#include "shell/DeclarationCheck.h"

#include <memory>
#include <random>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "computation/Summary.h"
#include "pages/income/CurrencyRules.h"
#include "tests/controls/ScriptedCheckAnswers.h"
#include "tests/shell/CheckedDeclaration.h"

namespace {

const Currency LargestField = Currency::fromUnits(9'999'999'999'999'900);

// Random declarations: payers in Russia with lines at every rate, foreign incomes, business
// activities, property objects, social deductions, each list empty, short or of hundreds of records.
struct Generator {
    std::mt19937_64 random;
    std::string features; // what the declaration holds, for the trace of a failure
    int scale = 1;        // the largest amount of this declaration is the field's divided by it

    explicit Generator(unsigned seed) : random(seed) {}

    int below(int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); }
    bool chance(int percent) { return below(100) < percent; }
    int count() { return chance(50) ? below(4) : 100 + below(1400); }
    Currency amount()
    {
        return chance(70) ? Currency::fromUnits(LargestField.units() / scale) : upTo(LargestField);
    }
    Currency upTo(Currency limit)
    {
        return Currency::fromUnits(std::int64_t(random() % std::uint64_t(limit.units() + 1)));
    }

    void build(mTDeclaration& d)
    {
        makeChecked(d);
        scale = 1 + below(4);
        if (chance(20)) {
            d.DeclarationType = DeclarationNonResident;
            features += "nonresident ";
        }
        const int payers = count();
        if (payers)
            features += "payers" + std::to_string(payers) + " ";
        const int codes[] = {2000, 1010, 1530, 2010, 1510, 2720, 4800, 2300};
        for (int p = 0; p < payers; ++p) {
            mbTSourse& payer = addEmployer(d, "ООО \"Ромашка " + std::to_string(below(3)) + "\"");
            payer.DeleteIncome13(0);
            payer.WithheldTax13 = Currency();
            const int lines = 1 + below(2);
            for (int l = 0; l < lines; ++l) {
                auto line = incomeLine(codes[below(8)], amount());
                if (line->IncomeCode == 2010) {
                    line->DeductionCode = 403;
                    line->Deduction = upTo(line->Amount);
                }
                if (line->IncomeCode == 1530) {
                    line->DeductionCode = 201;
                    line->Deduction = chance(50) ? amount() : upTo(line->Amount);
                }
                if (line->IncomeCode == 1510) {
                    line->PropertyFlag = 1;
                    line->CadastralNumber = "77:01:0001001:1";
                    line->CadastralValue = amount();
                }
                const int list = below(3);
                if (list == 0) {
                    payer.AddIncome13(std::move(line));
                } else if (list == 1) {
                    payer.AddIncome15(std::move(line));
                } else {
                    if (chance(30)) line->IncomeCode = 2620;
                    line->WithheldTax = chance(50) ? upTo(std::min(line->Amount, LargestField)) : Currency();
                    payer.AddIncome99(std::move(line));
                }
            }
            if (payer.Income13Count() == 0)
                payer.AddIncome13(incomeLine(1010, amount()));
            const bool resident = d.DeclarationType == DeclarationOrdinary;
            // A resident's 15 % lines stand beside 650 000 roubles withheld at 13 %, on income of
            // no kind 08, 10 or 17; so does any tax withheld at 13 %.
            const bool withholds = !resident || chance(50);
            if (withholds && resident) {
                for (std::size_t i = 0; i < payer.Income13Count(); ++i)
                    if (payer.GetIncome13(i).IncomeCode != 1530 && payer.GetIncome13(i).IncomeCode != 1510)
                        payer.GetIncome13(i).IncomeCode = 1010;
                if (payer.GetIncome13(0).Amount < Currency::fromWholeRoubles(1'000'000))
                    payer.GetIncome13(0).Amount = Currency::fromWholeRoubles(1'000'000);
            }
            const auto roubles = [](Currency c) {
                return Currency::fromWholeRoubles(c.units() / Currency::UnitsPerRouble);
            };
            if (withholds) {
                payer.WithheldTax13 = std::max(roubles(upTo(payer.GetIncome13(0).Amount)),
                                               resident ? Currency::fromWholeRoubles(650'000) : Currency());
            } else {
                while (payer.Income15Count() > 0)
                    payer.DeleteIncome15(0);
            }
            if (payer.Income15Count() && chance(50))
                payer.WithheldTax15 = roubles(upTo(payer.GetIncome15(0).Amount));
            for (std::size_t i = 0; i < payer.Income99Count(); ++i)
                payer.GetIncome99(i).WithheldTax = roubles(payer.GetIncome99(i).WithheldTax);
            if (chance(20)) {
                auto deduct = std::make_unique<mbTSSCDeduct>();
                const int dcodes[] = {104, 105, 126, 311, 312, 320};
                deduct->Code = dcodes[below(6)];
                deduct->Sum = upTo(payer.GetIncome13(0).Amount);
                payer.AddSSCDeduct(std::move(deduct));
            }
            if (chance(10))
                payer.OrgProfitTax13 = amount();
        }
        const int foreign = d.DeclarationType == DeclarationOrdinary ? count() : 0;
        if (foreign)
            features += "foreign" + std::to_string(foreign) + " ";
        const int fcodes[] = {1010, 2000, 1530, 4800};
        for (int f = 0; f < foreign; ++f) {
            mTCurrencyIncome& income = addForeignIncome(d);
            income.IncomeCode = fcodes[below(4)];
            income.IncomeDateRate = chance(50) ? Currency::fromUnits(999'999'999) : Currency::fromWholeRoubles(75);
            income.TaxDateRate = income.IncomeDateRate;
            setAmounts(income, Currency::fromWholeRoubles(9'000'000'000),
                       chance(50) ? Currency() : Currency::fromWholeRoubles(900'000'000));
            if (chance(20)) {
                income.DeductionCode = 201;
                income.DeductionSum = amount();
            }
        }
        const int business = chance(70) ? 0 : count();
        if (business)
            features += "business" + std::to_string(business) + " ";
        const bool documented = chance(50);
        for (int b = 0; b < business; ++b) {
            mTBusinessNew& activity = addBusiness(d);
            activity.IncomeSum = amount();
            activity.ExpensesConfirmed = documented;
            activity.ExpenseSum = activity.MaterialExpenses = upTo(activity.IncomeSum);
            activity.LabourExpenses = activity.OtherExpenses = activity.Depreciation = Currency();
            activity.QuarterIncome = {upTo(LargestField), upTo(LargestField), Currency(), Currency()};
            activity.QuarterExpense = {upTo(LargestField), Currency(), Currency(), Currency()};
        }
        const int objects = chance(70) ? 0 : count();
        if (objects) {
            features += "objects" + std::to_string(objects) + " ";
            d.ConstructionDeduct.Granted = 1;
        }
        for (int o = 0; o < objects; ++o) {
            auto object = std::make_unique<mTConstructionDeductObj>();
            object->Cost = amount();
            object->InterestPaid = chance(50) ? amount() : Currency();
            d.ConstructionDeduct.AddObject(std::move(object));
        }
        if (chance(20)) {
            features += "social ";
            d.SocialDeduct.Granted = 1;
            d.SocialDeduct.MedicalSum = amount();
            const int contracts = count();
            for (int c = 0; c < contracts; ++c) {
                mTPens& contract = *d.SocialDeduct.GetPens(d.SocialDeduct.AddPens());
                contract.ContractKind = 4;
                contract.Sum = amount();
            }
        }
        if (chance(10)) {
            features += "simplified ";
            d.ConstructionDeduct.SimplifiedDeduction = amount();
        }
    }
};

// Declarations of many records at amounts up to the largest a field takes, each record within the
// range and most of them passing every other rule: wherever the computation fails on a total, the
// check names the total and opens its page instead of passing the failure on to the window's
// general report of a calculation error.
TEST(TotalsBeyondRange, TheCheckNamesEveryTotalTheComputationFailsOn)
{
    int failures = 0;
    for (unsigned seed = 1; seed <= 600; ++seed) {
        Generator generator(seed);
        auto declaration = std::make_unique<mTDeclaration>();
        generator.build(*declaration);
        kTSvodSum svod;
        try {
            svod.Calculate(*declaration);
            continue;
        } catch (const std::overflow_error&) {
        }
        ++failures;
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + generator.features + "failed at step "
                     + std::to_string(int(svod.CalculatingStep)) + " kind " + std::to_string(svod.CalculatingKind));
        ScriptedCheckAnswers script;
        script.answers = {int(CheckFix)};
        TCheckAllResult result;
        EXPECT_NO_THROW(result = checkWholeDeclaration(nullptr, *declaration));
        EXPECT_EQ(script.shown.size(), 1u);
        EXPECT_NE(result.Element, 0);
    }
    // Most of the declarations are made to fail.
    EXPECT_GT(failures, 300);
}

} // namespace
