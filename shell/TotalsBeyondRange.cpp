/*
 * Finds the first total of a declaration that goes beyond the range of an amount, and builds a
 * TotalBeyondRange naming the check section, page title, message and 1-based element to open. Page
 * totals are summed inside the callable passed to isBeyondRange, and a table of functions lists
 * the order in which they are tried. The same payer table serves one payer and all Sources.
 * computedTotalBeyondRange instead reads the step and kind that the computation recorded in
 * kTSvodSum when it failed, and points to the records that fed that step. Where no record adds to
 * the total, the element falls back to 1.
 */
#include "shell/TotalsBeyondRange.h"

#include <algorithm>
#include <array>

#include "computation/PropertySaleIncome.h"
#include "computation/Residency.h"
#include "computation/Summary.h"
#include "controls/CheckedFigure.h"
#include "model/Declaration.h"
#include "model/Money.h"
#include "model/Trimmed.h"
#include "shell/CheckTitles.h"
#include "shell/PayerSums.h"

namespace {

const QString PropertyTitle = QStringLiteral("Имущественный налоговый вычет");

// Page names quoted in the messages' advice on where to check the sums.
const QString RussiaPage = QStringLiteral("«Доходы, полученные в РФ»");
const QString ForeignPage = QStringLiteral("«Доходы за пределами РФ»");
const QString BusinessPage = QStringLiteral("«Предприниматели»");

// Whether the amounts of the items add up beyond the range.
template <typename Items, typename Amount>
bool totalBeyond(const Items& items, Amount amount)
{
    // The sum is built inside the callable rather than here, so isBeyondRange runs the additions
    // itself. By the header's rule Currency arithmetic raises std::overflow_error beyond the
    // range. Items are dereferenced, so the list holds pointers or owning handles.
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
    // The order of the totals array decides which total is reported when several of them overflow.
    for (const Total& total : totals) {
        if (totalBeyond(items, total.ofItem))
            return &total;
    }
    return nullptr;
}

// The 1-based number of the first item whose amount adds to a total; 1 when none does.
template <typename Items, typename Amount>
std::uint16_t firstAdding(const Items& items, Amount amount)
{
    // For example, amounts 0, 0, 5 give 3. An empty list, or one whose amounts are all zero, gives
    // 1, so the page still opens its first item.
    std::uint16_t number = 0;
    for (const auto& item : items) {
        ++number;
        if (amount(*item) != Currency())
            return number;
    }
    return 1;
}

QString withExplanation(const QString& text)
{
    // Each message ends with the shared out-of-range explanation, after a space.
    return text + u' ' + outOfRangeExplanation();
}

// "По всем видам деятельности " + "доходы в сумме выходят" + " за пределы…" + "Проверьте…".
QString totalMessage(const QString& whose, const char* what, const QString& check)
{
    return withExplanation(whose + QString::fromUtf8(what) + QStringLiteral(" за пределы допустимого диапазона. ")
                           + check);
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
    // The three rates can overflow together even when each rate's own total fits. That is why this
    // total follows the per-rate totals in the table.
    return taxed13(payer) + payer.Total15() + payer.Total99();
}

CheckSection frameOf(PayerLines lines)
{
    // AtOtherRates, and any value outside the enum, falls through to CheckIncomeOther, so every
    // path returns a frame.
    switch (lines) {
    case PayerLines::At13: return CheckIncome13;
    case PayerLines::At15: return CheckIncome15;
    case PayerLines::AtOtherRates: break;
    }
    return CheckIncomeOther;
}

// The frame of a payer's first list that holds a line for which `holds` is true; none when no
// list does.
template <typename Holds>
std::optional<CheckSection> firstListWith(const mbTSourse& payer, Holds holds)
{
    // The lists are tried in order 13 %, 15 %, other rates, so the earliest list that holds a
    // matching line gives the frame.
    const std::pair<PayerLines, const OwnedList<mTIncome>*> lists[] = {
        {PayerLines::At13, &payer.Incomes13}, {PayerLines::At15, &payer.Incomes15},
        {PayerLines::AtOtherRates, &payer.Incomes99}};
    for (const auto& [list, lines] : lists) {
        if (std::any_of(lines->begin(), lines->end(), [&](const auto& line) { return holds(*line); }))
            return frameOf(list);
    }
    return std::nullopt;
}

std::optional<CheckSection> firstLine(const mbTSourse& payer)
{
    // Any line counts, so this gives the frame of the payer's first non-empty list.
    return firstListWith(payer, [](const mTIncome&) { return true; });
}

std::optional<CheckSection> firstLineDeduction(const mbTSourse& payer)
{
    return firstListWith(payer, [](const mTIncome& line) { return line.Deduction != Currency(); });
}

std::optional<CheckSection> firstWithheld(const mbTSourse& payer)
{
    // The order follows the summands of withheldTax. Only the other-rate lines carry a withheld
    // tax of their own, so only they are searched line by line.
    if (payer.WithheldTax13 != Currency())
        return CheckIncome13;
    if (payer.WithheldTax15 != Currency())
        return CheckIncome15;
    const auto& lines = payer.Incomes99;
    const bool ownTax = std::any_of(lines.begin(), lines.end(), [](const auto& line) {
        return line->WithheldTax != Currency();
    });
    if (payer.WithheldTax99 != Currency() || ownTax)
        return CheckIncomeOther;
    return std::nullopt;
}

Currency quartersTotal(const std::array<Currency, 4>& byQuarter)
{
    // A quarter sum that overflows throws inside the caller's isBeyondRange callable, so it counts
    // as beyond the range.
    Currency total;
    for (const Currency& quarter : byQuarter)
        total += quarter;
    return total;
}

// A total of a page over its items; `what` names what adds up, with its verb ("доходы в сумме
// выходят").
template <typename Item>
struct PageTotal {
    // UTF-8 fragment placed between the page's own opening and the range phrase.
    const char* what;
    // A plain function pointer, so the captureless lambdas of the static tables convert to it.
    Currency (*ofItem)(const Item&);
};

// The first of a page's totals that lies beyond the range, opening the first item adding to it.
template <typename Items, typename Item, std::size_t Count>
std::optional<TotalBeyondRange> pageTotalBeyondRange(const Items& items, const PageTotal<Item> (&totals)[Count],
                                                     CheckSection section, const QString& title,
                                                     const QString& whose, const QString& check)
{
    // The section and title are fixed per page; only the message and the opened element depend on
    // which total overflowed.
    const PageTotal<Item>* total = firstTotalBeyond(items, totals);
    if (!total)
        return std::nullopt;
    return TotalBeyondRange{section, title, totalMessage(whose, total->what, check), firstAdding(items, total->ofItem)};
}

// A total of a payer's figures, named by what adds up with its verb; the frame of the payer's
// first record that adds to it, none when nothing of the payer's does.
struct PayersTotal {
    // Fragment with its verb, joined into the message by totalMessage.
    const char* what;
    // The payer's amount for this total. In the declaration-wide check it is summed over all
    // Sources.
    Currency (*ofItem)(const mbTSourse&);
    // Chooses the frame to open. A null result lets the callers move on to the next payer, or fall
    // back to CheckIncome13.
    std::optional<CheckSection> (*firstRecord)(const mbTSourse&);
};

// In the order the computation takes the payers' figures.
const PayersTotal payersTotals[] = {
    {"доходы по ставке 13% в сумме выходят", taxed13,
     [](const mbTSourse& payer) { return payer.Income13Count() ? std::optional(CheckIncome13) : std::nullopt; }},
    {"доходы по ставке 15% в сумме выходят", [](const mbTSourse& payer) { return payer.Total15(); },
     [](const mbTSourse& payer) { return payer.Income15Count() ? std::optional(CheckIncome15) : std::nullopt; }},
    {"доходы по иным ставкам в сумме выходят", [](const mbTSourse& payer) { return payer.Total99(); },
     [](const mbTSourse& payer) { return payer.Income99Count() ? std::optional(CheckIncomeOther) : std::nullopt; }},
    {"доходы по всем ставкам вместе выходят", allIncome, firstLine},
    {"суммы удержанного налога вместе выходят", withheldTax, firstWithheld},
    {"вычеты по доходам в сумме выходят", lineDeductions, firstLineDeduction},
    // The source's own list, shown beside the 13 % lines.
    {"стандартные, социальные и имущественные вычеты в сумме выходят", grantedDeductions,
     [](const mbTSourse& payer) { return payer.SSCDeductCount() ? std::optional(CheckIncome13) : std::nullopt; }},
    {"суммы налога на прибыль организации по дивидендам вместе выходят",
     [](const mbTSourse& payer) { return payer.OrgProfitTax13 + payer.OrgProfitTax15; },
     [](const mbTSourse& payer) -> std::optional<CheckSection> {
         // 13 % is looked at before 15 %, in the order of the sum. When both are zero, none is
         // given.
         if (payer.OrgProfitTax13 != Currency())
             return CheckIncome13;
         if (payer.OrgProfitTax15 != Currency())
             return CheckIncome15;
         return std::nullopt;
     }},
};

} // namespace

