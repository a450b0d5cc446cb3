// A declaration file opened in the window, every page of it visited and saved without an edit,
// is written back byte for byte as it was read: loading and showing a page change no stored
// figure, not even one that contradicts another or a rule of the window's own fields. Such files
// come from elsewhere; the walk also shows the checks that name what contradicts.

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "controls/FlashButton.h"
#include "controls/ItemList.h"
#include "controls/MessageBox.h"
#include "model/Cp1251.h"
#include "model/Declaration.h"
#include "pages/deductions/FrameDeductData.h"
#include "pages/income/Sourse.h"
#include "shell/FormMain.h"
#include "tests/controls/ScriptedCheckAnswers.h"
#include "tests/model/DeclarationSamples.h"
#include "tests/pages/deductions/DeductionRecords.h"
#include "tests/pages/income/ForeignIncomeSamples.h"
#include "tests/shell/CheckedDeclaration.h"
#include "tests/support/PageTestSupport.h"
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
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        MessageBox::setAnswerer([this](const MessageBox::Message& message) {
            messages.push_back(message.text.toStdString());
            return QMessageBox::Ok;
        });
    }
    void TearDown() override { MessageBox::setAnswerer({}); }

    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Every row of every list of the page, one after another, as the user opens them. A row
    // opened may put another frame, with lists of its own, in place of one.
    static void openEveryRow(TThinkingFrame* page)
    {
        std::vector<QPointer<QTreeWidget>> lists;
        for (QTreeWidget* list : page->findChildren<QTreeWidget*>())
            lists.emplace_back(list);
        for (const QPointer<QTreeWidget>& list : lists) {
            for (int row = 0; list && row < list->topLevelItemCount(); ++row)
                selectRow(list, row);
        }
    }

    // The page's inner pages: each payer's lines of every rate, each deduction tab.
    static void visit(TThinkingFrame* page)
    {
        if (auto* sources = qobject_cast<TfrSourse*>(page)) {
            for (int row = 0; row < sources->lvSourseIncomeInfo->topLevelItemCount(); ++row) {
                selectRow(sources->lvSourseIncomeInfo, row);
                for (TFlashButton* rate : {sources->fb13, sources->fb15, sources->fbOther}) {
                    if (rate->isEnabled()) {
                        userClick(rate);
                        openEveryRow(sources->rateFrame());
                    }
                }
            }
            openEveryRow(sources);
            return;
        }
        if (auto* deductions = qobject_cast<TfrFrameDeductData*>(page)) {
            for (TFlashButton* tab : {deductions->fbStandartDeduct, deductions->fbPensDeduct,
                                      deductions->fbConstructionDeduct, deductions->fbCB}) {
                if (!tab->isEnabled())
                    continue;
                userClick(tab);
                EXPECT_EQ(deductions->currentButton(), tab) << tab->objectName().toStdString();
                openEveryRow(deductions->currentPage());
            }
            return;
        }
        openEveryRow(page);
    }

    void walk(TFormMain& window)
    {
        for (TFlashButton* section : {window.fbInitialData, window.fbPrsonInfo, window.fbRussianIncome,
                                      window.fbForeignIncome, window.fbBusinessIncome, window.fbDeduction,
                                      window.fbKudaTratit}) {
            if (!section->isEnabled())
                continue;
            userClick(section);
            EXPECT_EQ(window.currentButton(), section) << section->objectName().toStdString();
            visit(window.currentPage());
        }
        // Leaving the last page runs its check too.
        userClick(window.fbInitialData);
    }

    QTemporaryDir folder;
    std::vector<std::string> messages;
};

// Where the saved file first departs from the file opened, with the text around it.
std::string firstDifference(const QByteArray& opened, const QByteArray& saved)
{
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

    ScriptedCheckAnswers checks;
    TFormMain window({path}, folder.path() + u'/');
    ASSERT_EQ(window.fileName(), path);
    walk(window);
    ASSERT_TRUE(window.SaveDocExecute());

    const QByteArray saved = contents(path);
    EXPECT_TRUE(saved == opened) << firstDifference(opened, saved);
    if (sample.namesFirstChecksOnly)
        ASSERT_GE(checks.shown.size(), sample.named.size());
    else
        ASSERT_EQ(checks.shown.size(), sample.named.size());
    for (std::size_t i = 0; i < sample.named.size(); ++i)
        EXPECT_TRUE(checks.shown[i].message.contains(QString::fromUtf8(sample.named[i])))
            << checks.shown[i].message.toStdString();
    EXPECT_EQ(messages, std::vector<std::string>());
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
