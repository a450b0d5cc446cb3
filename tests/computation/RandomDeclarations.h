/*
 * Builds a random but reproducible tax declaration for tests, with a readable log of every choice
 * it makes. A generator is seeded once. fill then sets the taxpayer, declaration type, income
 * kinds and correction number, and adds records for each kind switched on, then the deductions and
 * the application entries. Every value comes from one mt19937 stream through between, chance and
 * pick, so a seed always yields the same declaration and log. Any change in the order or number of
 * draws shifts every value drawn after it. addRecordsOfKindsThatAreOff can follow fill to add
 * records whose kind fill left off.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "ComputationTestSupport.h"
#include "Section1Checks.h"
#include "model/DayDate.h"
#include "model/Declaration.h"

// Builds one random declaration from a seed and writes down what it put in. Draws use the
// generator's raw output (fully specified by the standard), not the distributions, whose
// results differ between standard libraries.
class DeclarationGenerator {
public:
    // The seed is the only input: two generators with the same seed make identical declarations
    // and identical logs.
    explicit DeclarationGenerator(std::uint32_t seed) : rng_(seed) {}

    void fill(mTDeclaration& decl)
    {
        decl.Person.Address.OKTMO = TaxpayerOktmo;
        // Ordinary is listed four times, so it comes out in four draws of six; non-resident and
        // closing-business come out in one of six each.
        decl.DeclarationType = pick<std::uint8_t>({DeclarationOrdinary, DeclarationOrdinary, DeclarationOrdinary,
                                                   DeclarationOrdinary, DeclarationNonResident,
                                                   DeclarationClosingBusiness});
        // A bit mask of income kinds. Each kind has its own independent chance, so any mix can
        // come out, including none.
        std::uint8_t kinds = 0;
        if (chance(90))
            kinds |= IncomeKindSources;
        if (chance(30))
            kinds |= IncomeKindForeign;
        // A declaration for closing a business always gets business income, whatever the draw.
        if (chance(25) || decl.DeclarationType == DeclarationClosingBusiness)
            kinds |= IncomeKindBusiness;
        if (chance(40))
            kinds |= IncomeKindTrata;
        decl.SetIncomeKinds(kinds);
        // The correction number is 0 four times in five, otherwise 1 to 3.
        decl.CorrectionNumber = chance(20) ? between(1, 3) : 0;
        log_ << "type " << int(decl.DeclarationType) << ", kinds " << int(kinds) << "\n";

        // Records are added only for kinds switched on: 1 to 3 payers, 1 to 2 foreign incomes, one
        // business and 1 to 3 entries. Deductions are tried whatever the kinds.
        if (decl.HasIncomeKind(IncomeKindSources))
            for (int i = between(1, 3); i > 0; --i)
                addPayer(decl);
        if (decl.HasIncomeKind(IncomeKindForeign))
            for (int i = between(1, 2); i > 0; --i)
                addForeignIncome(decl);
        if (decl.HasIncomeKind(IncomeKindBusiness))
            addBusiness(decl);
        addDeductions(decl);
        if (decl.HasIncomeKind(IncomeKindTrata))
            for (int i = between(1, 3); i > 0; --i)
                addApplicationEntry(decl);
    }

    // Now and then a record of a kind that is off, added as a caller that forgets the kind adds
    // it: its add operation alone, which switches the kind on.
    void addRecordsOfKindsThatAreOff(mTDeclaration& decl)
    {
        // Each kind is tested before its record is added, so a kind already on is never touched
        // here.
        if (!decl.HasIncomeKind(IncomeKindSources) && chance(50)) {
            log_ << "without kind 1: ";
            addPayer(decl);
        }
        if (!decl.HasIncomeKind(IncomeKindForeign) && chance(30)) {
            log_ << "without kind 2: ";
            addForeignIncome(decl);
        }
        if (!decl.HasIncomeKind(IncomeKindBusiness) && chance(30)) {
            log_ << "without kind 4: ";
            addBusiness(decl);
        }
        if (!decl.HasIncomeKind(IncomeKindTrata) && chance(30)) {
            log_ << "without kind 8: ";
            addApplicationEntry(decl);
        }
    }

    std::string log() const { return log_.str(); }

private:
    // Takes the remainder of a raw draw over the width of the range and adds it to low. For
    // between(1, 3) the width is 3, so rng_() % 3 gives 0 to 2 and the result is 1 to 3. Both ends
    // are included; high must not be below low.
    int between(int low, int high) { return low + int(rng_() % std::uint32_t(high - low + 1)); }
    // True when a draw of 1 to 100 is at most percent, so chance(0) is never true and chance(100)
    // always is.
    bool chance(int percent) { return between(1, 100) <= percent; }
    // Takes the element at a random index. Listing a value more than once raises its weight.
    template <typename T>
    T pick(std::initializer_list<T> values) { return values.begin()[between(0, int(values.size()) - 1)]; }

    // Mostly whole roubles, now and then with kopecks.
    Currency amount(long double low, long double high)
    {
        // The fraction is a draw of 0 to 1 000 000 over 1 000 000, so both ends are reachable. For
        // amount(1 000, 1 500 000), a draw of 500 000 gives 1 000 + 1 499 000 × 0.5 = 750 500. The
        // rouble part is cut toward zero, so a negative low gives whole negative roubles.
        const long double roubles = low + (high - low) * (rng_() % 1'000'001) / 1'000'000.0L;
        // One time in five a kopeck part of between(1, 99) × 100 units is added on top, which can
        // lift the result past high.
        const Currency kopecks = chance(20) ? Currency::fromUnits(between(1, 99) * 100) : Currency();
        return Currency::fromWholeRoubles(std::int64_t(roubles)) + kopecks;
    }

    // Whole roubles, as the fields of tax take them.
    Currency wholeAmount(long double low, long double high)
    {
        // Keeps only the whole roubles of an amount drawn as above, dropping any kopecks.
        return Currency::fromWholeRoubles(std::int64_t(amount(low, high).roubles()));
    }

    // Income of ordinary size, now and then beyond the 5 000 000-rouble band.
    Currency income() { return chance(10) ? amount(2'000'000, 6'000'000) : amount(1'000, 1'500'000); }

    // Tax withheld on an amount: none, too little, right, too much, or far off.
    Currency withheldOn(Currency base, int percent)
    {
        // The exact tax on the base. For a base of 10 000 at 13 % it is 1 300, so the cases give
        // 0, 650, 1 300, 1 690 or a random whole sum up to 300 000.
        const long double tax = base.roubles() * percent / 100;
        switch (between(0, 4)) {
        case 0:
            return Currency();
        case 1:
            return Currency::fromWholeRoubles(std::int64_t(tax / 2));
        case 2:
            // Adding 0.5 before truncation rounds a positive tax to the nearest rouble.
            return Currency::fromWholeRoubles(std::int64_t(tax + 0.5L));
        case 3:
            return Currency::fromWholeRoubles(std::int64_t(tax * 1.3L));
        default:
            return wholeAmount(0, 300'000);
        }
    }

    // Builds one income line from a picked code and an income() amount, in a random month,
    // sometimes with a deduction tied to the code. The log line is left without a newline so the
    // caller can finish it.
    std::unique_ptr<mTIncome> line(std::initializer_list<std::int32_t> codes)
    {
        auto line = incomeLine(pick(codes), income());
        line->Month = std::uint16_t(between(1, 12));
        if (line->IncomeCode == 2010 && chance(50)) {
            line->DeductionCode = 403;
            // The deduction is drawn up to the line's own amount, plus kopecks at times.
            line->Deduction = amount(0, line->Amount.roubles());
        } else if (line->IncomeCode == 1520 && chance(50)) {
            line->DeductionCode = 906; // the sale deduction of other property
            line->Deduction = amount(0, 250'000);
        }
        log_ << "  line " << line->IncomeCode << " " << double(line->Amount.roubles()) << " month " << line->Month;
        return line;
    }

    // Adds one payer through the free addPayer helper. It always gets 1 to 4 lines at 13 % with
    // tax withheld on their total. One time in five it gets lines at 15 %. Three times in ten it
    // gets lines taxed per line at 35 % and for the payer at 30 % on Total99. One time in four it
    // gets an agent deduction.
    void addPayer(mTDeclaration& decl)
    {
        // Organisations' numbers with right check digits.
        mbTSourse& payer = ::addPayer(decl, pick<const char*>({"7707083893", "3664069397", "5001007390", "7702070139"}));
        payer.Oktmo = pick<const char*>({"45380000", "45381000", "46000000"});
        payer.StandardDeductionsHere = chance(50);
        log_ << "payer " << payer.Inn << " " << payer.Oktmo << "\n";
        Currency total13;
        for (int i = between(1, 4); i > 0; --i) {
            // Code 2000 is listed three times, so it is the most frequent code.
            auto income = line({2000, 2000, 2000, 2300, 4800, 2010, 1010, 1011, 3023, 1530, 1400, 6009, 1200, 1510,
                                1520, 6014, 6015, 2610, 1110});
            total13 += income->Amount;
            payer.AddIncome13(std::move(income));
            log_ << "\n";
        }
        // Tax is withheld on the sum of all the payer's 13 % lines, not line by line.
        payer.WithheldTax13 = withheldOn(total13, 13);
        log_ << "  withheld at 13 % " << double(payer.WithheldTax13.roubles()) << "\n";
        if (chance(20)) {
            Currency total15;
            for (int i = between(1, 2); i > 0; --i) {
                auto income = line({2000, 1010, 1011, 1530, 6015});
                total15 += income->Amount;
                payer.AddIncome15(std::move(income));
                log_ << "\n";
            }
            payer.WithheldTax15 = withheldOn(total15, 15);
            log_ << "  withheld at 15 % " << double(payer.WithheldTax15.roubles()) << "\n";
        }
        if (chance(30)) {
            for (int i = between(1, 2); i > 0; --i) {
                auto income = line({2620, 2740, 2610, 1110, 1005, 1010});
                income->WithheldTax = withheldOn(income->Amount, 35);
                log_ << " withheld " << double(income->WithheldTax.roubles()) << "\n";
                payer.AddIncome99(std::move(income));
            }
            payer.WithheldTax99 = withheldOn(payer.Total99(), 30);
        }
        if (chance(25)) {
            auto deduct = std::make_unique<mbTSSCDeduct>();
            deduct->Code = pick<std::int32_t>({126, 127, 104, 105, 311, 312, 320, 324});
            deduct->Sum = amount(500, 200'000);
            log_ << "  agent deduction " << deduct->Code << " " << double(deduct->Sum.roubles()) << "\n";
            payer.AddSSCDeduct(std::move(deduct));
        }
    }

    void addForeignIncome(mTDeclaration& decl)
    {
        // The index returned by AddCurrencyIncome is passed to GetCurrencyIncome to reach the new
        // record.
        mTCurrencyIncome& income = *decl.GetCurrencyIncome(decl.AddCurrencyIncome());
        income.RatePercent = 13;
        income.IncomeCode = pick<std::int32_t>({1010, 2000, 1530, 1400});
        income.SourceCountry = income.CreditCountry = "840";
        income.CurrencyCode = "840";
        income.IncomeDateUnits = income.TaxDateUnits = 1;
        // The income and tax dates share one rate of 60 to 80 per unit.
        income.IncomeDateRate = income.TaxDateRate = amount(60, 80);
        income.SetIncomeAmount(amount(100, 50'000));
        // The foreign tax is 0 to 40 % of the foreign amount, so it can fall short of the 13 %
        // rate or exceed it.
        income.SetTaxAmount(Currency::fromRoubles(income.IncomeAmount.roubles() * between(0, 40) / 100));
        // Logs the rouble figures the two setters left on the record.
        log_ << "foreign " << income.IncomeCode << " " << double(income.IncomeRoubles.roubles()) << " tax "
             << double(income.TaxRoubles.roubles()) << "\n";
    }

    void addBusiness(mTDeclaration& decl)
    {
        mTBusinessNew& business = *decl.GetBusiness(decl.AddBusiness());
        business.ExpensesConfirmed = chance(70);
        // Each quarter's expense is drawn up to that quarter's income, and both are added onto the
        // record's running sums.
        for (int q = 0; q < 4; ++q) {
            business.QuarterIncome[q] = amount(0, 800'000);
            business.QuarterExpense[q] = amount(0, business.QuarterIncome[q].roubles());
            business.IncomeSum += business.QuarterIncome[q];
            business.ExpenseSum += business.QuarterExpense[q];
        }
        if (chance(20))
            decl.PatentPayments = wholeAmount(0, 50'000);
        if (chance(20))
            decl.TradeLevy = wholeAmount(0, 30'000);
        log_ << "business " << double(business.IncomeSum.roubles()) << " expense "
             << double(business.ExpenseSum.roubles()) << "\n";
    }

    // The social, property and standard deductions are each granted independently, three times in
    // ten.
    void addDeductions(mTDeclaration& decl)
    {
        if (chance(30)) {
            decl.SocialDeduct.Granted = 1;
            decl.SocialDeduct.MedicalSum = amount(0, 150'000);
            decl.SocialDeduct.SelfEducationSum = amount(0, 100'000);
            if (chance(30))
                decl.SocialDeduct.AddChildEduSum(amount(0, 80'000));
            log_ << "social " << double(decl.SocialDeduct.MedicalSum.roubles()) << " + "
                 << double(decl.SocialDeduct.SelfEducationSum.roubles()) << "\n";
        }
        if (chance(30)) {
            decl.ConstructionDeduct.Granted = 1;
            auto flat = std::make_unique<mTConstructionDeductObj>();
            setFlatKind(*flat);
            flat->Cost = amount(300'000, 4'000'000);
            flat->InterestPaid = chance(30) ? amount(0, 500'000) : Currency();
            // Registration falls on 1 June of a year from 2001 to 2021; the share is 1/1 or 1/2.
            flat->DwellingRegDate = *encodeDate(between(2001, 2021), 6, 1);
            flat->ShareNumerator = 1;
            flat->ShareDenominator = between(1, 2);
            if (chance(20))
                decl.ConstructionDeduct.PrevYearsDeduction = amount(0, 1'000'000);
            if (chance(15))
                decl.ConstructionDeduct.SimplifiedDeduction = amount(0, 500'000);
            log_ << "flat " << double(flat->Cost.roubles()) << " simplified "
                 << double(decl.ConstructionDeduct.SimplifiedDeduction.roubles()) << "\n";
            decl.ConstructionDeduct.AddObject(std::move(flat));
        }
        if (chance(30)) {
            decl.StandardDeduct.Granted = 1;
            decl.StandardDeduct.SetChildCountConst(between(1, 3));
            decl.StandardDeduct.ParentStatus = pick<std::int32_t>({101, 102});
            log_ << "children " << decl.StandardDeduct.Children.YearCount << "\n";
        }
    }

    // An entry is a refund six times in ten, and only refunds can be all-in, so all-in comes out
    // 15 times in a hundred. Both sums are drawn whatever the kind, and either may be negative.
    void addApplicationEntry(mTDeclaration& decl)
    {
        mTTrata& entry = *decl.GetTrata(decl.AddTrata());
        entry.IsRefund = chance(60);
        entry.AllIn = entry.IsRefund && chance(25);
        entry.RefundSum = amount(-1'000, 100'000);
        entry.OffsetSum = amount(-1'000, 100'000);
        entry.AccountKind = between(1, 2);
        entry.OffsetPurpose = between(1, 2);
        log_ << "entry refund " << int(entry.IsRefund) << " all " << int(entry.AllIn) << " "
             << double(entry.RefundSum.roubles()) << " / " << double(entry.OffsetSum.roubles()) << "\n";
    }

    // Shared by every helper, so the order of the calls fixes which draw each value gets.
    std::mt19937 rng_;
    // Collects the description of every choice; log() returns a copy of what has been written so
    // far.
    std::ostringstream log_;
};