std::optional<TotalBeyondRange> payerTotalBeyondRange(const mbTSourse& payer, std::uint16_t number)
{
    // Wrapping the single payer in a one-element array lets the same firstTotalBeyond weigh one
    // payer's totals, item by item as for all Sources.
    const std::array<const mbTSourse*, 1> payers{&payer};
    const PayersTotal* total = firstTotalBeyond(payers, payersTotals);
    if (!total)
        return std::nullopt;
    // The element is the caller's payer number. When the payer has no record adding to the total,
    // the frame defaults to the 13 % one.
    return TotalBeyondRange{
        total->firstRecord(payer).value_or(CheckIncome13), RussiaTitle,
        totalMessage(QStringLiteral("По источнику выплаты «") + QString::fromUtf8(Trimmed(payer.Name))
                         + QStringLiteral("» "),
                     total->what, QStringLiteral("Проверьте суммы по этому источнику.")),
        number};
}

std::optional<TotalBeyondRange> sourcesTotalBeyondRange(const mTDeclaration& d)
{
    // Each table total is summed over every payer, so a total can overflow even when no single
    // payer's does.
    const PayersTotal* total = firstTotalBeyond(d.Sources, payersTotals);
    if (!total)
        return std::nullopt;
    // Defaults to the 13 % frame of payer 1, for the case where no payer has a record that adds.
    TotalBeyondRange beyond{CheckIncome13, RussiaTitle,
                            totalMessage(QStringLiteral("По всем источникам выплаты "), total->what,
                                         QStringLiteral("Проверьте суммы по источникам выплаты.")),
                            1};
    std::uint16_t number = 0;
    // The first payer with a record for this total is opened. For example, for the 15 % total, if
    // payer 1 has no 15 % lines and payer 2 has some, this gives CheckIncome15 and element 2.
    for (const auto& payer : d.Sources) {
        ++number;
        if (const std::optional<CheckSection> frame = total->firstRecord(*payer)) {
            beyond.section = *frame;
            beyond.element = number;
            break;
        }
    }
    return beyond;
}

