/*
 * Tests the refund application built from a declaration's application entries against the refund
 * rows of section 1, and the matching that decides what each entry asks and is placed. The
 * fixture's fill resets the summary and the entries and puts one row to pay ahead of the refund
 * rows. It gives every entry distinct bank and budget details derived from its position, so the
 * expected records can be rebuilt from the entry and row each made item names. The tests cover the
 * order in which entries take the rows, how offsets group into applications, the account-kind and
 * name fields, and that calculating twice does not accumulate.
 */
#include "computation/RefundApplication.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ComputationTestSupport.h"
#include "Section1Checks.h"
#include "computation/Summary.h"

namespace {

// An application entry: a refund to the entry's bank account or an offset against its budget
// code. Amounts in roubles.
struct EntryFigures {
    bool refund;
    // The sum of the entry's own kind. Zero or a negative sum makes the entry ask nothing.
    long double amount;
    // Only with refund: asks all that the rows have left, in place of amount.
    bool allIn = false;
    long double otherKindAmount = 0; // the sum of the other kind, left from a switch
};

// What an application made: 'O' offset line, 'R' refund; the application number; the section-1
// row it covers (index); the amount; the entry it comes from (index).
struct Made {
    char kind;
    const char* number;
    // The index counts refund rows only, so 0 is section-1 row 1.
    int row;
    long double amount;
    int entry;
};

// One table row: the refund rows' amounts, the entries in order, the items the application must
// hold, and the declaration's correction number.
struct ApplicationCase {
    const char* name;
    std::vector<long double> refundRows;
    std::vector<EntryFigures> entries;
    std::vector<Made> made;
    std::int32_t correctionNumber = 0;
};

class RefundApplication : public ::testing::Test {
protected:
    // Every case uses this name and has the sources and application-entry kinds switched on.
    void SetUp() override
    {
        decl.Person.Name = {"Иванов", "Иван", "Иванович", "", "", "0"};
        decl.SetIncomeKinds(IncomeKindSources | IncomeKindTrata);
    }

    void fill(const ApplicationCase& c)
    {
        // Clearing the summary and deleting the entries from the front lets fill run again for
        // each case on the same fixture.
        svod->Clear();
        decl.CorrectionNumber = c.correctionNumber;
        while (decl.TrataCount() > 0)
            decl.DeleteTrata(0);
        // A row to pay comes first: it is never applied for.
        svod->R1.Rows.push_back({"18210102030011000110", "45000000", rub(500), {}});
        // Refund rows alternate Kbk010 and Kbk080, starting with Kbk010, and carry their amount in
        // the field the row to pay leaves empty. Their OKTMO ends in the row's index.
        for (std::size_t i = 0; i < c.refundRows.size(); ++i)
            svod->R1.Rows.push_back({i % 2 ? Kbk080 : Kbk010, "4538000" + std::to_string(i), {}, rub(c.refundRows[i])});
        // RowCount is kept equal to the number of rows pushed.
        svod->R1.RowCount = static_cast<std::int32_t>(svod->R1.Rows.size());
        for (std::size_t i = 0; i < c.entries.size(); ++i) {
            const EntryFigures& figures = c.entries[i];
            mTTrata& entry = *decl.GetTrata(decl.AddTrata());
            entry.IsRefund = figures.refund;
            // The own-kind sum gets amount and the other kind gets otherKindAmount, so a case can
            // check that an entry ignores the other kind.
            entry.AllIn = figures.allIn;
            (figures.refund ? entry.RefundSum : entry.OffsetSum) = rub(figures.amount);
            (figures.refund ? entry.OffsetSum : entry.RefundSum) = rub(figures.otherKindAmount);
            // The index digit makes every entry's bank, account, tax office, budget code, OKTMO
            // and note differ. Account kind and offset purpose alternate between 1 and 2.
            const std::string n = std::to_string(i);
            entry.BankName = "Банк " + n;
            entry.BankBik = "04452522" + n;
            entry.AccountKind = 1 + int(i % 2);
            entry.AccountNumber = "4081781000000000000" + n;
            entry.TaxOfficeCode = "77" + n + "1";
            entry.Kbk = "1821060101003100011" + n;
            entry.Oktmo = "4500000" + n;
            entry.OffsetPurpose = 1 + int(i % 2);
            entry.Note = "недоимка " + n;
        }
    }

