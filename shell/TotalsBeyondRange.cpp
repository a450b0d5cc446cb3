#include "shell/TotalsBeyondRange.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "computation/PropertySaleIncome.h"
#include "computation/Residency.h"
#include "computation/Summary.h"
#include "computation/TaxArithmetic.h"
#include "controls/CheckedFigure.h"
#include "model/Declaration.h"
#include "model/IncomeKinds.h"
#include "model/Money.h"
#include "shell/CheckTitles.h"
#include "shell/PayerSums.h"

namespace {

const QString PropertyTitle = QStringLiteral("Имущественный налоговый вычет");

const QString RussiaPage = QStringLiteral("«Доходы, полученные в РФ»");
const QString ForeignPage = QStringLiteral("«Доходы за пределами РФ»");
const QString BusinessPage = QStringLiteral("«Предприниматели»");

// Whether the amounts of the items add up beyond the range.
template <typename Items, typename Amount>
bool totalBeyond(const Items& items, Amount amount)
{
    return isBeyondRange([&] {
        Currency total;
        for (const auto& item : items)
            total += amount(*item);
        return total;
    });
}

// The first of a page's totals whose items add up beyond the range; null when none does.
template <typename Items, typename Total, std::size_t Count>
const Total* firstTotalBeyond(const Items& items, const Total (&totals)[Count])
{
    for (const Total& total : totals) {
        if (totalBeyond(items, total.ofItem))
            return &total;
    }
    return nullptr;
}

// The 1-based number of the first item that adds to a total; 1 when none does.
template <typename Items, typename Adds>
std::uint16_t firstAdding(const Items& items, Adds adds)
{
    std::uint16_t number = 0;
    for (const auto& item : items) {
        ++number;
        if (adds(*item))
            return number;
    }
    return 1;
}

QString withExplanation(const QString& text)
{
    return text + u' ' + outOfRangeExplanation();
}

// The income of a payer's 13 % lines as the computation takes it: a sale of real estate below the
// cadastral floor counts by the floor.
Currency taxed13(const mbTSourse& payer)
{
    Currency total;
    for (const auto& line : payer.Incomes13)
        total += TaxedIncome(*line);
    return total;
}

Currency allIncome(const mbTSourse& payer)
{
    return taxed13(payer) + payer.Total15() + payer.Total99();
}

bool hasLines(const mbTSourse& payer)
{
    return payer.Income13Count() + payer.Income15Count() + payer.Income99Count() > 0;
}

// The kind of section 2 that a resident's line of a payer in Russia, or a foreign income, adds to.
bool ofKind(std::int32_t incomeCode, int kind)
{
    return IncomeKindCode(incomeCode) == kind;
}

bool linesHoldKind(const OwnedList<mTIncome>& lines, int kind)
{
    return std::any_of(lines.begin(), lines.end(), [kind](const auto& line) { return ofKind(line->IncomeCode, kind); });
}

bool payerHasKind(const mbTSourse& payer, int kind)
{
    return linesHoldKind(payer.Incomes13, kind) || linesHoldKind(payer.Incomes15, kind)
        || linesHoldKind(payer.Incomes99, kind);
}

// The rate frame of the payer's first line of the kind.
CheckSection frameOfKind(const mbTSourse& payer, int kind)
{
    if (linesHoldKind(payer.Incomes13, kind))
        return CheckIncome13;
    return linesHoldKind(payer.Incomes15, kind) ? CheckIncome15 : CheckIncomeOther;
}

Currency quartersTotal(const std::array<Currency, 4>& byQuarter)
{
    Currency total;
    for (const Currency& quarter : byQuarter)
        total += quarter;
    return total;
}

// A total of a page over its items; `what` names what adds up, with its verb ("доходы в сумме
// выходят").
template <typename Item>
struct PageTotal {
    const char* what;
    Currency (*ofItem)(const Item&);
};

// A total over the payers, with the frame that shows it and the payers that add to it.
struct PayersTotal {
    CheckSection frame;
    const char* what;
    Currency (*ofItem)(const mbTSourse&);
    bool (*adds)(const mbTSourse&);
};

} // namespace