std::optional<TotalBeyondRange> foreignTotalBeyondRange(const mTDeclaration& d)
{
    // Without foreign incomes there is nothing on that page to weigh.
    if (!ForeignIncomesCount(d))
        return std::nullopt;
    // Built once on first call. The amount in roubles and the deduction are each summed over all
    // currency incomes.
    static const PageTotal<mTCurrencyIncome> totals[] = {
        {"доходы в рублях в сумме выходят", [](const mTCurrencyIncome& income) { return income.IncomeRoubles; }},
        {"вычеты в сумме выходят", [](const mTCurrencyIncome& income) { return income.DeductionSum; }},
    };
    return pageTotalBeyondRange(d.CurrencyIncomes, totals, CheckForeign, ForeignTitle,
                                QStringLiteral("По всем источникам выплаты за пределами РФ "),
                                QStringLiteral("Проверьте суммы по этим источникам."));
}

std::optional<TotalBeyondRange> businessTotalBeyondRange(const mTDeclaration& d)
{
    // Besides the annual income and expense, each activity's four quarters are summed first and
    // then added across activities.
    static const PageTotal<mTBusinessNew> totals[] = {
        {"доходы в сумме выходят", [](const mTBusinessNew& activity) { return activity.IncomeSum; }},
        {"расходы в сумме выходят", [](const mTBusinessNew& activity) { return activity.ExpenseSum; }},
        {"доходы за кварталы в сумме выходят",
         [](const mTBusinessNew& activity) { return quartersTotal(activity.QuarterIncome); }},
        {"расходы за кварталы в сумме выходят",
         [](const mTBusinessNew& activity) { return quartersTotal(activity.QuarterExpense); }},
    };
    return pageTotalBeyondRange(d.BusinessIncomes, totals, CheckBusiness, BusinessTitle,
                                QStringLiteral("По всем видам деятельности "),
                                QStringLiteral("Проверьте суммы по видам деятельности."));
}

