// A declaration file opened in the window, every page of it visited and saved without an edit,
// is written back byte for byte as it was read: loading and showing a page change no stored
// figure, not even one that contradicts another or a rule of the window's own fields. Such files
// come from elsewhere; the walk also shows the checks that name what contradicts.

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "model/Cp1251.h"
#include "model/DayDate.h"
#include "model/Declaration.h"
#include "shell/FormMain.h"
#include "tests/controls/ScriptedCheckAnswers.h"
#include "tests/model/DeclarationSamples.h"
#include "tests/pages/deductions/DeductionRecords.h"
#include "tests/pages/income/ForeignIncomeSamples.h"
#include "tests/shell/CheckedDeclaration.h"
#include "tests/shell/PageWalk.h"
#include "tests/support/DeclarationFields.h"
#include "tests/support/MessageAnswers.h"
#include "tests/support/SavedDeclaration.h"

namespace {

// Every section and every deduction tab filled as the window fills them: nothing in it
// contradicts, and no check names anything.
void fillEveryPage(mTDeclaration& d)
{
    makeChecked(d);
    d.Person.HomePhone = {"495", "1234567"};
    mbTSourse& employer = *d.GetSource(0);
    employer.AddIncome13(incomeLine(2010, roubles(20'000), 4));
    employer.AddIncome15(incomeLine(2000, roubles(500'000), 12));
    employer.WithheldTax15 = roubles(75'000);
    employer.AddSSCDeduct(std::make_unique<mbTSSCDeduct>(mbTSSCDeduct{126, roubles(16'800)}));

    addForeignIncome(d).IncomeCodeName = "Дивиденды";
    addBusiness(d);
    addRefundApplication(d).RefundSum = roubles(1'000);
    addOffsetApplication(d);

    mTStandartDeduct& standard = d.StandardDeduct;
    standard.Granted = 1;
    standard.PersonalCode = 104;
    standard.ParentStatus = 101;
    standard.SetChildCountConst(2);
    standard.SetThirdChildCountConst(0);
    standard.SetDisabledChildCountConst(0);
    for (std::uint8_t month = 1; month <= 12; ++month) {
        standard.SetBusinessMonth(std::uint8_t(month - 1), 1);
        standard.SetMonthIncome(month, roubles(80'000 + month));
        standard.SetMonthExpense(month, roubles(40'000));
    }
    standard.HasBusinessMonths = 1;

    mTSocialDeduct& social = d.SocialDeduct;
    social.Granted = 1;
    social.CharitySum = roubles(5'000);
    social.SelfEducationSum = roubles(30'000);
    social.AddChildEduSum(roubles(40'000));
    social.MedicalSum = roubles(12'000);
    social.MedicamentSum = roubles(3'000);
    social.ExpensiveMedicalSum = roubles(200'000);
    social.InsuranceSum = roubles(10'000);
    social.QualificationSum = roubles(6'000);
    addContract(d);

    addObject(d);
    mTConstructionDeduct& property = d.ConstructionDeduct;
    property.PrevYearsDeduction = roubles(300'000);
    mTConstructionDeductObj& flat = *property.GetObject(0);
    flat.ObjectLocation = "Москва, ул. Лесная, д. 5, кв. 12";
    flat.InterestPaid = roubles(150'000);

    addInvestmentAccount(d, roubles(300'000));
    d.InvDeduct.SecuritiesDeduction = roubles(15'000);
    d.InvDeduct.PartnershipDeduction = roubles(2'000);
    d.InvDeduct.IISDeductionToReturn = roubles(4'000);
    mTCBDeduct& losses = d.CBDeduct;
    losses.Granted = 1;
    losses.LossSecurities = roubles(7'000);
    losses.LossSecuritiesIIS = roubles(1'000);
    losses.LossDerivatives = roubles(2'500);
}

// A declaration file to open, walk and save, and the checks the walk shows on leaving the pages,
// in their order: each holds its fragment of text. The walk answers every check by going on, as
// a user does who only looks.
struct StoredFile {
    const char* name;
    std::function<void(mTDeclaration&)> make;
    std::vector<const char*> named;
    bool namesFirstChecksOnly = false; // more checks may follow those named
};

void PrintTo(const StoredFile& file, std::ostream* out)
{
    *out << file.name;
}

// A resident's declaration claiming the investment deduction of an account's income.
void claimSubparagraphThree(mTDeclaration& d)
{
    makeChecked(d);
    d.InvDeduct.Granted = 1;
    d.InvDeduct.ApplyIncomeDeduction = 1;
}

// A resident's standard deductions with the entrepreneur's March income.
void claimMarchIncome(mTDeclaration& d)
{
    makeChecked(d);
    d.StandardDeduct.Granted = 1;
    d.StandardDeduct.SetMonthIncome(3, roubles(5'000));
    d.StandardDeduct.HasBusinessMonths = 1;
}

// A resident's declaration refunding 1 000 roubles, of which the application asks 100.
mTTrata& refundOf100(mTDeclaration& d)
{
    makeChecked(d);
    d.GetSource(0)->WithheldTax13 += roubles(1'000);
    return addRefundApplication(d);
}

const char* const SubparagraphThreeExcludes =
    "Вычет по пп. 3 п. 1 ст. 219.1 НК РФ не применяется вместе с вычетом по пп. 2";

const std::vector<StoredFile>& storedFiles()
{
    static const std::vector<StoredFile> files = {
        // What the window itself writes.
        {"every page filled", fillEveryPage, {}},
        {"standard deductions changing month by month",
         [](mTDeclaration& d) {
             makeChecked(d);
             mTStandartDeduct& standard = d.StandardDeduct;
             standard.Granted = 1;
             standard.PersonalCode = 110;
             standard.ParentStatus = 103;
             standard.HasMonthPersonalCodes = 1;
             standard.HasMonthParentStatus = 1;
             standard.Guardian = 1;
             for (std::uint8_t m = 0; m < 12; ++m) {
                 standard.SetChildCount(m, m % 3);
                 standard.SetThirdChildCount(m, m > 5 ? 1 : 0);
                 standard.SetMonthPersonalCode(std::uint8_t(m + 1), m < 6 ? 2 : 1);
                 standard.SetMonthSingleParent(std::uint8_t(m + 1), m < 4 ? 0 : 1); // "да", "нет"
             }
             standard.SetDisabledChildCountConst(1);
         },
         {}},

        // What files from elsewhere hold against the fields' rules, or against each other.
        {"subparagraph 3 beside an amount of subparagraph 2 to return",
         [](mTDeclaration& d) {
             claimSubparagraphThree(d);
             d.InvDeduct.IISDeductionToReturn = roubles(5'000);
         },
         {SubparagraphThreeExcludes}},
        {"subparagraph 3 beside an account",
         [](mTDeclaration& d) {
             claimSubparagraphThree(d);
             addInvestmentAccount(d, roubles(1'000));
         },
         {SubparagraphThreeExcludes}},
        // The page keeps the contributions' amount, which it does not show, and counts none.
        {"subparagraph 3 beside the contributions' amount",
         [](mTDeclaration& d) {
             claimSubparagraphThree(d);
             d.InvDeduct.IISContributionDeduction = roubles(5'000);
         },
         {}},
        {"an entrepreneur's month with amounts and no tick",
         [](mTDeclaration& d) {
             claimMarchIncome(d);
             addBusiness(d);
             d.StandardDeduct.SetBusinessMonth(4, 1);
         },
         {"За март указаны доходы или расходы предпринимателя, но месяц не отмечен"}},
        {"the entrepreneur's months without business income",
         [](mTDeclaration& d) {
             claimMarchIncome(d);
             d.StandardDeduct.SetBusinessMonth(2, 1);
         },
         {"Указаны доходы и расходы предпринимателя помесячно, а доходы от предпринимательской деятельности"}},
        {"a personal code and a parent status the page does not know",
         [](mTDeclaration& d) {
             makeChecked(d);
             d.StandardDeduct.Granted = 1;
             d.StandardDeduct.PersonalCode = 0;
             d.StandardDeduct.ParentStatus = 0;
         },
         {"Код вычета на себя, записанный в декларации (0), программе не известен",
          "Признак вычета на детей, записанный в декларации (0), программе не известен"}},
        {"children's counts beyond their fields",
         [](mTDeclaration& d) {
             makeChecked(d);
             mTStandartDeduct& standard = d.StandardDeduct;
             standard.Granted = 1;
             standard.SetChildCountConst(150);
             standard.SetThirdChildCount(3, -1);
             standard.SetDisabledChildCount(2, 123);
         },
         {"«Количество детей в году не изменялось и составило» принимает числа от 0 до 9, указано 150",
          "считая с 3-го (Апрель)» принимает числа от 0 до 99, указано -1",
          "(Март)» принимает числа от 0 до 99, указано 123"}},
        {"a refund's sum beside the whole balance", [](mTDeclaration& d) { refundOf100(d).AllIn = 1; },
         {"Указана сумма возврата 100 руб. и отмечено «Перечислить всю сумму возврата"}},
        {"a refund to an account of a kind the list does not hold",
         [](mTDeclaration& d) { refundOf100(d).AccountKind = 5; }, {"Не указан вид счета"}},
        {"a correction number beyond three digits",
         [](mTDeclaration& d) {
             makeChecked(d);
             d.CorrectionNumber = 1000;
         },
         {"Номер корректировки 1000 вне допустимых пределов. Введите номер от 0 до 999"}},
        {"a negative correction number",
         [](mTDeclaration& d) {
             makeChecked(d);
             d.CorrectionNumber = -1;
         },
         {"Номер корректировки -1 вне допустимых пределов. Введите номер от 0 до 999"}},
        // A notary documents the expenses whatever the record's byte says; without the byte the
        // file holds no breakdown, which the page's check asks for.
        {"a notary's record without the documented byte",
         [](mTDeclaration& d) {
             makeChecked(d);
             addBusiness(d, "2").ExpensesConfirmed = 0;
         },
         {"Общие расходы (500000) не совпадают с суммой расходов материальных, на оплату труда, прочих и "
          "амортизационных отчислений (0)"}},
        {"an entrepreneur's documented byte other than 1",
         [](mTDeclaration& d) {
             makeChecked(d);
             addBusiness(d, "1").ExpensesConfirmed = 7;
         },
         {}},
        // The computation takes 20 % of the income, 200 000, whatever the record holds.
        {"an entrepreneur on the norm with a total expense of the record's own",
         [](mTDeclaration& d) {
             makeChecked(d);
             addBusiness(d, "1").ExpensesConfirmed = 0;
         },
         {}},
        // What the pages cannot show as it stands stays as it was stored. Which checks name it is
        // the pages' own affair here.
        {"business income chosen with the business figures and no activity",
         [](mTDeclaration& d) {
             makeChecked(d);
             d.SetIncomeKinds(d.IncomeKinds() | IncomeKindBusiness);
             d.ActualAdvancePayments = roubles(12'000);
             d.CorrectedBase = roubles(300'000);
             d.CorrectedTax = roubles(39'000);
             d.PatentPayments = roubles(5'000);
             d.TradeLevy = roubles(3'000);
             d.OKTMOChanged = 1;
             d.OKTMO1 = "45380000";
             d.OKTMO2 = "45381000";
             d.OKTMO3 = "46000000";
             d.IsPeasantFarm = 1;
         },
         {}, true},
        {"a farm formed on a day other than 1 January",
         [](mTDeclaration& d) {
             makeChecked(d);
             addBusiness(d);
             d.TaxpayerCategory = 1;
             d.IsPeasantFarm = 1;
             d.FarmStartDate = *encodeDate(2019, 3, 15);
         },
         {}, true},
        {"a representative's name and document while the taxpayer signs",
         [](mTDeclaration& d) {
             makeChecked(d);
             d.Signer = 0;
             d.RepresentativeName = "Петров Петр Петрович";
             d.RepresentativeDocument = "Доверенность № 7 от 01.02.2022";
         },
         {}, true},
        {"flag bytes other than 0 and 1",
         [](mTDeclaration& d) {
             fillEveryPage(d);
             d.Signer = 5;
             d.RepresentativeName = "Петров Петр Петрович";
             d.RepresentativeDocument = "Доверенность № 7 от 01.02.2022";
             d.OKTMOChanged = 3;
             d.OKTMO1 = d.OKTMO2 = d.OKTMO3 = "45380000";
             d.StandardDeduct.Guardian = 2;
             d.StandardDeduct.Granted = 7;
             d.StandardDeduct.Children.ConstCount = 9;
             d.StandardDeduct.DisabledChildren.ConstCount = 0;
             d.StandardDeduct.ThirdChildren.ConstCount = 200;
             d.SocialDeduct.Granted = 2;
             d.ConstructionDeduct.Granted = 3;
             d.CBDeduct.Granted = 4;
             d.InvDeduct.Granted = 5;
             d.InvDeduct.ApplyIncomeDeduction = 6;
             d.GetTrata(0)->AllIn = 2;
         },
         {}, true},
        // Every record and list of the file, with values no window writes; the checks name many.
        {"the file with every record", [](mTDeclaration& d) { d = fullDeclaration(); },
         {"Номер ИНН введен неверно"}, true},
    };
    return files;
}

// The foreign incomes of files from elsewhere, beside a declaration that is otherwise in order.
std::vector<StoredFile> foreignIncomeFiles()
{
    std::vector<StoredFile> files;
    for (const ForeignIncomeSample& sample : foreignIncomeSamples()) {
        std::vector<const char*> named;
        if (sample.finding)
            named.push_back(sample.finding);
        files.push_back({sample.name, [fill = sample.fill](mTDeclaration& d) {
                             makeChecked(d);
                             fill(d);
                         },
                         named, true});
    }
    return files;
}

class PageWalkKeepsFileTest : public ::testing::TestWithParam<StoredFile> {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder;
    MessageAnswers messages{QMessageBox::Ok};
};

// The stored values in which the saved file departs from the file opened, one a line; where no
// value of the model tells them apart, the first byte that does, with the text around it.
std::string changedValues(const std::map<std::string, std::string>& openedValues, const std::string& savedFile,
                          const QByteArray& opened, const QByteArray& saved)
{
    mTDeclaration savedDeclaration;
    savedDeclaration.LoadFromFile(savedFile);
    std::string text;
    for (const std::string& change : declarationFieldChanges(openedValues, declarationFieldValues(savedDeclaration)))
        text += change + "\n";
    if (!text.empty())
        return text;
    qsizetype at = 0;
    while (at < opened.size() && at < saved.size() && opened[at] == saved[at])
        ++at;
    const auto around = [at](const QByteArray& bytes) {
        const qsizetype from = std::max<qsizetype>(0, at - 60);
        const QByteArray part = bytes.mid(from, 120);
        return cp1251::toUtf8(std::string_view(part.constData(), std::size_t(part.size())));
    };
    return "at byte " + std::to_string(at) + "\nopened: " + around(opened) + "\nsaved:  " + around(saved);
}

TEST_P(PageWalkKeepsFileTest, EveryPageVisitedTheSaveWritesTheFileAsItWasRead)
{
    const StoredFile& sample = GetParam();
    const QString path = folder.filePath(QStringLiteral("walked.fv1"));
    {
        mTDeclaration declaration;
        sample.make(declaration);
        declaration.SaveToFile(QFile::encodeName(path).toStdString());
    }
    const QByteArray opened = contents(path);
    ASSERT_FALSE(opened.isEmpty());
    mTDeclaration openedDeclaration;
    openedDeclaration.LoadFromFile(QFile::encodeName(path).toStdString());
    const std::map<std::string, std::string> openedValues = declarationFieldValues(openedDeclaration);

    ScriptedCheckAnswers checks;
    TFormMain window({path}, folder.path() + u'/');
    ASSERT_EQ(window.fileName(), path);
    PageWalk().walk(window);
    ASSERT_TRUE(window.SaveDocExecute());

    const QByteArray saved = contents(path);
    if (saved != opened)
        ADD_FAILURE() << "the saved file differs from the file opened in:\n"
                      << changedValues(openedValues, QFile::encodeName(path).toStdString(), opened, saved);
    if (sample.namesFirstChecksOnly)
        ASSERT_GE(checks.shown.size(), sample.named.size());
    else
        ASSERT_EQ(checks.shown.size(), sample.named.size());
    for (std::size_t i = 0; i < sample.named.size(); ++i)
        EXPECT_TRUE(checks.shown[i].message.contains(QString::fromUtf8(sample.named[i])))
            << checks.shown[i].message.toStdString();
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(u'\n').toStdString();
}

std::string testName(const ::testing::TestParamInfo<StoredFile>& info)
{
    std::string name;
    for (const char c : std::string(info.param.name))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(StoredFiles, PageWalkKeepsFileTest, ::testing::ValuesIn(storedFiles()), testName);
INSTANTIATE_TEST_SUITE_P(ForeignIncomes, PageWalkKeepsFileTest, ::testing::ValuesIn(foreignIncomeFiles()), testName);

} // namespace
