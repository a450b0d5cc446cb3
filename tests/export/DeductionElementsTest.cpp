/*
 * Checks the four deduction families of the declaration's XML, each written by its own
 * Add…DeductionElements function from an mTDeclaration that builder helpers fill. expectSubtrees
 * runs one function over named cases and compares what it writes with the expected subtree; an
 * empty string means the function writes no element at all. expectFailure expects the export to be
 * refused with a message containing the given text. That text is either the schema path of the
 * offending attribute or the Поле «…» words of a field the user fills. The expected amounts follow
 * from the entered sums and the limits the code applies, traced in the comments.
 */
#include "export/DeductionElements.h"

#include <gtest/gtest.h>

#include <string>

#include "DeclarationBuilders.h"
#include "ElementTestSupport.h"
#include "computation/DeductionSheetTestSupport.h"

namespace {

TEST(DeductionElements, StandardSocialAndInvestment)
{
    // All cases share one function, so each setup adds only what its element needs; monthly wages
    // alone give no element.
    expectSubtrees(
        AddStandardSocialDeductionElements,
        {
            {"no deductions", [](mTDeclaration& decl) { addMonthlyWages(decl, rub(50'000)); }, ""},
            // The agent's children's deduction leaves nothing to grant in the declaration; the
            // account's deduction is not part of a closing declaration.
            {"closing declaration with standard deductions of the agent",
             [](mTDeclaration& decl) {
                 // The closing type keeps the account added below out of the output: no attribute
                 // of the expected element carries its 100 000.
                 decl.DeclarationType = DeclarationClosingBusiness;
                 // The agent's 16 800 shows both as ВычСтРеб and as the period total, while the
                 // declaration total and the element's own sum stay 0.00.
                 addAgentDeduction(addPayer(decl), 126, rub(16'800));
                 addInvestmentAccount(decl, 100'000, 0);
             },
             R"(<ВычСтандСоц ВычСтандСоц="0.00"><РасчВычСтанд ВычСтРеб="16800.00" ОбщВычСтандПер="16800.00")"
             R"( ОбщВычСтандДекл="0.00"/></ВычСтандСоц>)"},
            // Children's education 50 000 (capped) + 30 000, treatment 200 000; own education
            // and medical services 150 000 within the limit of 120 000, of which the agent gave
            // 10 000: 280 000 + 120 000 - 10 000 = 390 000.
            {"social deductions of both kinds and investment accounts",
             [](mTDeclaration& decl) {
                 // This 10 000 is what the expected ОбщСНВОтчПерНА shows and what the final total
                 // subtracts.
                 addAgentDeduction(addPayer(decl), 324, rub(10'000));
                 mTSocialDeduct& social = decl.SocialDeduct;
                 social.Granted = 1;
                 // Education 100 000 plus medical services 50 000 make 150 000 in the limited
                 // group, written as ОбщСумРасх 120 000.
                 social.SelfEducationSum = rub(100'000);
                 social.MedicalSum = rub(50'000);
                 // The cap binds each entry alone: 70 000 becomes 50 000 and 30 000 stays, giving
                 // 80 000, where capping their sum would give 50 000.
                 social.AddChildEduSum(rub(70'000));
                 social.AddChildEduSum(rub(30'000));
                 social.ExpensiveMedicalSum = rub(200'000);
                 // The account's 400 000 with a last argument of 1 is written as ИнвВычУпр while
                 // СумИнвВыч219 stays 0.00; the 5 000 set next is written as ИнвВычПредВосст.
                 addInvestmentAccount(decl, 400'000, 1);
                 decl.InvDeduct.IISDeductionToReturn = rub(5'000);
             },
             R"(<ВычСтандСоц ВычСтандСоц="390000.00"><РасчВычСтанд ОбщВычСтандДекл="0.00"/>)"
             R"(<РасчВычСоцБез219.2 СумОбуч="80000.00" СумЛечен="200000.00" ИтогВычСоциал="280000.00"/>)"
             R"(<РасчВычСоц219.2 СумОбуч="100000.00" СумМедУсл="50000.00" ОбщСумРасх="120000.00")"
             R"( ОбщСНВОтчПерНА="10000.00" ОбщВычСоциал="390000.00"/>)"
             R"(<РасчИнвВыч СумИнвВыч219="0.00" ИнвВычПредВосст="5000.00" ИнвВычУпр="400000.00"/></ВычСтандСоц>)"},
            {"a non-resident has none",
             [](mTDeclaration& decl) {
                 // The same agent record that gives an element in a closing declaration gives
                 // nothing once the type is non-resident.
                 decl.DeclarationType = DeclarationNonResident;
                 addAgentDeduction(addPayer(decl), 126, rub(16'800));
             },
             ""},
        });
}

// 1 000 000 of the two sales within the common limit, 250 000 of 300 000 for other real
// estate, costs of other property 50 000, and two expense deductions: 1 321 000.
TEST(DeductionElements, PropertySale)
{
    expectSubtrees(
        AddPropertySaleDeductionElements,
        {
            {"no sales", [](mTDeclaration& decl) { addMonthlyWages(decl, rub(50'000)); }, ""},
            {"each group only with its amounts",
             [](mTDeclaration& decl) {
                 mbTSourse& payer = addPayer(decl);
                 // Two sales of 700 000 with no cost argument share one limit: 1 400 000 is
                 // written as 1 000 000.
                 payer.AddIncome13(incomeLine(1510, rub(700'000), 901));
                 payer.AddIncome13(incomeLine(1510, rub(700'000), 901));
                 payer.AddIncome13(incomeLine(1512, rub(300'000), 902, rub(300'000)));
                 payer.AddIncome13(incomeLine(1520, rub(80'000), 903, rub(50'000)));
                 // These two lines count only by their cost argument, 20 000 and 1 000, each in
                 // its own element; with 250 000 and 50 000 above, 1 000 000 + 250 000 + 50 000 +
                 // 20 000 + 1 000 = 1 321 000.
                 payer.AddIncome13(incomeLine(4900, rub(30'000), 908, rub(20'000)));
                 payer.AddIncome13(incomeLine(1550, rub(5'000), 314, rub(1'000)));
             },
             R"(<ИмущНалВычПр ОбщИмущВыч="1321000.00"><ВычДохНедвЖил ВычПродИмущ="1000000.00"/>)"
             R"(<ВычПродНедвИн ВычДохПродИмущ="250000.00"/><ВычПродИмущИн РасхПриобрИмущ="50000.00"/>)"
             R"(<ВычИзъятИмущГМН ВычДохИзъятИмущ="20000.00"/><РасхВычУстПрав ВычПдтвРасхУстПрав="1000.00"/>)"
             R"(</ИмущНалВычПр>)"},
        });
}

// Six carried-over attributes, all zero when there are no earlier years and no agent records,
// placed first in each expected РасчИмущВыч that uses this string.
const char* const purchaseCarriedOver = R"(ВычНовЗачПред="0.00" ВычПроцЗачПред="0.00" ВычНАУвед="0.00" ВычНАУпр="0.00")"
                                        R"( ПроцНАУвед="0.00" ПроцНАУпр="0.00")";

TEST(DeductionElements, PropertyPurchase)
{
    expectSubtrees(
        AddPropertyPurchaseDeductionElements,
        {
            {"not claimed", [](mTDeclaration& decl) { addMonthlyWages(decl, rub(50'000)); }, ""},
            // Two objects with costs: the limit is 2 000 000 for both, given to them in order;
            // the base of 1 200 000 takes the cost first, the interest waits.
            {"two objects, one bought by investment",
             [](mTDeclaration& decl) {
                 // 100 000 a month gives the base of 1 200 000. The helper's objects cost 1 500
                 // 000 with 100 000 of interest and 500 000 without, per the expected element. 2
                 // 000 000 of cost fits the limit: 1 200 000 is used now, and 800 000 of cost and
                 // 100 000 of interest remain.
                 addMonthlyWages(decl, rub(100'000));
                 addTwoPropertyObjects(decl);
             },
             std::string(R"(<ИмущНалВычНов><РасчИмущВыч )") + purchaseCarriedOver
                 + R"( НалБаз13БезВыч="1200000.00" РасхНовВычНД="1200000.00" ПроцВычНД="0.00")"
                   R"( ОстИВБезПроц="800000.00" ОстИВУплПроц="100000.00">)"
                   R"(<СвОбъектРасх КодНаимОб="1" ПризнакНП="01" ДатаРегЖил="10.06.2019" СумРасхФакт="1500000.00")"
                   R"( СумФактУплПроц="100000.00"><СведОбъект СпособПриобр="1" КодНомерОб="1" НомерОб="77:01:0004042:1234")"
                   R"( СведМНОб="Г. МОСКВА, УЛ. ТВЕРСКАЯ, Д. 1"/></СвОбъектРасх>)"
                   R"(<СвОбъектРасх КодНаимОб="4" ПризнакНП="04" ДатаАкт="20.08.2020" СумРасхФакт="500000.00")"
                   R"( СумФактУплПроц="0.00"><СведОбъект КодНомерОб="2" СведМНОб="МОСКОВСКАЯ ОБЛ., Д. ГОРКИ"/>)"
                   R"(</СвОбъектРасх></РасчИмущВыч></ИмущНалВычНов>)"},
            // A half share of a house of 2012: the limit is 1 000 000 and the share is shown.
            {"one object of a year before 2014 in shared ownership",
             [](mTDeclaration& decl) {
                 addMonthlyWages(decl, rub(50'000));
                 // By the expected output, the values map to КодНаимОб 5, ПризнакНП "02", the
                 // registration date, a cost of 3 000 000, number kind 1, the number, and a
                 // location of blanks that is written as no СведМНОб at all.
                 mTConstructionDeductObj& house = addPropertyObject(
                     decl, {5, 2, 0, 0, *encodeDate(2012, 4, 15), 3'000'000, 0, 1, "50:20:0010101:55", "   "});
                 // With the share 1/2 the cost written is 1 000 000; a base of 50 000 × 12 = 600
                 // 000 takes 600 000 of it and leaves 400 000.
                 house.ShareDenominator = 2;
                 // Written as ДатаРегЗем next to ДатаРегЖил.
                 house.LandRegDate = *encodeDate(2012, 3, 1);
                 house.AcquisitionMethod = 3;
             },
             std::string(R"(<ИмущНалВычНов><РасчИмущВыч )") + purchaseCarriedOver
                 + R"( НалБаз13БезВыч="600000.00" РасхНовВычНД="600000.00" ПроцВычНД="0.00")"
                   R"( ОстИВБезПроц="400000.00" ОстИВУплПроц="0.00">)"
                   R"(<СвОбъектРасх КодНаимОб="5" ПризнакНП="02" ДатаРегЖил="15.04.2012" ДатаРегЗем="01.03.2012")"
                   R"( ДолСобств="1/2" СумРасхФакт="1000000.00" СумФактУплПроц="0.00">)"
                   R"(<СведОбъект КодНомерОб="1" НомерОб="50:20:0010101:55"/></СвОбъектРасх></РасчИмущВыч></ИмущНалВычНов>)"},
            // The employer's two records of 2 250 000 count within the 2 000 000 of the flat, its
            // records the deduction dialog would not take nothing: nothing left for the declaration.
            {"an employer's records beyond the limit and against the dialog's rules",
             [](mTDeclaration& decl) {
                 // 250 000 × 12 = 3 000 000 of income; the employer's counted 2 000 000 is written
                 // as ВычНАУвед, leaving a base of 1 000 000.
                 mbTSourse& employer = addMonthlyWages(decl, rub(250'000));
                 addAgentDeduction(employer, 311, rub(2'000'000));
                 addAgentDeduction(employer, 311, rub(250'000));
                 // Neither this negative amount nor the record under code 999 moves ВычНАУвед off
                 // the limit of 2 000 000.
                 addAgentDeduction(employer, 311, rub(-100'000));
                 addAgentDeduction(employer, 999, rub(100'000));
                 // The flat's 3 000 000 is written as 2 000 000, all already taken by the
                 // employer, so РасхНовВычНД and both remainders are 0.00.
                 addPropertyObject(decl, {2, 1, 0, 0, *encodeDate(2021, 2, 1), 3'000'000, 0, 1, "77:01:0001:1", ""});
             },
             R"(<ИмущНалВычНов><РасчИмущВыч ВычНовЗачПред="0.00" ВычПроцЗачПред="0.00" ВычНАУвед="2000000.00")"
             R"( ВычНАУпр="0.00" ПроцНАУвед="0.00" ПроцНАУпр="0.00" НалБаз13БезВыч="1000000.00")"
             R"( РасхНовВычНД="0.00" ПроцВычНД="0.00" ОстИВБезПроц="0.00" ОстИВУплПроц="0.00">)"
             R"(<СвОбъектРасх КодНаимОб="2" ПризнакНП="01" ДатаРегЖил="01.02.2021" СумРасхФакт="2000000.00")"
             R"( СумФактУплПроц="0.00"><СведОбъект КодНомерОб="1" НомерОб="77:01:0001:1"/></СвОбъектРасх>)"
             R"(</РасчИмущВыч></ИмущНалВычНов>)"},
            // No share entered where the share field asks for one: the object counts nothing (and
            // the deductions' last family refuses the file, naming the field).
            {"an object of a year before 2014 without a share",
             [](mTDeclaration& decl) {
                 addMonthlyWages(decl, rub(50'000));
                 mTConstructionDeductObj& flat = addPropertyObject(
                     decl, {2, 1, 0, 0, *encodeDate(2010, 2, 1), 800'000, 0, 1, "77:01:0001:1", ""});
                 // With a 0/0 share no ДолСобств is written and СумРасхФакт is 0.00, while the
                 // base of 600 000 still shows.
                 flat.ShareNumerator = 0;
                 flat.ShareDenominator = 0;
             },
             std::string(R"(<ИмущНалВычНов><РасчИмущВыч )") + purchaseCarriedOver
                 + R"( НалБаз13БезВыч="600000.00" РасхНовВычНД="0.00" ПроцВычНД="0.00")"
                   R"( ОстИВБезПроц="0.00" ОстИВУплПроц="0.00">)"
                   R"(<СвОбъектРасх КодНаимОб="2" ПризнакНП="01" ДатаРегЖил="01.02.2010")"
                   R"( СумРасхФакт="0.00" СумФактУплПроц="0.00">)"
                   R"(<СведОбъект КодНомерОб="1" НомерОб="77:01:0001:1"/></СвОбъектРасх></РасчИмущВыч></ИмущНалВычНов>)"},
            {"a non-resident has none",
             [](mTDeclaration& decl) {
                 decl.DeclarationType = DeclarationNonResident;
                 addMonthlyWages(decl, rub(50'000));
                 // The object would otherwise count, yet the whole element is left out.
                 addPropertyObject(decl, {1, 1, 0, 0, *encodeDate(2019, 6, 10), 1'500'000, 0, 1, "1", ""});
             },
             ""},
        });
}

TEST(DeductionElements, PropertyObjectWithoutAKnownOwnerSignFailsNamingIt)
{
    expectFailure(
        AddPropertyPurchaseDeductionElements,
        [](mTDeclaration& decl) {
            addMonthlyWages(decl, rub(50'000));
            // The second value, written as ПризнакНП in the cases above, is 0 here; the failure
            // names that attribute's full path.
            addPropertyObject(decl, {1, 0, 0, 0, *encodeDate(2019, 6, 10), 1'500'000, 0, 1, "1", ""});
        },
        "НДФЛ3/ИмущНалВычНов/РасчИмущВыч/СвОбъектРасх/@ПризнакНП");
}

// The format knows two kinds of object number: 1, a cadastral number, and 2, none (the object's
// location instead).
TEST(DeductionElements, PropertyObjectDetailsTheFormatForbidsFailNamingTheField)
{
    // Each case varies only the number kind, number and location of an otherwise valid flat, and
    // names the СведОбъект attribute the error must contain.
    const struct {
        const char* name;
        std::int32_t numberKind;
        const char* number;
        const char* location;
        const char* field;
    } cases[] = {
        {"number kind 4", 4, "", "Москва", "СведОбъект/@КодНомерОб"},
        {"number kind 0", 0, "77:01:1", "", "СведОбъект/@КодНомерОб"},
        {"no number, and a location of blanks", 2, "", "   ", "СведОбъект/@СведМНОб"},
        {"a cadastral number without the number", 1, " ", "Москва", "СведОбъект/@НомерОб"},
        {"a number of 101 characters", 1,
         "1111111111111111111111111111111111111111111111111111111111111111111111"
         "1111111111111111111111111111111", "", "СведОбъект/@НомерОб"},
    };
    // The long number is 70 + 31 = 101 ones. As the cases show, a single blank counts as no
    // number, and blanks count as no location.
    for (const auto& c : cases) {
        // Labels any failed expectation with the case it came from.
        SCOPED_TRACE(c.name);
        expectFailure(
            AddPropertyPurchaseDeductionElements,
            [&c](mTDeclaration& decl) {
                addMonthlyWages(decl, rub(50'000));
                mTConstructionDeductObj& flat = addPropertyObject(
                    decl, {2, 1, 0, 0, *encodeDate(2010, 2, 1), 800'000, 0, c.numberKind, c.number, c.location});
                // A valid 1/2 share, so only the object's number fields can be refused.
                flat.ShareNumerator = 1;
                flat.ShareDenominator = 2;
            },
            c.field);
    }
    // A share of nothing, which the page's share field refuses too, counts nothing and so writes
    // no share: the deductions' last family refuses the file with the field's words.
    expectFailure(
        AddPensionInvestmentDeductionElements,
        [](mTDeclaration& decl) {
            addMonthlyWages(decl, rub(50'000));
            mTConstructionDeductObj& flat =
                addPropertyObject(decl, {2, 1, 0, 0, *encodeDate(2010, 2, 1), 800'000, 0, 1, "77:01:1", ""});
            flat.ShareNumerator = 0;
            flat.ShareDenominator = 2;
        },
        "Поле «Доля, строка 1» принимает долю");
}

TEST(DeductionElements, PensionContributionsAndInvestmentAccounts)
{
    // Shared by the kind-1 contract: the name is uppercased from the entered one. The date, number
    // Д-1, INN and KPP come from addPensionContract, as the kind-2 contract shows the same date
    // and organisation.
    const char* const contract = R"(<СведДогНПО ВидДоговор="1" ДатаДогНПО="15.01.2020" НомДогНПО="Д-1">)"
                                 R"(<СведИст Наим="НПФ БЛАГОСОСТОЯНИЕ" ИННЮЛ="7707083893" КПП="770701001"/>)"
                                 R"(</СведДогНПО>)";
    expectSubtrees(
        AddPensionInvestmentDeductionElements,
        {
            {"none", [](mTDeclaration& decl) { addMonthlyWages(decl, rub(50'000)); }, ""},
            // The additional contributions come first and take 10 000 of the common 120 000.
            {"contracts under the common limit",
             [](mTDeclaration& decl) {
                 addMonthlyWages(decl, rub(50'000));
                 // Kind 4 is written last as РасчДопСВВыч, without contract details, yet its 10
                 // 000 is taken from the limit first.
                 addPensionContract(decl, 4, 10'000, "НПФ Будущее");
                 addPensionContract(decl, 1, 100'000, "НПФ Благосостояние");
                 // Kind 1 keeps its 100 000, and kind 2's 50 000 is cut to what is left: 10 000 +
                 // 100 000 + 10 000 = 120 000.
                 addPensionContract(decl, 2, 50'000, "СК Жизнь").ContractNumber = "П-2";
             },
             std::string(R"(<ВычСоцИнв219><РасчПенсВзнос ОбщВзносВыч="120000.00">)")
                 + R"(<РасчПСВВыч СумВзносУпл="100000.00">)" + contract + R"(</РасчПСВВыч>)"
                 + R"(<РасчПСВВыч СумВзносУпл="10000.00"><СведДогНПО ВидДоговор="2" ДатаДогНПО="15.01.2020")"
                   R"( НомДогНПО="П-2"><СведИст Наим="СК ЖИЗНЬ" ИННЮЛ="7707083893" КПП="770701001"/></СведДогНПО>)"
                   R"(</РасчПСВВыч>)"
                   R"(<РасчДопСВВыч СумВзносУпл="10000.00"/></РасчПенсВзнос></ВычСоцИнв219>)"},
            {"investment accounts without pension contracts",
             [](mTDeclaration& decl) {
                 addMonthlyWages(decl, rub(50'000));
                 // Each account's last argument is written as ПрВыч and its amount as ОбщСумВыч;
                 // with no contracts ОбщВзносВыч is 0.00. The first account keeps the helper's
                 // number ИИС-1.
                 addInvestmentAccount(decl, 400'000, 0);
                 addInvestmentAccount(decl, 100'000, 1).ContractNumber = "ИИС-2";
             },
             R"(<ВычСоцИнв219><РасчПенсВзнос ОбщВзносВыч="0.00">)"
             R"(<РасчСумИнвВыч ИННЮЛ="7702070139" КПП="770201001" НаимУч="АО БРОКЕР" ДатаДог="01.03.2019")"
             R"( НомДог="ИИС-1" ДатаОткр="05.03.2019" ОбщСумВыч="400000.00" ПрВыч="0"/>)"
             R"(<РасчСумИнвВыч ИННЮЛ="7702070139" КПП="770201001" НаимУч="АО БРОКЕР" ДатаДог="01.03.2019")"
             R"( НомДог="ИИС-2" ДатаОткр="05.03.2019" ОбщСумВыч="100000.00" ПрВыч="1"/></РасчПенсВзнос></ВычСоцИнв219>)"},
        });
}

TEST(DeductionElements, PensionContractWithoutKppFailsNamingIt)
{
    expectFailure(
        AddPensionInvestmentDeductionElements,
        [](mTDeclaration& decl) {
            addMonthlyWages(decl, rub(50'000));
            // The helper fills the KPP; clearing it afterwards leaves only that field missing.
            addPensionContract(decl, 1, 10'000, "НПФ").OrgKPP.clear();
        },
        "НДФЛ3/ВычСоцИнв219/РасчПенсВзнос/РасчПСВВыч/СведДогНПО/СведИст/@КПП");
}

// A contract or an account whose date was never entered holds day 0, 30.12.1899, which the
// format does not take.
TEST(DeductionElements, DatesNeverEnteredFailNamingTheField)
{
    expectFailure(
        AddPensionInvestmentDeductionElements,
        [](mTDeclaration& decl) {
            addMonthlyWages(decl, rub(50'000));
            // A contract date of 0 is refused with the field's words, while the account's open
            // date below is refused by its schema path.
            addPensionContract(decl, 1, 10'000, "НПФ").ContractDate = 0;
        },
        "Поле «Дата договора, строка 1» принимает даты");
    expectFailure(
        AddPensionInvestmentDeductionElements,
        [](mTDeclaration& decl) {
            addMonthlyWages(decl, rub(50'000));
            addInvestmentAccount(decl, 400'000, 0).OpenDate = 0;
        },
        "НДФЛ3/ВычСоцИнв219/РасчПенсВзнос/РасчСумИнвВыч/@ДатаОткр");
}

} // namespace