std::optional<TotalBeyondRange> deductionsTotalBeyondRange(const mTDeclaration& d)
{
    const mTConstructionDeduct& property = d.ConstructionDeduct;
    // A Granted of 0 means the property deduction is not claimed, and its objects are not weighed.
    if (property.Granted == 0)
        return std::nullopt;
    // Holds the whole message rather than a fragment, because these messages don't follow the
    // shared opening and verb.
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
    // Cost is tried before interest, so an overflow in both reports cost.
    const ObjectsTotal* total = firstTotalBeyond(property.ObjectList, totals);
    if (!total)
        return std::nullopt;
    return TotalBeyondRange{CheckSimplifiedProperty, PropertyTitle, withExplanation(QString::fromUtf8(total->message)),
                            firstAdding(property.ObjectList, total->ofItem)};
}

std::optional<TotalBeyondRange> applicationsTotalBeyondRange(const mTDeclaration& d)
{
    // Refund and offset are added per application before the sum across applications. Either sum
    // overflowing counts as beyond the range.
    const auto asked = [](const mTTrata& application) { return application.RefundSum + application.OffsetSum; };
    if (!totalBeyond(d.Tratas, asked))
        return std::nullopt;
    return TotalBeyondRange{
        CheckApplications, QStringLiteral("Зачет/возврат налога"),
        withExplanation(QStringLiteral("Суммы всех заявлений о зачете и возврате налога вместе выходят за пределы "
                                       "допустимого диапазона. Проверьте суммы заявлений.")),
        firstAdding(d.Tratas, asked)};
}