    // The refund rows are rows 1, 2, ... of section 1 (row 0 is to pay).
    const bmTList1& refundRow(int index) const { return svod->R1.Rows[std::size_t(index) + 1]; }

    // One refund record per made item: its number and amount, the row's budget code and OKTMO, the
    // fixed period "ГД.00.2021", the entry's bank and account, account kind 1 as "02" and any
    // other as "07", and the fixture's taxpayer name.
    bmTRecord1_Bank expectedRefund(const Made& made) const
    {
        const mTTrata& entry = *decl.Tratas.get(std::size_t(made.entry));
        const bmTList1& row = refundRow(made.row);
        return {made.number, rub(made.amount), row.КБК, row.ОКТМО, "ГД.00.2021", entry.BankName, entry.BankBik,
                entry.AccountKind == 1 ? "02" : "07", entry.AccountNumber, "Иванов", "Иван", "Иванович"};
    }

    // An offset line takes the entry's purpose as text, its note, budget code, OKTMO and tax
    // office, with the made amount.
    bmTRecord1_PlNalog expectedLine(const Made& made) const
    {
        const mTTrata& entry = *decl.Tratas.get(std::size_t(made.entry));
        return {std::to_string(entry.OffsetPurpose), rub(made.amount), entry.Note, entry.Kbk, entry.Oktmo,
                entry.TaxOfficeCode};
    }