std::optional<TotalBeyondRange> sourcesTotalBeyondRange(const mTDeclaration& d)
{
    static const PayersTotal totals[] = {
        {CheckIncome13, "доходы по ставке 13% в сумме выходят", taxed13,
         [](const mbTSourse& payer) { return payer.Income13Count() > 0; }},
        {CheckIncome15, "доходы по ставке 15% в сумме выходят", [](const mbTSourse& payer) { return payer.Total15(); },
         [](const mbTSourse& payer) { return payer.Income15Count() > 0; }},
        {CheckIncomeOther, "доходы по иным ставкам в сумме выходят",
         [](const mbTSourse& payer) { return payer.Total99(); },
         [](const mbTSourse& payer) { return payer.Income99Count() > 0; }},
        {CheckIncome13, "доходы по всем ставкам вместе выходят", allIncome, hasLines},
        {CheckIncome13, "суммы удержанного налога вместе выходят", withheldTax,
         [](const mbTSourse& payer) { return withheldTax(payer) > Currency(); }},
        {CheckIncome13, "вычеты по доходам в сумме выходят", lineDeductions,
         [](const mbTSourse& payer) { return lineDeductions(payer) > Currency(); }},
        {CheckIncome13, "стандартные, социальные и имущественные вычеты, предоставленные источниками, в сумме выходят",
         grantedDeductions, [](const mbTSourse& payer) { return payer.SSCDeductCount() > 0; }},
        {CheckIncome13, "суммы налога на прибыль организации по дивидендам вместе выходят",
         [](const mbTSourse& payer) { return payer.OrgProfitTax13 + payer.OrgProfitTax15; },
         [](const mbTSourse& payer) { return payer.OrgProfitTax13 + payer.OrgProfitTax15 > Currency(); }},
    };
    const PayersTotal* total = firstTotalBeyond(d.Sources, totals);
    if (!total)
        return std::nullopt;
    return TotalBeyondRange{
        total->frame, RussiaTitle,
        withExplanation(QStringLiteral("По всем источникам выплаты ") + QString::fromUtf8(total->what)
                        + QStringLiteral(" за пределы допустимого диапазона. Проверьте суммы по источникам выплаты.")),
        firstAdding(d.Sources, total->adds)};
}

std::optional<TotalBeyondRange> foreignTotalBeyondRange(const mTDeclaration& d)
{
    if (!ForeignIncomesCount(d))
        return std::nullopt;
    static const PageTotal<mTCurrencyIncome> totals[] = {
        {"доходы в рублях в сумме выходят", [](const mTCurrencyIncome& income) { return income.IncomeRoubles; }},
        {"вычеты в сумме выходят", [](const mTCurrencyIncome& income) { return income.DeductionSum; }},
    };
    const PageTotal<mTCurrencyIncome>* total = firstTotalBeyond(d.CurrencyIncomes, totals);
    if (!total)
        return std::nullopt;
    const auto adds = [total](const mTCurrencyIncome& income) { return total->ofItem(income) != Currency(); };
    return TotalBeyondRange{
        CheckForeign, ForeignTitle,
        withExplanation(QStringLiteral("По всем источникам выплаты за пределами РФ ") + QString::fromUtf8(total->what)
                        + QStringLiteral(" за пределы допустимого диапазона. Проверьте суммы по этим источникам.")),
        firstAdding(d.CurrencyIncomes, adds)};
}

std::optional<TotalBeyondRange> businessTotalBeyondRange(const mTDeclaration& d)
{
    static const PageTotal<mTBusinessNew> totals[] = {
        {"доходы в сумме выходят", [](const mTBusinessNew& activity) { return activity.IncomeSum; }},
        {"расходы в сумме выходят", [](const mTBusinessNew& activity) { return activity.ExpenseSum; }},
        {"доходы за кварталы в сумме выходят",
         [](const mTBusinessNew& activity) { return quartersTotal(activity.QuarterIncome); }},
        {"расходы за кварталы в сумме выходят",
         [](const mTBusinessNew& activity) { return quartersTotal(activity.QuarterExpense); }},
    };
    const PageTotal<mTBusinessNew>* total = firstTotalBeyond(d.BusinessIncomes, totals);
    if (!total)
        return std::nullopt;
    return TotalBeyondRange{
        CheckBusiness, BusinessTitle,
        withExplanation(QStringLiteral("По всем видам деятельности ") + QString::fromUtf8(total->what)
                        + QStringLiteral(" за пределы допустимого диапазона. Проверьте суммы по видам деятельности.")),
        1};
}