namespace {

// The first payer in Russia, in the frame of its first line, where the declaration has one;
// otherwise the first foreign income, the first business activity.
TotalBeyondRange firstIncome(const mTDeclaration& d, const QString& message)
{
    // The payer frame falls back to CheckIncome13 when the first payer has no lines. In every case
    // the element is 1.
    if (d.SourceCount() > 0)
        return {firstLine(*d.Sources.get(0)).value_or(CheckIncome13), RussiaTitle, message, 1};
    if (d.CurrencyIncomeCount() > 0)
        return {CheckForeign, ForeignTitle, message, 1};
    return {CheckBusiness, BusinessTitle, message, 1};
}

enum class KindAmount { Income, Withheld };

// The first record that the computation added to a section-2 kind's income or withheld tax, as
// its rows hold them: a payer's lines in Russia come before the foreign incomes. None where no
// row of the kind has the amount.
std::optional<TotalBeyondRange> firstRecordOfKind(const kTSvodSum& svod, int kind, KindAmount amount,
                                                  const QString& message)
{
    // The rows store the kind as text, so the number is put in the same two-digit form before
    // comparing.
    const std::string kindText = TwoDigitText(kind);
    // The first row of the kind with a non-zero amount is opened. row.Payer is zero-based, hence
    // the +1, and row.Lines picks the rate frame.
    for (const bmPril1Rec& row : svod.Pril1.RawRows) {
        const Currency adds = amount == KindAmount::Income ? row.Доход : row.НалУдерж;
        if (row.ВидДоход == kindText && adds != Currency())
            return TotalBeyondRange{frameOf(row.Lines), RussiaTitle, message, std::uint16_t(row.Payer + 1)};
    }
    // Withheld tax is only looked for in Russia, so the foreign rows are not searched for it.
    if (amount == KindAmount::Withheld)
        return std::nullopt;
    const auto& foreign = svod.Pril2.Rows;
    for (std::size_t i = 0; i < foreign.size(); ++i) {
        // Only the foreign rows the computation counted are considered. Their index is zero-based,
        // so the element is i + 1.
        if (foreign[i].Counted && foreign[i].ВидДоход == kindText && foreign[i].IncomeInRoubles != Currency())
            return TotalBeyondRange{CheckForeign, ForeignTitle, message, std::uint16_t(i + 1)};
    }
    return std::nullopt;
}

// Section 2 of one kind, by the total that the computation recorded it was forming when it failed.
TotalBeyondRange kindTotalBeyondRange(const mTDeclaration& d, const kTSvodSum& svod)
{
    // The kind being formed and the step come from the computation's record of where it failed.
    const int kind = svod.CalculatingKind;
    const QString kindText = QString::fromStdString(TwoDigitText(kind));
    if (svod.CalculatingStep == SummaryStep::Razd2WithheldIncome) {
        // The simplified procedure's deductions are weighed against that income.
        const QString message = withExplanation(
            QStringLiteral("Налог, удержанный источниками выплаты в РФ с доходов, которые в разделе 2 декларации "
                           "относятся к виду %1, так велик, что доход, с которого он удержан, выходит за пределы "
                           "допустимого диапазона. Проверьте суммы удержанного налога на странице %2.")
                .arg(kindText, RussiaPage));
        // With no payer row of the kind that holds withheld tax, the 13 % frame of the first payer
        // is opened.
        return firstRecordOfKind(svod, kind, KindAmount::Withheld, message)
            .value_or(TotalBeyondRange{CheckIncome13, RussiaTitle, message, 1});
    }
    const QString message = withExplanation(
        svod.CalculatingStep == SummaryStep::Razd2Income
            ? QStringLiteral("Доходы от источников в РФ и за пределами РФ, которые в разделе 2 декларации относятся к "
                             "виду %1, вместе выходят за пределы допустимого диапазона. Проверьте суммы этих доходов "
                             "на страницах %2 и %3.")
                  .arg(kindText, RussiaPage, ForeignPage)
            : QStringLiteral("Доходы, которые в разделе 2 декларации относятся к виду %1, вместе с вычетами и налогом "
                             "по ним выходят за пределы допустимого диапазона. Проверьте суммы этих доходов и вычетов.")
                  .arg(kindText));
    // Business income is the kind's only income.
    if (kind == 7)
        return TotalBeyondRange{CheckBusiness, BusinessTitle, message, 1};
    // The first record of the kind that holds income is preferred. Otherwise the fallback is the
    // declaration's first income of any page.
    return firstRecordOfKind(svod, kind, KindAmount::Income, message).value_or(firstIncome(d, message));
}

} // namespace

std::optional<TotalBeyondRange> computedTotalBeyondRange(const mTDeclaration& d, const kTSvodSum& svod)
{
    // Each summary step maps to the page whose figures fed it. Steps not listed give none, and so
    // does Pril5 when no social deduction is granted. Every other listed step gives a result.
    switch (svod.CalculatingStep) {
    case SummaryStep::PrilI:
    case SummaryStep::PrilJ1:
    case SummaryStep::PrilJ2:
    case SummaryStep::Pril8:
        // These steps mix Russian and foreign figures, so the first income of the declaration is
        // opened.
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
    case SummaryStep::Razd2Income:
    case SummaryStep::Razd2WithheldIncome:
        // Section 2 needs the failing kind and step to choose its message and record.
        return kindTotalBeyondRange(d, svod);
    case SummaryStep::Pools:
        // Deductions of several pages meet here, and the social page is the one opened.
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
        // The tax to pay or refund draws on all income pages, so the first income is opened.
        return firstIncome(
            d, withExplanation(QStringLiteral("Налог к уплате и к возврату по всем видам доходов вместе выходит за "
                                              "пределы допустимого диапазона. Проверьте суммы доходов и удержанного "
                                              "налога.")));
    default:
        return std::nullopt;
    }
}