    mTDeclaration decl;
    std::unique_ptr<kTSvodSum> svod = std::make_unique<kTSvodSum>();
};

TEST_F(RefundApplication, EntriesTakeTheRefundRowsInOrder)
{
    // In the all-left case the rows are 10 000 and 5 000. The offset takes 3 000 of row 0 as
    // application 1; the all-in refund then takes the 7 000 left of row 0 as application 2 and row
    // 1's 5 000 as application 3. Numbers run on across offsets and refunds, and correction 2
    // makes them 2001 and 2002.
    const ApplicationCase cases[] = {
        {"a refund entry smaller than the row leaves the rest without application",
         {10'000}, {{true, 4'000}}, {{'R', "1", 0, 4'000, 0}}},
        {"two offset entries make one application with two lines",
         {10'000}, {{false, 3'000}, {false, 7'000}}, {{'O', "1", 0, 3'000, 0}, {'O', "1", 0, 7'000, 1}}},
        {"one refund entry covers two rows with one application each",
         {6'000, 4'000}, {{true, 10'000}}, {{'R', "1", 0, 6'000, 0}, {'R', "2", 1, 4'000, 0}}},
        {"a refund of all that is left after an offset",
         {10'000, 5'000}, {{false, 3'000}, {true, 0, true}},
         {{'O', "1", 0, 3'000, 0}, {'R', "2", 0, 7'000, 1}, {'R', "3", 1, 5'000, 1}}},
        {"an offset entry larger than its row goes on to the next row in a new application",
         {2'000, 5'000}, {{false, 4'000}}, {{'O', "1", 0, 2'000, 0}, {'O', "2", 1, 2'000, 0}}},
        {"a refund entry closes the open offset application",
         {10'000}, {{false, 3'000}, {true, 2'000}, {false, 1'000}},
         {{'O', "1", 0, 3'000, 0}, {'R', "2", 0, 2'000, 1}, {'O', "3", 0, 1'000, 2}}},
        {"entries beyond the refund are ignored",
         {1'000}, {{true, 1'000}, {true, 500}, {false, 500}}, {{'R', "1", 0, 1'000, 0}}},
        {"the numbers follow on from the correction number",
         {1'000, 1'000}, {{false, 1'000}, {true, 1'000}}, {{'O', "2001", 0, 1'000, 0}, {'R', "2002", 1, 1'000, 1}}, 2},
        {"an entry takes only the sum of its own kind",
         {10'000}, {{true, 1'000, false, 2'000}, {false, 500, false, 9'000}},
         {{'R', "1", 0, 1'000, 0}, {'O', "2", 0, 500, 1}}},
        {"entries without a sum of their kind are skipped",
         {10'000}, {{true, 0, false, 5'000}, {false, -100}, {false, 0}, {true, 300}},
         {{'R', "1", 0, 300, 3}}},
        {"a skipped refund entry does not close the offset application",
         {10'000}, {{false, 1'000}, {true, 0}, {false, 2'000}}, {{'O', "1", 0, 1'000, 0}, {'O', "1", 0, 2'000, 2}}},
        {"kopecks are kept", {1'234.56}, {{true, 2'000}}, {{'R', "1", 0, 1'234.56, 0}}},
        {"no refund rows, no application", {}, {{true, 1'000}, {true, 0, true}}, {}},
        {"no entries, no application", {10'000}, {}, {}},
    };
    for (const ApplicationCase& c : cases) {
        fill(c);
        // Calculate must succeed for every case, even with no rows or no entries.
        EXPECT_TRUE(svod->KudaTratit.Calculate(decl, *svod)) << c.name;

        std::vector<bmTRecord1_ZachNalog> offsets;
        std::vector<bmTRecord1_Bank> refunds;
        // Each refund item becomes its own record. Consecutive offset items with the same number
        // become lines of one record, whose budget code and OKTMO come from the row of its first
        // line.
        for (const Made& made : c.made) {
            if (made.kind == 'R') {
                refunds.push_back(expectedRefund(made));
                continue;
            }
            if (offsets.empty() || offsets.back().НомерЗаяв != made.number) {
                const bmTList1& row = refundRow(made.row);
                offsets.push_back({made.number, row.КБК, row.ОКТМО, "ГД.00.2021", 0, {}});
            }
            offsets.back().Payments.push_back(expectedLine(made));
            // The count is kept in step with the lines, since the compared records carry both.
            offsets.back().PaymentCount = static_cast<std::int32_t>(offsets.back().Payments.size());
        }
        const kTSvodKudaTratit& application = svod->KudaTratit;
        EXPECT_EQ(application.Offsets, offsets) << c.name;
        EXPECT_EQ(application.Refunds, refunds) << c.name;
        EXPECT_EQ(application.OffsetCount, static_cast<std::int32_t>(offsets.size())) << c.name;
        EXPECT_EQ(application.RefundCount, static_cast<std::int32_t>(refunds.size())) << c.name;
    }
}

// What each entry asks and what the rows give it: the checks refuse the entries the refund cannot
// cover by the same matching that makes the application.
TEST_F(RefundApplication, TheMatchingTellsWhatEachEntryAsksAndGets)
{
    struct Case {
        const char* name;
        std::vector<long double> refundRows;
        std::vector<EntryFigures> entries;
        // Asked and placed amounts in roubles, one pair per entry, in the entries' order.
        std::vector<std::pair<long double, long double>> askedAndPlaced; // per entry
        // The index of the first entry placed less than it asked; empty when every entry gets what
        // it asks.
        std::optional<std::size_t> firstShort;
    };
    // In the cut case the 10 000 row gives 8 000 to the refund, leaving 2 000 for the 5 000
    // offset, so entry 1 is the first short. With no rows, entry 0 asks 100, gets nothing and is
    // short.
    const Case cases[] = {
        {"within the refund", {6'000, 4'000}, {{true, 3'000}, {false, 7'000}}, {{3'000, 3'000}, {7'000, 7'000}}, {}},
        {"an offset cut", {10'000}, {{true, 8'000}, {false, 5'000}}, {{8'000, 8'000}, {5'000, 2'000}}, 1},
        {"an offset left out", {1'000}, {{true, 1'000}, {false, 500}}, {{1'000, 1'000}, {500, 0}}, 1},
        {"the rest after an offset asks what is left of every row",
         {10'000, 5'000}, {{false, 3'000}, {true, 0, true}}, {{3'000, 3'000}, {12'000, 12'000}}, {}},
        {"an entry after the rest is left out", {1'000}, {{true, 0, true}, {true, 200}}, {{1'000, 1'000}, {200, 0}}, 1},
        {"the rest when nothing is left asks nothing",
         {1'000}, {{false, 1'000}, {true, 0, true}}, {{1'000, 1'000}, {0, 0}}, {}},
        {"entries without a sum of their kind ask nothing",
         {1'000}, {{true, 0, false, 5'000}, {false, -100}}, {{0, 0}, {0, 0}}, {}},
        {"no refund rows", {}, {{true, 100}}, {{100, 0}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill({c.name, c.refundRows, c.entries, {}});
        // The matching gets all section-1 rows, the row to pay included, yet only the refund rows
        // count as offered.
        const TrataMatching matching = MatchTratas(decl.Tratas, svod->R1.Rows);
        ASSERT_EQ(matching.entries.size(), c.askedAndPlaced.size());
        long double offered = 0;
        long double asked = 0;
        for (const long double row : c.refundRows)
            offered += row;
        for (std::size_t i = 0; i < c.askedAndPlaced.size(); ++i) {
            EXPECT_EQ(matching.entries[i].asked, rub(c.askedAndPlaced[i].first)) << i;
            EXPECT_EQ(matching.entries[i].placed(), rub(c.askedAndPlaced[i].second)) << i;
            asked += c.askedAndPlaced[i].first;
        }
        EXPECT_EQ(matching.offered(), rub(offered));
        EXPECT_EQ(matching.asked(), rub(asked));
        EXPECT_EQ(matching.firstShort(), c.firstShort);
    }
}

// Account kind 1 must map to "02" and 2 to "07", and an empty patronymic must come out empty.
TEST_F(RefundApplication, AccountKindAndTaxpayerName)
{
    fill({"", {1'000, 1'000}, {{true, 1'000}, {true, 1'000}}, {}});
    decl.GetTrata(0)->AccountKind = 1;
    decl.GetTrata(1)->AccountKind = 2;
    decl.Person.Name.Patronymic.clear();

    svod->KudaTratit.Calculate(decl, *svod);

    ASSERT_EQ(svod->KudaTratit.Refunds.size(), 2u);
    EXPECT_EQ(svod->KudaTratit.Refunds[0].ВидСч, "02");
    EXPECT_EQ(svod->KudaTratit.Refunds[1].ВидСч, "07");
    EXPECT_EQ(svod->KudaTratit.Refunds[1].Фамилия, "Иванов");
    EXPECT_EQ(svod->KudaTratit.Refunds[1].Имя, "Иван");
    EXPECT_EQ(svod->KudaTratit.Refunds[1].Отчество, "");
}

// A second Calculate on unchanged input must replace the records, not append to them. Clear must
// empty both lists and zero both counts.
TEST_F(RefundApplication, CalculatingAgainStartsFromNothing)
{
    fill({"", {10'000}, {{false, 3'000}, {true, 2'000}}, {}});
    svod->KudaTratit.Calculate(decl, *svod);
    // Copies are taken, so the second run cannot change what it is compared against.
    const std::vector<bmTRecord1_ZachNalog> offsets = svod->KudaTratit.Offsets;
    const std::vector<bmTRecord1_Bank> refunds = svod->KudaTratit.Refunds;

    svod->KudaTratit.Calculate(decl, *svod);

    EXPECT_EQ(svod->KudaTratit.Offsets, offsets);
    EXPECT_EQ(svod->KudaTratit.Refunds, refunds);
    EXPECT_EQ(svod->KudaTratit.OffsetCount, 1);
    EXPECT_EQ(svod->KudaTratit.RefundCount, 1);

    svod->KudaTratit.Clear();
    EXPECT_TRUE(svod->KudaTratit.Offsets.empty());
    EXPECT_TRUE(svod->KudaTratit.Refunds.empty());
    EXPECT_EQ(svod->KudaTratit.OffsetCount + svod->KudaTratit.RefundCount, 0);
}

} // namespace
