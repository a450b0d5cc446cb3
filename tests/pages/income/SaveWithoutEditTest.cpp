// A declarant or income page opened on a declaration from elsewhere and saved without an edit
// writes the file back byte for byte: loading and showing change no stored value, not one the
// page's fields cannot show as it is (a flag byte other than 0 and 1, a code no choice stands
// for, a farm's start on a day other than 1 January, figures beside no activity). The user's own
// change of a field still writes that field.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QByteArray>
#include <QCheckBox>
#include <QRadioButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "controls/FlashButton.h"
#include "controls/ItemList.h"
#include "model/DayDate.h"
#include "pages/income/BusinessNew.h"
#include "pages/income/InitialData.h"
#include "pages/income/KudaTratit.h"
#include "pages/income/PersonNaim.h"
#include "pages/income/Sourse.h"
#include "tests/shell/CheckedDeclaration.h"
#include "tests/support/PageTestSupport.h"
#include "tests/support/SavedDeclaration.h"

namespace {

// Opens every row of the page's list in turn, as a user who looks at each does.
void visitRows(QWidget& page)
{
    auto* list = page.findChild<QTreeWidget*>(QStringLiteral("lvSourseIncomeInfo"));
    if (!list)
        return;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        selectRow(list, row);
        // On the sources page, each rate's lines of the row too.
        if (auto* sources = qobject_cast<TfrSourse*>(&page)) {
            for (TFlashButton* rate : {sources->fb15, sources->fbOther, sources->fb13})
                userClick(rate);
        }
    }
    selectRow(list, -1);
}

// The page opened on the declaration its file reads back as, every row of it looked at, left
// without an edit and saved.
template <typename Page>
QByteArray savedWithoutEdit(const mTDeclaration& stored)
{
    PageWindow window;
    window.declaration = reloaded(stored);
    Page* page = window.show<Page>();
    visitRows(*page);
    page->SaveData();
    return fileBytes(*window.declaration);
}

using SaveWithoutEdit = QByteArray (*)(const mTDeclaration&);

struct HostileFile {
    const char* name;
    std::function<void(mTDeclaration&)> store;
    SaveWithoutEdit page;
};

