/*
 * Tests AddBusinessIncomeElements, which writes a declaration's business-income subtree for the
 * export. The helpers from DeclarationBuilders fill each declaration, and expectSubtrees compares
 * the subtree written for each case against the expected XML text, where empty text stands for no
 * subtree. Other tests export a whole declaration to check the deduction the tax base counts,
 * check that values the form cannot hold fail with the field's path, and check the message given
 * for a farm year outside 1900 to 2021.
 */
#include "export/BusinessElements.h"

#include <gtest/gtest.h>

#include "DeclarationBuilders.h"
#include "ElementTestSupport.h"

namespace {

// A civil-law contract of 50 000 with expenses of 60 000 claimed: 50 000 are deductible.
void addCivilContract(mTDeclaration& decl)
{
    // Income code 2010 of 50 000 with deduction code 403 claiming 60 000; the expected subtree
    // caps the deduction at the income, 50 000.
    addPayer(decl).AddIncome13(incomeLine(2010, rub(50'000), 403, rub(60'000)));
}

// Each case is a name, a builder that fills the declaration, and the subtree expected from it.
const std::vector<FamilyCase> cases = {
    {"no business and no professional deductions",
     [](mTDeclaration& decl) { addPayer(decl).AddIncome13(incomeLine(2000, rub(100'000))); }, ""},
    {"professional deductions without a business record keep the empty activity",
     addCivilContract,
     R"(<ДоходПредпр ДоходИт="0.00" ВычПрофИт="0.00"><РасчВидДеят ВидДеят="09" Доход="0.00"/>)"
     R"(<ПрофНалВыч ИстДоход="1" РасхФактДогГПХ="50000.00" ОбщРасхВыч="50000.00"/></ДоходПредпр>)"},
    {"author's fees from payers in Russia and abroad",
     [](mTDeclaration& decl) {
         mbTSourse& payer = addPayer(decl);
         // First payer line: 20 000 of actual expenses on code 404; the second line adds 9 000.25
         // on code 405, so source 1 totals 29 000.25.
         payer.AddIncome13(incomeLine(2201, rub(100'000), 404, rub(20'000)));
         payer.AddIncome13(incomeLine(2202, rub(30'000.5), 405, rub(9'000.25)));
         decl.SetIncomeKinds(decl.IncomeKinds() | IncomeKindForeign);
         mTCurrencyIncome& fee = *decl.GetCurrencyIncome(decl.AddCurrencyIncome());
         fee.IncomeCode = 2203;
         fee.IncomeDateRate = rub(75);
         fee.IncomeDateUnits = 1;
         // 1 000 units at a rate of 75 per unit give 75 000 roubles; its 15 000 deduction is
         // written as source 2.
         fee.SetIncomeAmount(rub(1'000)); // 75 000 roubles
         fee.DeductionCode = 405;
         fee.DeductionSum = rub(15'000);
     },
     R"(<ДоходПредпр ДоходИт="0.00" ВычПрофИт="0.00"><РасчВидДеят ВидДеят="09" Доход="0.00"/>)"
     R"(<ПрофНалВыч ИстДоход="1" РасхФактАвтВозн="20000.00" РасхНормАвтВозн="9000.25" ОбщРасхВыч="29000.25"/>)"
     R"(<ПрофНалВыч ИстДоход="2" РасхНормАвтВозн="15000.00" ОбщРасхВыч="15000.00"/></ДоходПредпр>)"},
    // Bases 150 000, 300 000 and 450 000 at 13 %.
    {"entrepreneur with advance payments",
     [](mTDeclaration& decl) {
         // The quarter figures below accumulate: income 250 000, 500 000 and 750 000 less expenses
         // 100 000, 200 000 and 300 000 give bases 150 000, 300 000 and 450 000, and 13 % of these
         // is 19 500, 39 000 and 58 500.
         mTBusinessNew& record = addBusiness(decl, {"1", 1'000'000, 400'000});
         record.MaterialExpenses = rub(100'000);
         record.LabourExpenses = rub(300'000);
         setQuarters(record, {250'000, 250'000, 250'000, 250'000}, {100'000, 100'000, 100'000, 100'000});
         // Written as the total actually paid in advance on the income element.
         decl.ActualAdvancePayments = rub(50'000);
     },
     R"(<ДоходПредпр ДоходИт="1000000.00" ВычПрофИт="400000.00" УплФактАвИт="50000">)"
     R"(<РасчВидДеят ВидДеят="01" Доход="1000000.00" РасхФакт="400000.00" РасхФМат="100000.00" РасхФОплТруд="300000.00"/>)"
     R"(<РасчАвансПлат><СумПолДох ЗаКв="250000" ЗаПг="500000" За9м="750000"/>)"
     R"(<СумПрофВыч ЗаКв="100000" ЗаПг="200000" За9м="300000"/>)"
     R"(<НалБазаИсч ЗаКв="150000" ЗаПг="300000" За9м="450000"/>)"
     R"(<СумИсчАванс ЗаКв="19500" ЗаПг="39000" За9м="58500"/></РасчАвансПлат></ДоходПредпр>)"},
    // The same business of a non-resident, taxed whole at 30 %: no professional deduction, so
    // no expenses counted in one, and the periods' bases are the whole income.
    {"non-resident entrepreneur with advance payments",
     [](mTDeclaration& decl) {
         // At 30 % on the whole income the periods give 75 000, 150 000 and 225 000, with no
         // expense attributes or deduction element.
         decl.DeclarationType = DeclarationNonResident;
         mTBusinessNew& record = addBusiness(decl, {"1", 1'000'000, 400'000});
         record.MaterialExpenses = rub(100'000);
         record.LabourExpenses = rub(300'000);
         setQuarters(record, {250'000, 250'000, 250'000, 250'000}, {100'000, 100'000, 100'000, 100'000});
     },
     R"(<ДоходПредпр ДоходИт="1000000.00" ВычПрофИт="0.00">)"
     R"(<РасчВидДеят ВидДеят="01" Доход="1000000.00"/>)"
     R"(<РасчАвансПлат><СумПолДох ЗаКв="250000" ЗаПг="500000" За9м="750000"/>)"
     R"(<НалБазаИсч ЗаКв="250000" ЗаПг="500000" За9м="750000"/>)"
     R"(<СумИсчАванс ЗаКв="75000" ЗаПг="150000" За9м="225000"/></РасчАвансПлат></ДоходПредпр>)"},
    // A notary documents the expenses the deduction of the year counts, whatever the record's
    // byte says.
    {"a notary's record without the documented byte, a farm, a corrected base and professional deductions",
     [](mTDeclaration& decl) {
         // The documented flag is 0, yet the expected subtree still carries the 2 000 as actual
         // expenses.
         mTBusinessNew& notary = addBusiness(decl, {"2", 10'000, 2'000, 0});
         notary.MaterialExpenses = rub(2'000);
         // With the notary's 10 000 the total income is 15 000.50, and the deductions total 2 000
         // plus 1 000, or 3 000.
         addBusiness(decl, {"9", 5'000.5, 1'000}).OtherExpenses = rub(1'000);
         decl.IsPeasantFarm = 1;
         // Only the year, 2015, appears in the expected farm element.
         decl.FarmStartDate = *encodeDate(2015, 3, 1);
         decl.CorrectedBase = rub(1'000.5);
         decl.CorrectedTax = rub(130);
         addCivilContract(decl);
     },
     R"(<ДоходПредпр ДоходИт="15000.50" ВычПрофИт="3000.00">)"
     R"(<РасчВидДеят ВидДеят="02" Доход="10000.00" РасхФакт="2000.00" РасхФМат="2000.00"/>)"
     R"(<РасчВидДеят ВидДеят="09" Доход="5000.50" РасхФакт="1000.00" РасхФПроч="1000.00"/>)"
     R"(<СведКФХ ГодРегКФХ="2015"/><НБКор105.3 НБКорСам="1000.50" НалКорСам="130"/>)"
     R"(<ПрофНалВыч ИстДоход="1" РасхФактДогГПХ="50000.00" ОбщРасхВыч="50000.00"/></ДоходПредпр>)"},
    // Without documented expenses the deduction of the year and of each period is the norm of
    // 20 % of the income; quarter income is taken in whole roubles; the taxpayer ending the
    // business is a resident, so the advance payment is 13 % of 80 000.
    {"closing declaration without documented expenses",
     [](mTDeclaration& decl) {
         decl.DeclarationType = DeclarationClosingBusiness;
         // 20 % of 100 000.75 gives the year's 20 000.15; the quarter takes 100 000, so 20 000 is
         // deducted, the base is 80 000 and the advance is 10 400.
         setQuarters(addBusiness(decl, {"1", 100'000.75, 0, 0}), {100'000.75, 0, 0, 0}, {0, 0, 0, 0});
     },
     R"(<ДоходПредпр ДоходИт="100000.75" ВычПрофИт="20000.15"><РасчВидДеят ВидДеят="01" Доход="100000.75"/>)"
     R"(<РасчАвансПлат><СумПолДох ЗаКв="100000" ЗаПг="100000" За9м="100000"/>)"
     R"(<СумПрофВыч ЗаКв="20000" ЗаПг="20000" За9м="20000"/>)"
     R"(<НалБазаИсч ЗаКв="80000" ЗаПг="80000" За9м="80000"/>)"
     R"(<СумИсчАванс ЗаКв="10400" ЗаПг="10400" За9м="10400"/></РасчАвансПлат></ДоходПредпр>)"},
};

TEST(BusinessElements, SubtreeOfEachDeclaration)
{
    expectSubtrees(AddBusinessIncomeElements, cases);
}

// The file states the professional deduction that the tax base of kind 07 counts: a resident's,
// on ending the business too, is the documented expenses; a non-resident's income is taxed whole,
// so the file states a deduction of 0 and none of the expenses counted in one. The expenses stay
// in the declaration as typed.
TEST(BusinessElements, TheFileStatesTheDeductionTheTaxBaseCounts)
{
    struct Case {
        const char* name;
        std::uint8_t declarationType;
        const char* deduction;
        const char* expenses;
        const char* materials;
        const char* others;
        const char* baseDeductions;
    };
    const Case cases[] = {
        {"resident", DeclarationOrdinary, "400000.00", "400000.00", "100000.00", "300000.00", "400000.00"},
        {"ending the business", DeclarationClosingBusiness, "400000.00", "400000.00", "100000.00", "300000.00",
         "400000.00"},
        {"non-resident", DeclarationNonResident, "0.00", "<none>", "<none>", "<none>", "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto decl = validDeclaration();
        decl->DeclarationType = c.declarationType;
        mTBusinessNew& record = addBusiness(*decl, {"1", 1'000'000, 400'000});
        record.MaterialExpenses = rub(100'000);
        record.OtherExpenses = rub(300'000);
        const ExportResult result = exportText(*decl); // checked against the format's schema
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(attributeText(result.text, "ДоходПредпр", "ВычПрофИт"), c.deduction);
        EXPECT_EQ(attributeText(result.text, "РасчВидДеят", "РасхФакт"), c.expenses);
        EXPECT_EQ(attributeText(result.text, "РасчВидДеят", "РасхФМат"), c.materials);
        EXPECT_EQ(attributeText(result.text, "РасчВидДеят", "РасхФПроч"), c.others);
        // Asserted first so that the deduction checked on the next line belongs to the single base
        // of kind 07.
        ASSERT_EQ(attributeText(result.text, "НалБаза", "ВидДоход"), "07") << "the one tax base";
        EXPECT_EQ(attributeText(result.text, "РасчНалБаза", "СумНалВыч"), c.baseDeductions);
        // Exporting must leave the typed expenses in the record unchanged, the non-resident's
        // included.
        EXPECT_EQ(record.ExpenseSum, rub(400'000));
        EXPECT_EQ(record.MaterialExpenses, rub(100'000));
    }
}

// Each record holds a value the form cannot take, and the failure must name the path of the
// offending attribute.
TEST(BusinessElements, ValuesTheFormCannotHoldFailNamingTheField)
{
    const struct {
        const char* name;
        BusinessRecord record;
        const char* field;
    } failures[] = {
        {"activity kind missing", {"", 1'000, 0}, "НДФЛ3/ДоходПредпр/РасчВидДеят/@ВидДеят"},
        {"activity kind of two digits", {"10", 1'000, 0}, "НДФЛ3/ДоходПредпр/РасчВидДеят/@ВидДеят"},
        {"income beyond fourteen digits", {"1", 1'000'000'000'000, 0}, "НДФЛ3/ДоходПредпр/@ДоходИт"},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.name);
        // expectFailure fills a declaration through the builder and checks that
        // AddBusinessIncomeElements fails naming the given field.
        expectFailure(AddBusinessIncomeElements, [&](mTDeclaration& decl) { addBusiness(decl, f.record); }, f.field);
    }
}

// A farm's year is written only between 1900 and the tax year: a file may hold any date, or none.
TEST(BusinessElements, AFarmYearOutsideItsYearsIsRefusedNamingTheField)
{
    // -1e6 stands for no date; the other dates fall on each side of the 1900 to 2021 range and at
    // its extremes.
    const struct {
        const char* name;
        double farmStart;
        const char* reason;
    } cases[] = {
        {"no date", -1e6, "Не указан год"},
        {"the first year", *encodeDate(1, 1, 1), "Год 1"},
        {"before 1900", *encodeDate(1899, 12, 31), "Год 1899"},
        {"after the tax year", *encodeDate(2022, 1, 1), "Год 2022"},
        {"the last year", *encodeDate(9999, 12, 31), "Год 9999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto decl = validDeclaration();
        addBusiness(*decl, {"5", 1'000, 0});
        decl->IsPeasantFarm = 1;
        decl->FarmStartDate = c.farmStart;
        // The message joins the case's reason with the field's label, its page, the allowed years
        // and the field's path.
        EXPECT_EQ(runFamily(*decl, AddBusinessIncomeElements).error,
                  "Ошибка в выгрузке. " + std::string(c.reason)
                      + " в поле «Дата регистрации крестьянского (фермерского) хозяйства» на странице "
                        "«Предприниматели»: допустимы годы с 1900 по 2021. Для службы поддержки: "
                        "НДФЛ3/ДоходПредпр/СведКФХ/@ГодРегКФХ.");
    }
}

} // namespace