std::optional<TotalBeyondRange> deductionsTotalBeyondRange(const mTDeclaration& d)
{
    const mTConstructionDeduct& property = d.ConstructionDeduct;
    if (property.Granted == 0)
        return std::nullopt;
    struct ObjectsTotal {
        const char* message;
        Currency (*ofItem)(const mTConstructionDeductObj&);
    };
    static const ObjectsTotal totals[] = {
        {"Расходы на приобретение или строительство всех объектов в сумме выходят за пределы допустимого "
         "диапазона. Проверьте расходы по объектам.",
         [](const mTConstructionDeductObj& object) { return object.Cost; }},
        {"Проценты по кредитам на приобретение или строительство всех объектов в сумме выходят за пределы "
         "допустимого диапазона. Проверьте суммы процентов по объектам.",
         [](const mTConstructionDeductObj& object) { return object.InterestPaid; }},
    };
    const ObjectsTotal* total = firstTotalBeyond(property.ObjectList, totals);
    if (!total)
        return std::nullopt;
    return TotalBeyondRange{CheckSimplifiedProperty, PropertyTitle,
                            withExplanation(QString::fromUtf8(total->message)), 1};
}

std::optional<TotalBeyondRange> applicationsTotalBeyondRange(const mTDeclaration& d)
{
    if (!totalBeyond(d.Tratas, [](const mTTrata& application) { return application.RefundSum + application.OffsetSum; }))
        return std::nullopt;
    return TotalBeyondRange{
        CheckApplications, QStringLiteral("Зачет/возврат налога"),
        withExplanation(QStringLiteral("Суммы всех заявлений о зачете и возврате налога вместе выходят за пределы "
                                       "допустимого диапазона. Проверьте суммы заявлений.")),
        1};
}

namespace {

// The first payer in Russia, in the frame of its first line, where the declaration has one;
// otherwise the first foreign income, the first business activity.
TotalBeyondRange firstIncome(const mTDeclaration& d, const QString& message)
{
    if (d.SourceCount() > 0) {
        const mbTSourse& payer = *d.Sources.get(0);
        const CheckSection frame = payer.Income13Count() || !hasLines(payer) ? CheckIncome13
                                   : payer.Income15Count()                   ? CheckIncome15
                                                                             : CheckIncomeOther;
        return {frame, RussiaTitle, message, 1};
    }
    if (d.CurrencyIncomeCount() > 0)
        return {CheckForeign, ForeignTitle, message, 1};
    return {CheckBusiness, BusinessTitle, message, 1};
}

// Section 2 of one kind: its income from Russia and from abroad, or the income that the tax
// withheld on it stands for.
std::optional<TotalBeyondRange> kindTotalBeyondRange(const mTDeclaration& d, const kTSvodSum& svod, int kind)
{
    const QString kindText = QString::fromStdString(TwoDigitText(kind));
    const Currency russian = svod.Pril1.IncomeOfKind(kind);
    const Currency foreign = svod.Pril2.IncomeOfKind(kind);
    if (isBeyondRange([&] { return russian + foreign; })) {
        const auto adds = [&](const mTCurrencyIncome& income) { return ofKind(income.IncomeCode, kind); };
        return TotalBeyondRange{
            CheckForeign, ForeignTitle,
            withExplanation(QStringLiteral("Доходы от источников в РФ и за пределами РФ, которые в разделе 2 декларации "
                                           "относятся к виду %1, вместе выходят за пределы допустимого диапазона. "
                                           "Проверьте суммы этих доходов на страницах %2 и %3.")
                                .arg(kindText, RussiaPage, ForeignPage)),
            firstAdding(d.CurrencyIncomes, adds)};
    }
    // The simplified procedure's deductions are weighed against the income that the tax withheld
    // at 13 % and at 15 % stands for.
    const Currency withheld = svod.Pril1.WithheldOfKind(kind);
    const Currency withheldAt15 = svod.Pril1.WithheldAt15OfKind(kind);
    if (isBeyondRange([&] { return BaseOfTax(withheld - withheldAt15, Rate13) + BaseOfTax(withheldAt15, Rate15); })) {
        const auto adds = [&](const mbTSourse& payer) { return payerHasKind(payer, kind) && withheldTax(payer) > Currency(); };
        const std::uint16_t payer = firstAdding(d.Sources, adds);
        return TotalBeyondRange{
            d.SourceCount() ? frameOfKind(*d.Sources.get(payer - 1u), kind) : CheckIncome13, RussiaTitle,
            withExplanation(QStringLiteral("Налог, удержанный источниками выплаты в РФ с доходов, которые в разделе 2 "
                                           "декларации относятся к виду %1, так велик, что доход, с которого он "
                                           "удержан, выходит за пределы допустимого диапазона. Проверьте суммы "
                                           "удержанного налога на странице %2.")
                                .arg(kindText, RussiaPage)),
            payer};
    }
    const QString message = withExplanation(
        QStringLiteral("Доходы, которые в разделе 2 декларации относятся к виду %1, вместе с вычетами и налогом по ним "
                       "выходят за пределы допустимого диапазона. Проверьте суммы этих доходов и вычетов.")
            .arg(kindText));
    if (kind == 7)
        return TotalBeyondRange{CheckBusiness, BusinessTitle, message, 1};
    if (russian == Currency() && foreign > Currency()) {
        const auto adds = [&](const mTCurrencyIncome& income) { return ofKind(income.IncomeCode, kind); };
        return TotalBeyondRange{CheckForeign, ForeignTitle, message, firstAdding(d.CurrencyIncomes, adds)};
    }
    return firstIncome(d, message);
}

} // namespace