const std::vector<HostileFile>& hostileFiles()
{
    static const std::vector<HostileFile> files = {
        {"a signer the page has no choice for, with a representative",
         [](mTDeclaration& d) {
             d.Signer = 5;
             d.RepresentativeName = "Петров Петр Петрович";
             d.RepresentativeDocument = "Доверенность 1";
         },
         savedWithoutEdit<TfrInitialData>},
        {"the representative's name and document beside «Лично»",
         [](mTDeclaration& d) {
             d.Signer = 0;
             d.RepresentativeName = "Петров Петр Петрович";
             d.RepresentativeDocument = "Доверенность 1";
         },
         savedWithoutEdit<TfrInitialData>},
        {"a declaration type and a taxpayer category no choice stands for",
         [](mTDeclaration& d) {
             d.DeclarationType = 7;
             d.TaxpayerCategory = 4;
         },
         savedWithoutEdit<TfrInitialData>},
        {"a business closed by another person",
         [](mTDeclaration& d) {
             d.DeclarationType = DeclarationClosingBusiness;
             d.SetIncomeKinds(IncomeKindBusiness);
             d.TaxpayerCategory = 5;
         },
         savedWithoutEdit<TfrInitialData>},
        {"a birth date ahead, a document kind and a country of no list",
         [](mTDeclaration& d) {
             d.Person.Document.BirthDate = *encodeDate(2030, 1, 1);
             d.Person.Document.DocKind = 77;
             d.Person.Document.DocKindName = "Удостоверение члена клуба";
             d.Person.Foreigner.CountryCode = "999";
             d.Person.Foreigner.CountryName = "НЕТ ТАКОЙ";
         },
         savedWithoutEdit<TfrPersonNaim>},
        {"a payer's line of no code, month or deduction of the dictionary",
         [](mTDeclaration& d) {
             mTIncome& line = d.GetSource(0)->GetIncome13(0);
             line.IncomeCode = 9999;
             line.Month = 13;
             line.DeductionCode = 777;
             line.Deduction = roubles(3'000);
             d.GetSource(0)->WithheldTax13 = Currency::fromUnits(6'310'050);
             d.ForeignerFixedPayments = roubles(-5);
         },
         savedWithoutEdit<TfrSourse>},
        {"business figures, codes and flags beside no activity",
         [](mTDeclaration& d) {
             d.SetIncomeKinds(d.IncomeKinds() | IncomeKindBusiness);
             d.ActualAdvancePayments = roubles(1'000);
             d.CorrectedBase = roubles(2'000);
             d.CorrectedTax = roubles(260);
             d.PatentPayments = roubles(300);
             d.TradeLevy = roubles(400);
             d.OKTMOChanged = 5;
             d.OKTMO1 = "45382000";
             d.OKTMO2 = "45383000";
             d.OKTMO3 = "4538400";
             d.IsPeasantFarm = 3;
             d.FarmStartDate = *encodeDate(2010, 3, 15);
         },
         savedWithoutEdit<TfrBusinessNew>},
        {"an activity beside a farm started in March and flag bytes other than 1",
         [](mTDeclaration& d) {
             addBusiness(d);
             d.OKTMOChanged = 2;
             d.IsPeasantFarm = 9;
             d.FarmStartDate = *encodeDate(2015, 7, 1);
             d.ActualAdvancePayments = Currency::fromUnits(1'005'000);
         },
         savedWithoutEdit<TfrBusinessNew>},
        {"an activity of no known kind with figures its fields refuse",
         [](mTDeclaration& d) {
             mTBusinessNew& activity = addBusiness(d, "x");
             activity.ExpensesConfirmed = 7;
             activity.QuarterIncome = {Currency::fromUnits(12'345), roubles(-5), roubles(1'000'000'000'000),
                                       Currency()};
             activity.QuarterExpense = {Currency::fromUnits(1), Currency(), Currency(), roubles(-1)};
             activity.MaterialExpenses = roubles(-100);
             addBusiness(d, "5").ExpensesConfirmed = 0;
         },
         savedWithoutEdit<TfrBusinessNew>},
        {"a refund of the whole balance by a byte other than 1",
         [](mTDeclaration& d) {
             mTTrata& refund = addRefundApplication(d);
             refund.RefundSum = Currency();
             refund.AllIn = 5;
             refund.AccountKind = 9;
         },
         savedWithoutEdit<TfrKudaTratit>},
        {"an offset of a purpose no choice stands for",
         [](mTDeclaration& d) { addOffsetApplication(d).OffsetPurpose = 7; }, savedWithoutEdit<TfrKudaTratit>},
    };
    return files;
}

TEST(SaveWithoutEdit, EveryStoredByteStays)
{
    for (const HostileFile& file : hostileFiles()) {
        SCOPED_TRACE(file.name);
        auto stored = checkedDeclaration();
        file.store(*stored);
        const QByteArray before = fileBytes(*reloaded(*stored));
        EXPECT_EQ(file.page(*stored), before);
    }
}

// What the user does change is written: a choice of who signs replaces a byte no choice stood
// for, and «Лично» chosen empties the representative's name and document.
TEST(SaveWithoutEdit, TheUsersChoiceOfSignerIsWritten)
{
    PageWindow window;
    window.declaration = checkedDeclaration();
    window.declaration->Signer = 5;
    window.declaration->RepresentativeName = "Петров Петр Петрович";
    window.declaration->RepresentativeDocument = "Доверенность 1";
    auto* page = window.show<TfrInitialData>();
    EXPECT_FALSE(page->rbGiveSelf->isChecked());
    EXPECT_FALSE(page->rbGiveTrustFase->isChecked());
    page->rbGiveTrustFase->click();
    page->SaveData();
    EXPECT_EQ(window.declaration->Signer, 1);
    EXPECT_EQ(window.declaration->RepresentativeName, "Петров Петр Петрович");
    page->rbGiveSelf->click();
    page->SaveData();
    EXPECT_EQ(window.declaration->Signer, 0);
    EXPECT_EQ(window.declaration->RepresentativeName, "");
    EXPECT_EQ(window.declaration->RepresentativeDocument, "");
}

// A box the user unticks writes 0, and ticks again writes 1; a box left alone keeps its byte.
TEST(SaveWithoutEdit, ABoxTheUserChangesWritesItsByte)
{
    PageWindow window;
    window.declaration = checkedDeclaration();
    addBusiness(*window.declaration);
    window.declaration->OKTMOChanged = 5;
    window.declaration->OKTMO1 = "45382000";
    window.declaration->OKTMO2 = "45382000";
    window.declaration->OKTMO3 = "45382000";
    window.declaration->IsPeasantFarm = 7;
    auto* page = window.show<TfrBusinessNew>();
    page->cbOktmo->click();
    page->SaveData();
    EXPECT_EQ(window.declaration->OKTMOChanged, 0);
    EXPECT_EQ(window.declaration->OKTMO1, "");
    EXPECT_EQ(window.declaration->IsPeasantFarm, 7);
    page->cbOktmo->click();
    page->SaveData();
    EXPECT_EQ(window.declaration->OKTMOChanged, 1);
}

} // namespace
