/*
 * Builds random declarations from a seed, so a failing declaration can be rebuilt from its seed
 * alone. declaration() starts from validDeclaration() and draws the header and person. It then
 * adds payers, foreign incomes, business activities, deductions and applications, and the
 * declaration type decides which of these may appear. Every draw reduces raw 32-bit outputs of one
 * Mersenne Twister, so each declaration depends only on the seed and the order of the draws:
 * adding, removing or reordering a draw changes everything drawn after it. Each step also appends
 * a line to log_, which log() returns for a failure message.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ExportTestSupport.h"
#include "model/BankAccountKey.h"
#include "model/DayDate.h"
#include "model/Declaration.h"

// Random declarations for the exchange file, drawn from a seed: each as the pages let the user
// make it (every text in the form and length its field takes, every tax in whole roubles), over
// every income kind, deduction, application and securities operation the file carries. Draws
// use the generator's raw output (fully specified by the standard), not the distributions,
// whose results differ between standard libraries.
class ExchangeDeclarationGenerator {
public:
    // The seed is the only input; two generators built with the same seed make the same sequence
    // of declarations.
    explicit ExchangeDeclarationGenerator(std::uint32_t seed) : rng_(seed) {}

    // Draws one declaration on top of validDeclaration() and hands ownership to the caller. A
    // closing-business declaration gets payers only 30 % of the time, never foreign income, and
    // always a business. Other types get business 30 % of the time. A non-resident declaration
    // gets no deductions.
    std::unique_ptr<mTDeclaration> declaration()
    {
        auto decl = validDeclaration();
        mTDeclaration& d = *decl;
        // Listing DeclarationOrdinary three times weights the draw: it comes up with probability
        // 3/5, the other two types 1/5 each.
        d.DeclarationType = pick<std::uint8_t>({DeclarationOrdinary, DeclarationOrdinary, DeclarationOrdinary,
                                                DeclarationNonResident, DeclarationClosingBusiness});
        d.TaxOfficeCode = pick({"7701", "5001", "7727"});
        // Most declarations are primary (0); one in five gets a correction number from 1 to 3.
        d.CorrectionNumber = chance(20) ? between(1, 3) : 0;
        d.TaxpayerCategory = pick<std::uint8_t>({0, 1, 2, 3, 5, 5, 5, 6});
        fillPerson(d);
        // A representative signs about a quarter of the declarations; otherwise Signer keeps
        // whatever validDeclaration() set.
        if (chance(25)) {
            d.Signer = 1;
            d.RepresentativeName = pick({"Петров Петр Петрович", "Сидорова Анна", "Ли"});
            d.RepresentativeDocument = "Доверенность № " + std::to_string(between(1, 999)) + " от 01.02.2022";
        }
        log_ << "type " << int(d.DeclarationType) << ", signer " << int(d.Signer) << "\n";

        // The type is read once, after it has been drawn, so that every later branch sees the same
        // value.
        const bool closing = d.DeclarationType == DeclarationClosingBusiness;
        if (!closing || chance(30))
            for (int i = between(1, 3); i > 0; --i)
                addPayer(d);
        if (!closing && chance(40))
            for (int i = between(1, 3); i > 0; --i)
                addForeignIncome(d);
        if (closing || chance(30))
            addBusiness(d);
        if (d.DeclarationType != DeclarationNonResident)
            addDeductions(d);
        if (chance(45))
            for (int i = between(1, 3); i > 0; --i)
                addApplication(d);
        return decl;
    }

    // What was drawn, for the failure message of a declaration.
    std::string log() const { return log_.str(); }

    // Maps one raw output into [low, high] by remainder, e.g. between(1, 3) is 1 + rng % 3, which
    // lies in 1..3. It needs high >= low and a range no wider than 2^32.
    int between(int low, int high) { return low + int(rng_() % std::uint32_t(high - low + 1)); }
    // True for percent of the 100 values 1..100, e.g. chance(20) holds when between(1, 100) gives
    // 1..20; chance(0) is never true and chance(100) always is.
    bool chance(int percent) { return between(1, 100) <= percent; }
    template <typename T>
    T pick(std::initializer_list<T> values)
    {
        // Duplicates in the list weight the draw, since each position is equally likely; the list
        // must not be empty.
        return values.begin()[between(0, int(values.size()) - 1)];
    }
    // Lets string literals be picked without naming the type, and turns the chosen pointer into a
    // std::string.
    std::string pick(std::initializer_list<const char*> values) { return pick<const char*>(values); }

    // Whole roubles from low to high.
    Currency roubles(long long low, long long high)
    {
        // Inclusive count of possible values, e.g. roubles(1'000'000, 9'000'000) has a span of 8
        // 000 001.
        const long long span = high - low + 1;
        // Two 32-bit outputs are joined into one 64-bit number, so spans wider than 2^32 roubles
        // can still be reached.
        const auto draw = (static_cast<unsigned long long>(rng_()) << 32) | rng_();
        return Currency::fromWholeRoubles(low + static_cast<long long>(draw % static_cast<unsigned long long>(span)));
    }
    // Roubles and, now and then, kopecks.
    Currency money(long long low, long long high)
    {
        // Adds 1 to 99 kopecks (100 units each) about 30 % of the time; the result can therefore
        // go past high by under one rouble.
        return roubles(low, high) + (chance(30) ? Currency::fromUnits(between(1, 99) * 100) : Currency());
    }
    // Tax in whole roubles near `percent` of `base`.
    Currency taxOn(Currency base, int percent)
    {
        // The exact share, truncated to whole roubles, e.g. a base of 100 000 at 13 gives 13 000.
        const long long tax = static_cast<long long>(base.roubles() * percent / 100);
        // Each case has a one-in-four chance: for the 13 000 above the tax is 0, 6 500, 13 000 or
        // 13 000 + 4 333 = 17 333, so withheld tax may be absent, short or too much.
        switch (between(0, 3)) {
        case 0:
            return Currency();
        case 1:
            return Currency::fromWholeRoubles(tax / 2);
        case 2:
            return Currency::fromWholeRoubles(tax);
        default:
            return Currency::fromWholeRoubles(tax + tax / 3);
        }
    }
    double date(int firstYear, int lastYear)
    {
        // Days stop at 28 so every month and year gives a real date and the dereference never
        // meets an empty result.
        return *encodeDate(between(firstYear, lastYear), between(1, 12), between(1, 28));
    }

    // Numbers whose check digits are right.
    std::string organisationInn() { return pick({"7707083893", "3664069397", "5001007390", "7702070139", "7701000001"}); }
    // Twelve-digit numbers for a person, unlike the ten-digit ones for an organisation.
    std::string personInn() { return pick({"500100732259", "771234567859", "500100732403"}); }
    // One choice carries letters in the middle, so KPP values are not all digits.
    std::string kpp() { return pick({"770101001", "770701001", "7707AB001", "500101001"}); }
    // Both eight- and eleven-digit OKTMO values are drawn.
    std::string oktmo() { return pick({"45382000", "45383000", "46000000", "45382000001"}); }
    // The account with the control key digit that agrees with the BIK.
    static std::string withKey(const std::string& bik, std::string account)
    {
        // Checks the account as given first, then tries the digits 0 to 9 at index 8 in turn and
        // stops at the first that accountAgreesWithBik accepts. If no digit agrees, the account is
        // returned with 9 there. The account must have at least nine characters.
        for (char key = '0'; !accountAgreesWithBik(bik, account) && key <= '9'; ++key)
            account[8] = key;
        return account;
    }

private:
    // Fills the name, birth date, identity and contact fields; the names include lower case,
    // hyphens, apostrophes, Latin letters, a two-letter surname and patronymics that are empty or
    // blank.
    void fillPerson(mTDeclaration& d)
    {
        mTPersonInformation& p = d.Person;
        p.Name.SurName = pick({"Иванов", "щукина-ёлкина", "Смирнова", "O'Connor", "Ли"});
        p.Name.FirstName = pick({"Иван", "Анна", "Пётр", "Mary"});
        p.Name.Patronymic = pick({"Иванович", "", "Сергеевна", "  "});
        p.Document.BirthDate = date(1940, 2003);
        p.Document.DocKind = 0;
        // About 30 % of people have no INN and are identified by a document kind and number
        // instead. The rest keep an INN, and 30 % of those also carry a kind-21 document.
        if (chance(30)) {
            p.Name.INN.clear();
            p.Document.DocKind = pick<std::uint16_t>({21, 10, 3, 12});
            p.Document.DocSeriesNumber = pick({"45 01 123456", "I-МЮ 123456", "AB1234567"});
        } else {
            p.Name.INN = personInn();
            if (chance(30)) {
                p.Document.DocKind = 21;
                p.Document.DocSeriesNumber = "45 01 123456";
            }
        }
        // Empty country codes are listed twice, so most people have none; the others differ in
        // length.
        p.Foreigner.CountryCode = pick({"", "", "643", "398", "51", "4"});
        // Half the phones are empty and one is only spaces, alongside bare and formatted numbers.
        p.HomePhone.Number = pick({"", "", "89001234567", "+7 (495) 123-45-67", "   "});
        p.Address.OKTMO = oktmo();
    }

    // One row of the income table: the income code, the deduction code to pair with it (0 for
    // none), and the deduction's size.
    struct Line {
        std::int32_t code;
        std::int32_t deductionCode;
        int deductionPercent; // of the amount
    };

    // Income lines of a payer, with the deductions that go with them.
    Line line()
    {
        // Rows are drawn with equal weight, so codes listed more than once are drawn more often.
        // Some percentages exceed 100, which gives a deduction larger than the income.
        static const Line lines[] = {
            {2000, 0, 0},    {2000, 0, 0},    {2000, 0, 0},     {2010, 403, 20},  {2201, 404, 30},  {2202, 405, 20},
            {1010, 0, 0},    {1011, 0, 0},    {3023, 0, 0},     {1400, 0, 0},     {1200, 0, 0},     {2300, 0, 0},
            {4800, 0, 0},    {2610, 0, 0},    {1110, 0, 0},     {6009, 0, 0},     {6011, 0, 0},     {6012, 0, 0},
            {6013, 0, 0},    {6014, 0, 0},    {6024, 0, 0},     {3010, 0, 0},     {1300, 0, 0},
            {2720, 501, 100}, {2730, 502, 100}, {2760, 503, 100}, {2770, 504, 100}, {2761, 506, 100}, {2762, 508, 100},
            {2763, 512, 100}, {2790, 507, 100}, {1211, 510, 100}, {3011, 511, 100}, {2799, 599, 50},  {3010, 280, 100},
            {1510, 901, 0},   {1511, 904, 50},  {1510, 903, 80},  {1511, 903, 80},  {1512, 902, 50},  {1512, 903, 80},
            {1520, 906, 50},  {1520, 903, 90},  {4900, 908, 50},  {4910, 910, 50},  {4920, 912, 50},  {1540, 315, 60},
            {1540, 905, 60},  {1560, 317, 60},  {1570, 318, 60},  {1550, 314, 60},
            {1530, 201, 70},  {1530, 201, 120}, {1536, 201, 50},  {1531, 201, 40},  {1532, 201, 110}, {1535, 201, 50},
            {1533, 201, 90},  {1537, 201, 60},  {1538, 201, 150}, {9537, 0, 0},     {1544, 225, 60},  {1549, 225, 130},
            {1545, 225, 50},  {1546, 225, 80},  {1551, 225, 50},  {1552, 225, 140}, {9551, 0, 0},     {2300, 0, 0},
        };
        return lines[between(0, int(std::size(lines)) - 1)];
    }

    // Turns a table row into an income line with an amount, a month and, where the row asks, a
    // deduction and property details.
    std::unique_ptr<mTIncome> incomeLine(const Line& l)
    {
        auto line = std::make_unique<mTIncome>();
        line->IncomeCode = l.code;
        // Codes 2720 to 2790 get amounts of at most 12 000 roubles; every other code can reach 900
        // 000.
        line->Amount = l.code >= 2720 && l.code <= 2790 ? money(1'000, 12'000) : money(1'000, 900'000);
        line->Month = std::uint16_t(between(1, 12));
        if (l.deductionCode != 0) {
            line->DeductionCode = l.deductionCode;
            // Code 901 deducts the whole amount. Others take the percentage of whole roubles, e.g.
            // an amount of 10 000.40 at 30 gives 3 000.
            line->Deduction = l.deductionCode == 901
                                ? line->Amount
                                : Currency::fromWholeRoubles(std::int64_t(line->Amount.roubles()) * l.deductionPercent / 100);
        }
        // For codes 1510 to 1512, half the lines carry property data: a generated cadastral
        // number, a cadastral value of 1 to 9 million, and a contract price equal to the income
        // amount.
        if (l.code >= 1510 && l.code <= 1512 && chance(50)) {
            line->PropertyFlag = 1;
            line->CadastralNumber = "77:01:000" + std::to_string(between(1000, 9999)) + ":" + std::to_string(between(1, 99));
            line->CadastralValue = roubles(1'000'000, 9'000'000);
            line->ContractPrice = line->Amount;
        }
        log_ << "  line " << l.code << "/" << l.deductionCode << " " << double(line->Amount.roubles()) << "\n";
        return line;
    }

    // Adds one source with income at rates 13, and sometimes 15 and 30, each block with withheld
    // tax derived from its total by taxOn.
    void addPayer(mTDeclaration& d)
    {
        mbTSourse& payer = *d.GetSource(d.AddSource());
        // Three payers in four are organisations with an INN and KPP. A person as payer has no KPP
        // and has an INN only 70 % of the time.
        const bool organisation = chance(75);
        payer.Name = organisation ? pick({"ООО \"Ромашка\"", "АО Брокер", "ПАО «Завод»"}) : "Петров Пётр Петрович";
        payer.Inn = organisation ? organisationInn() : (chance(70) ? personInn() : std::string());
        payer.Kpp = organisation ? kpp() : std::string();
        payer.Oktmo = oktmo();
        payer.StandardDeductionsHere = std::uint8_t(chance(50));
        payer.IsInvestmentPartnership = std::uint8_t(chance(10));
        log_ << "payer " << payer.Inn << "\n";

        // Starts at zero and collects the amounts of the 13 % lines, so WithheldTax13 relates to
        // every line added to the payer.
        Currency total13;
        for (int i = between(1, 4); i > 0; --i) {
            auto income = incomeLine(line());
            total13 += income->Amount;
            payer.AddIncome13(std::move(income));
        }
        payer.WithheldTax13 = taxOn(total13, 13);
        // The 15 % block appears in one payer in five, with one or two lines from its own short
        // list.
        if (chance(20)) {
            Currency total15;
            for (int i = between(1, 2); i > 0; --i) {
                auto income = incomeLine(pick<Line>({{2000, 0, 0}, {1010, 0, 0}, {1530, 201, 50}, {6015, 0, 0}}));
                total15 += income->Amount;
                payer.AddIncome15(std::move(income));
            }
            payer.WithheldTax15 = taxOn(total15, 15);
        }
        // A non-resident's payer always has 30 % income; each line carries its own withheld tax,
        // and the payer's total tax is then drawn from Total99(), which is read after all lines
        // are added.
        if (chance(30) || d.DeclarationType == DeclarationNonResident) {
            for (int i = between(1, 2); i > 0; --i) {
                auto income = incomeLine(pick<Line>({{2000, 0, 0}, {2740, 0, 0}, {2740, 505, 100}, {2610, 0, 0},
                                                     {1005, 0, 0}, {1010, 0, 0}, {2620, 0, 0}, {6015, 915, 100}}));
                income->WithheldTax = taxOn(income->Amount, 30);
                payer.AddIncome99(std::move(income));
            }
            payer.WithheldTax99 = taxOn(payer.Total99(), 30);
        }
        if (chance(15))
            payer.OrgProfitTax13 = roubles(0, 5'000);
        // Adds a single deduction to the payer 40 % of the time, with one of the listed codes.
        if (chance(40)) {
            auto deduct = std::make_unique<mbTSSCDeduct>();
            deduct->Code = pick<std::int32_t>({104, 105, 126, 127, 129, 134, 140, 320, 321, 323, 324, 325, 326, 327, 328});
            deduct->Sum = roubles(500, 60'000);
            payer.AddSSCDeduct(std::move(deduct));
        }
    }

    // Adds one income paid in a foreign currency and converts it at a drawn rate, sometimes with
    // foreign tax paid on it.
    void addForeignIncome(mTDeclaration& d)
    {
        static const Line incomes[] = {{1010, 0, 0},   {2000, 0, 0},   {1530, 201, 60}, {1400, 0, 0},
                                       {1000, 0, 0},   {1012, 0, 0},   {1001, 0, 0},
                                       {2010, 403, 30}, {2201, 404, 30}, {1520, 906, 50}, {2799, 0, 0},
                                       {3010, 0, 0},   {1510, 901, 0}};
        // Picks a row from the foreign income table with equal weight; 1510 with percentage 0 is
        // treated below as a whole deduction.
        const Line l = incomes[between(0, int(std::size(incomes)) - 1)];
        mTCurrencyIncome& income = *d.GetCurrencyIncome(d.AddCurrencyIncome());
        income.RatePercent = 13;
        income.IncomeCode = l.code;
        income.SourceName = pick({"Apple Inc", "Holding Ltd", "Банк Казахстана"});
        income.SourceCountry = pick({"840", "196", "398"});
        income.CreditCountry = income.SourceCountry;
        income.CurrencyCode = pick({"840", "978", "398", "643"});
        income.IncomeDate = date(2021, 2021);
        // Currency code 398 is quoted per 100 units and the others per 1.
        income.IncomeDateUnits = income.CurrencyCode == "398" ? 100 : 1;
        // For 643 the rate is exactly one rouble; other currencies get 600 000 to 900 000 units.
        income.IncomeDateRate = income.CurrencyCode == "643" ? Currency::fromWholeRoubles(1)
                                                              : Currency::fromUnits(between(600'000, 900'000));
        // The amount is set after the rate and units; IncomeRoubles, read below, is the converted
        // sum.
        income.SetIncomeAmount(money(100, 60'000));
        if (l.deductionCode != 0) {
            income.DeductionCode = l.deductionCode;
            // A percentage of 0 counts as 100, so the 1510/901 row deducts the whole income.
            income.DeductionSum = Currency::fromWholeRoubles(std::int64_t(income.IncomeRoubles.roubles())
                                                             * (l.deductionPercent ? l.deductionPercent : 100) / 100);
        }
        // Only codes 1000 and 1012 get a company number; 1000 also gets a profit method of 1 or 2
        // and sometimes a line-150 sum.
        if (l.code == 1000 || l.code == 1012)
            income.CompanyNumber = pick({"АБ 12345", "ВГ 54321"});
        if (l.code == 1000) {
            income.ProfitMethod = std::uint8_t(between(1, 2));
            if (chance(50))
                income.Line150Sum = roubles(0, 5'000);
        }
        // Tax paid abroad uses the income's date, rate and units, so the conversion matches the
        // income.
        if (chance(60)) {
            income.TaxPaymentDate = income.IncomeDate;
            income.TaxDateRate = income.IncomeDateRate;
            income.TaxDateUnits = income.IncomeDateUnits;
            // Up to 30 % of the income, to the kopeck as the field takes it.
            income.SetTaxAmount(Currency::fromUnits(income.IncomeAmount.units() / 100 * between(0, 30) / 100 * 100));
        }
        log_ << "foreign " << l.code << " " << double(income.IncomeRoubles.roubles()) << "\n";
    }

    // Adds one or two activities with four quarters each, plus declaration-level payments, farm
    // data, a corrected base and OKTMO changes.
    void addBusiness(mTDeclaration& d)
    {
        for (int i = between(1, 2); i > 0; --i) {
            mTBusinessNew& activity = *d.GetBusiness(d.AddBusiness());
            activity.ActivityKind = std::to_string(between(1, 9));
            activity.ActivityCode = "62.01";
            activity.ExpensesConfirmed = std::uint8_t(chance(70));
            // Each quarter's expense is at most that quarter's income. The yearly sums start from
            // the fresh activity's values and accumulate the four quarters.
            for (std::size_t q = 0; q < 4; ++q) {
                activity.QuarterIncome[q] = money(0, 600'000);
                activity.QuarterExpense[q] = roubles(0, std::int64_t(activity.QuarterIncome[q].roubles()));
                activity.IncomeSum += activity.QuarterIncome[q];
                activity.ExpenseSum += activity.QuarterExpense[q];
            }
            // Only confirmed expenses get a breakdown; each part is drawn from a fraction of the
            // yearly expense.
            if (activity.ExpensesConfirmed) {
                const long long expense = static_cast<long long>(activity.ExpenseSum.roubles());
                activity.MaterialExpenses = roubles(0, expense / 3);
                activity.LabourExpenses = roubles(0, expense / 3);
                activity.Depreciation = chance(50) ? roubles(0, expense / 4) : Currency();
                activity.OtherExpenses = chance(50) ? roubles(0, expense / 4) : Currency();
            }
            log_ << "business " << activity.ActivityKind << " " << double(activity.IncomeSum.roubles()) << "\n";
        }
        d.ActualAdvancePayments = chance(40) ? roubles(0, 100'000) : Currency();
        d.PatentPayments = chance(20) ? roubles(0, 50'000) : Currency();
        d.TradeLevy = chance(20) ? roubles(0, 30'000) : Currency();
        if (chance(30)) {
            d.IsPeasantFarm = 1;
            // A farm start date is always 1 January of a year from 2010 to 2021.
            d.FarmStartDate = *encodeDate(between(2010, 2021), 1, 1);
        }
        if (chance(20)) {
            d.CorrectedBase = money(1'000, 100'000);
            d.CorrectedTax = roubles(100, 13'000);
        }
        if (chance(40)) {
            d.OKTMOChanged = 1;
            d.OKTMO1 = oktmo();
            d.OKTMO2 = oktmo();
            d.OKTMO3 = oktmo();
        }
    }

    // Grants each deduction kind independently: standard, social, property, securities losses and
    // investment. Each kind sets Granted before its details.
    void addDeductions(mTDeclaration& d)
    {
        if (chance(35)) {
            mTStandartDeduct& standard = d.StandardDeduct;
            standard.Granted = 1;
            standard.PersonalCode = pick<std::int32_t>({103, 104, 105});
            standard.ParentStatus = pick<std::int32_t>({101, 102});
            // Sets 0 to 3 children, and sometimes a disabled child as well.
            standard.SetChildCountConst(between(0, 3));
            if (chance(30))
                standard.SetDisabledChildCountConst(1);
            // An entrepreneur's months of income decide when the deductions are due.
            if (d.BusinessCount() > 0 && chance(60)) {
                standard.HasBusinessMonths = 1;
                for (std::uint8_t month = 1; month <= 12; ++month) {
                    // Business months are indexed from 0, while month income and expense take the
                    // month number 1 to 12.
                    standard.SetBusinessMonth(std::uint8_t(month - 1), std::uint8_t(chance(80)));
                    standard.SetMonthIncome(month, roubles(0, 200'000));
                    standard.SetMonthExpense(month, roubles(0, 50'000));
                }
            }
        }
        if (chance(40)) {
            mTSocialDeduct& social = d.SocialDeduct;
            social.Granted = 1;
            // Each listed sum is filled with probability 35 % on its own, so the social deduction
            // may be granted with none of them set.
            for (Currency* sum : {&social.CharitySum, &social.CharitySum30, &social.SelfEducationSum,
                                  &social.MedicalSum, &social.MedicamentSum, &social.ExpensiveMedicalSum,
                                  &social.InsuranceSum, &social.QualificationSum})
                if (chance(35))
                    *sum = money(1'000, 150'000);
            if (chance(30))
                social.AddChildEduSum(money(1'000, 60'000));
            // Pension or insurance contracts appear in 40 % of social deductions, one to three of
            // them.
            for (int i = chance(40) ? between(1, 3) : 0; i > 0; --i) {
                mTPens& contract = *social.GetPens(social.AddPens());
                contract.ContractKind = between(1, 4);
                contract.OrgName = pick({"НПФ «Будущее»", "СК Жизнь"});
                contract.OrgINN = organisationInn();
                contract.OrgKPP = kpp();
                contract.ContractNumber = "Д-" + std::to_string(between(1, 9999));
                contract.ContractDate = date(2005, 2021);
                contract.Sum = money(1'000, 80'000);
            }
        }
        if (chance(35)) {
            mTConstructionDeduct& property = d.ConstructionDeduct;
            property.Granted = 1;
            // Each property deduction gets one or two objects.
            for (int i = between(1, 2); i > 0; --i)
                addPropertyObject(property);
            if (chance(25))
                property.PrevYearsDeduction = roubles(0, 500'000);
            if (chance(15))
                property.PrevYearsInterestDeduction = roubles(0, 100'000);
            if (chance(20))
                property.SimplifiedDeduction = roubles(0, 200'000);
            if (chance(10))
                property.SimplifiedInterestDeduction = roubles(0, 50'000);
        }
        if (chance(30)) {
            mTCBDeduct& losses = d.CBDeduct;
            losses.Granted = 1;
            // Each loss kind is set half the time, independently of the others.
            for (Currency* loss : {&losses.LossSecurities, &losses.LossSecuritiesIIS, &losses.LossDerivatives,
                                   &losses.LossDerivativesIIS, &losses.LossPartnership, &losses.LossPartnershipIIS})
                if (chance(50))
                    *loss = roubles(0, 200'000);
        }
        if (chance(35)) {
            mTInvDeduct& investment = d.InvDeduct;
            investment.Granted = 1;
            investment.SecuritiesDeduction = chance(40) ? roubles(0, 300'000) : Currency();
            investment.PartnershipDeduction = chance(20) ? roubles(0, 100'000) : Currency();
            investment.IISDeductionToReturn = chance(15) ? roubles(0, 50'000) : Currency();
            investment.ApplyIncomeDeduction = std::uint8_t(chance(30));
            // Investment accounts appear 60 % of the time; the opening date equals the contract
            // date.
            for (int i = chance(60) ? between(1, 2) : 0; i > 0; --i) {
                bmTInfoIIS& account = *investment.GetInfoIIS(investment.AddInfoIIS());
                account.ParticipantINN = organisationInn();
                account.ParticipantKPP = kpp();
                account.ParticipantName = "АО Брокер";
                account.ContractDate = date(2015, 2021);
                account.ContractNumber = "ИИС-" + std::to_string(between(1, 999));
                account.OpenDate = account.ContractDate;
                account.PaidIn = roubles(1'000, 400'000);
                account.SimplifiedSign = std::uint8_t(chance(30));
            }
        }
    }

    // Builds one property object and hands it to the deduction. Which dates and fields are set
    // depends on the object code and the number kind.
    void addPropertyObject(mTConstructionDeduct& property)
    {
        auto object = std::make_unique<mTConstructionDeductObj>();
        object->ObjectCode = between(1, 8);
        object->OwnerSign = between(1, 5);
        object->Pensioner = std::uint8_t(chance(20));
        // Only object codes 1 to 4 can be acquired by investment.
        object->ByInvestment = std::uint8_t(object->ObjectCode <= 4 && chance(30));
        const double registered = date(2005, 2021);
        (object->ByInvestment ? object->ActDate : object->DwellingRegDate) = registered;
        // Codes above 4 also take the same date as the land registration date.
        if (object->ObjectCode > 4)
            object->LandRegDate = registered;
        if (object->ObjectCode == 1 || object->ObjectCode == 7)
            object->AcquisitionMethod = between(1, 2);
        // The share is 1/1, 1/2 or 1/3.
        object->ShareNumerator = 1;
        object->ShareDenominator = between(1, 3);
        object->ObjectNumberKind = between(1, 2);
        // Number kind 1 gets a cadastral-style number; kind 2 gets none.
        if (object->ObjectNumberKind == 1)
            object->ObjectNumber = "77:01:0004042:" + std::to_string(between(1, 9999));
        // Kind 2 always has a location, since it has no number; kind 1 lacks a location 30 % of
        // the time.
        object->ObjectLocation = chance(70) || object->ObjectNumberKind == 2 ? "г. Москва, ул. Тверская, д. 1" : "";
        object->Cost = roubles(300'000, 5'000'000);
        object->InterestPaid = chance(40) ? roubles(0, 800'000) : Currency();
        log_ << "object " << object->ObjectCode << " " << double(object->Cost.roubles()) << "\n";
        property.AddObject(std::move(object));
    }

    // Adds one refund or offset application. Both refund and offset fields are filled whichever
    // kind is drawn.
    void addApplication(mTDeclaration& d)
    {
        mTTrata& entry = *d.GetTrata(d.AddTrata());
        entry.IsRefund = std::uint8_t(chance(60));
        // The AllIn flag can only be set on a refund.
        entry.AllIn = std::uint8_t(entry.IsRefund && chance(30));
        entry.RefundSum = roubles(100, 60'000);
        entry.BankName = pick({"ПАО Сбербанк", "АО «Тинькофф Банк»"});
        entry.BankBik = pick({"044525225", "044525974"});
        entry.AccountKind = between(1, 2);
        // Fifteen fixed digits plus five drawn ones make a 20-digit account, whose digit at index
        // 8 is then set to agree with the BIK.
        entry.AccountNumber = withKey(entry.BankBik, "408178100000000" + std::to_string(between(10000, 99999)));
        entry.OffsetSum = roubles(100, 60'000);
        entry.TaxOfficeCode = pick({"7701", "5001"});
        entry.Kbk = pick({"18210102010011000110", "18210601020041000110"});
        entry.OffsetPurpose = between(1, 2);
        entry.Oktmo = oktmo();
        log_ << "application " << (entry.IsRefund ? "refund" : "offset") << "\n";
    }

    // The only source of randomness; its raw output is fully specified by the standard, so a seed
    // gives the same draws with any library.
    std::mt19937 rng_;
    // Accumulates across every declaration() call on this generator.
    std::ostringstream log_;
};