std::optional<TotalBeyondRange> computedTotalBeyondRange(const mTDeclaration& d, const kTSvodSum& svod)
{
    switch (svod.CalculatingStep) {
    case SummaryStep::PrilI:
    case SummaryStep::PrilJ1:
    case SummaryStep::PrilJ2:
    case SummaryStep::Pril8:
        return firstIncome(
            d, withExplanation(QStringLiteral("Доходы и расходы по операциям с ценными бумагами и производными "
                                              "финансовыми инструментами от источников в РФ и за пределами РФ вместе с "
                                              "убытками прошлых лет выходят за пределы допустимого диапазона. "
                                              "Проверьте суммы этих доходов и расходов на страницах %1 и %2.")
                                   .arg(RussiaPage, ForeignPage)));
    case SummaryStep::Pril5:
        // What else the sheet adds up, the deductions the payers granted, is a page's own total.
        if (d.SocialDeduct.Granted == 0)
            return std::nullopt;
        return TotalBeyondRange{
            CheckSocial, SocialTitle,
            withExplanation(QStringLiteral("Для расчета социальных вычетов доходы от источников в РФ, за пределами РФ и "
                                           "от предпринимательской деятельности складываются, и их сумма выходит за "
                                           "пределы допустимого диапазона. Проверьте суммы доходов на страницах %1, "
                                           "%2 и %3.")
                                .arg(RussiaPage, ForeignPage, BusinessPage)),
            1};
    case SummaryStep::Pril7:
        return TotalBeyondRange{
            CheckSimplifiedProperty, PropertyTitle,
            withExplanation(QStringLiteral("Для расчета имущественного вычета доходы от источников в РФ, за пределами "
                                           "РФ и от предпринимательской деятельности и вычеты по ним складываются, и "
                                           "их сумма выходит за пределы допустимого диапазона. Проверьте суммы "
                                           "доходов и вычетов на страницах %1, %2 и %3.")
                                .arg(RussiaPage, ForeignPage, BusinessPage)),
            1};
    case SummaryStep::Razd2:
        return kindTotalBeyondRange(d, svod, svod.CalculatingKind);
    case SummaryStep::Pools:
        return TotalBeyondRange{
            CheckSocial, SocialTitle,
            withExplanation(QStringLiteral("Стандартные, социальные, инвестиционные и имущественные вычеты, заявленные в "
                                           "декларации и предоставленные источниками выплаты, вместе выходят за "
                                           "пределы допустимого диапазона. Проверьте суммы вычетов.")),
            1};
    case SummaryStep::PrilV1Dop:
    case SummaryStep::R1_punkt2:
        return TotalBeyondRange{
            CheckBusiness, BusinessTitle,
            withExplanation(QStringLiteral("Доходы и расходы всех видов деятельности за кварталы вместе выходят за "
                                           "пределы допустимого диапазона. Проверьте суммы по кварталам.")),
            1};
    case SummaryStep::R1:
        return firstIncome(
            d, withExplanation(QStringLiteral("Налог к уплате и к возврату по всем видам доходов вместе выходит за "
                                              "пределы допустимого диапазона. Проверьте суммы доходов и удержанного "
                                              "налога.")));
    default:
        return std::nullopt;
    }
}
