// Files written elsewhere hold foreign incomes against the page's rules: opened, walked and saved
// without an edit, they come back byte for byte.

#include <string>

#include <QTemporaryDir>
#include <QTreeWidget>

#include "tests/pages/income/CurrencyFrameFixture.h"
#include "tests/pages/income/ForeignIncomeSamples.h"
#include "tests/support/FileBytes.h"

namespace {

// The fields of a foreign income that differ, by name, for a failure to say what changed.
std::string changedFields(const mTCurrencyIncome& before, const mTCurrencyIncome& after)
{
    // Field names are appended in the order listed below, separated by commas. An empty result
    // means every listed field compared equal, and a field left out of the list is never reported.
    std::string changed;
    // The generic lambda lets one helper compare strings, dates, Currency and integers alike. It
    // needs only operator== on each field's type, used through a negation.
    const auto compare = [&](const char* name, const auto& was, const auto& is) {
        if (!(was == is))
            changed += std::string(changed.empty() ? "" : ", ") + name;
    };
// The macro turns one name into both the label (#name) and the member read on both incomes, so a
// label can never name a different field than the one compared.
#define FIELD(name) compare(#name, before.name, after.name)
    FIELD(RatePercent);
    FIELD(IncomeCode);
    FIELD(IncomeCodeName);
    FIELD(SourceName);
    FIELD(SourceCountry);
    FIELD(CreditCountry);
    FIELD(IncomeDate);
    FIELD(TaxPaymentDate);
    FIELD(CurrencyCode);
    FIELD(IncomeDateRate);
    FIELD(IncomeDateUnits);
    FIELD(TaxDateRate);
    FIELD(TaxDateUnits);
    FIELD(CurrencyName);
    FIELD(IncomeAmount);
    FIELD(IncomeRoubles);
    FIELD(TaxAmount);
    FIELD(TaxRoubles);
    FIELD(AutoRate);
    FIELD(DeductionCode);
    FIELD(DeductionSum);
    FIELD(DeductionPercent);
    FIELD(Reserved);
    FIELD(ProfitMethod);
    FIELD(CompanyNumber);
    FIELD(Line150Sum);
#undef FIELD
    return changed;
}

TEST_F(CurrencyFrameTest, AFileOpenedWalkedAndSavedKeepsEveryByte)
{
    for (const ForeignIncomeSample& sample : foreignIncomeSamples()) {
        SCOPED_TRACE(sample.name);
        QTemporaryDir folder;
        // Both paths lie in the temporary folder, so each sample writes and saves fresh files that
        // go when the folder goes out of scope.
        const std::string written = folder.filePath(QStringLiteral("written.fv1")).toStdString();
        const std::string saved = folder.filePath(QStringLiteral("saved.fv1")).toStdString();
        {
            // The declaration that writes the file lives only in this block, so what the page
            // shows comes from the file alone.
            mTDeclaration original;
            sample.fill(original);
            original.SaveToFile(written);
        }
        PageWindow shown;
        shown.declaration->LoadFromFile(written);
        auto* walked = shown.show<TfrCurrency>();
        // Selecting each row in turn opens every income on the page. Any value the page rewrites
        // on opening then reaches the save below.
        for (int row = 0; row < walked->lvSourseIncomeInfo->topLevelItemCount(); ++row)
            selectRow(walked->lvSourseIncomeInfo, row);
        walked->SaveData();
        EXPECT_EQ(counter.userEdits, 0) << "opening an income is no edit";
        shown.declaration->SaveToFile(saved);
        // Whole files are compared, so the loss of a field, a reordering or a change in encoding
        // fails alike.
        EXPECT_TRUE(readFile(saved) == readFile(written)) << "the file saved differs from the file opened";
        // Which fields changed, where the bytes differ.
        mTDeclaration reread;
        // The first file read afresh gives a baseline per income, so a byte mismatch can be traced
        // to named fields through changedFields.
        reread.LoadFromFile(written);
        ASSERT_EQ(shown.declaration->CurrencyIncomeCount(), reread.CurrencyIncomeCount());
        for (std::size_t i = 0; i < reread.CurrencyIncomeCount(); ++i)
            EXPECT_EQ(changedFields(*reread.GetCurrencyIncome(i), *shown.declaration->GetCurrencyIncome(i)), "")
                << "income " << i + 1;
    }
}

} // namespace
