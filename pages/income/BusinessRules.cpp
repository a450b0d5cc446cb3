/*
 * Checks a declaration's business activities and business fields, and builds the Russian messages
 * the income page shows. activityFailures walks the activities in order and collects, for each
 * one, an unknown kind, a mix of documented expenses with the 20 % norm, quarter totals beyond
 * range, and a breakdown rule that its caller passes in. businessFailures and
 * declarationBusinessFailures differ only in that rule: the breakdown must equal the total, or
 * must not exceed it. The amount checks pass every stored figure through amountFieldFailure with
 * that field's digit limits. The farm-year and OKTMO checks run only when their flag is set.
 */
#include "pages/income/BusinessRules.h"

#include <array>
#include <optional>

#include "computation/BusinessIncome.h"
#include "controls/AmountFieldRule.h"
#include "computation/TaxYearFigures.h"
#include "controls/CheckedFigure.h"
#include "controls/DisplayFormat.h"
#include "export/FieldLimits.h"
#include "model/DayDate.h"
#include "model/Declaration.h"

namespace {

// Indexed by the kind's digit minus '1'. For example, kind "5" picks index 4, the farm head's
// caption.
const std::array<const char*, 9> ActivityCaptions = {
    "Предпринимательская деятельность",
    "Нотариальная деятельность",
    "Адвокатская деятельность",
    "Деятельность арбитражного управляющего",
    "Деятельность главы КФХ",
    "Деятельность оценщика",
    "Деятельность патентного поверенного",
    "Деятельность медиатора",
    "Иная деятельность",
};

// Gives the quarter its Roman numeral in the OKTMO failure caption; quarter index 0 is "I".
const QString QuarterNames[OktmoQuarters] = {QStringLiteral("I"), QStringLiteral("II"), QStringLiteral("III")};

// An activity's amounts as the page's fields show them: each field's words, its object name and
// the amount.
struct ActivityAmount {
    const char* name;
    // The object name, carried into the failure as its field so the page can match a refused
    // amount to its edit.
    const char* field;
    Currency amount;
};

// Keeps the order the page lists them in: four quarterly incomes, four quarterly expenses, then
// the four breakdown parts.
std::array<ActivityAmount, 12> activityAmounts(const mTBusinessNew& activity)
{
    const auto& income = activity.QuarterIncome;
    const auto& expense = activity.QuarterExpense;
    return {{
        {"Доходы за I квартал", "meDohKv1", income[0]},
        {"Доходы за II квартал", "meDohKv2", income[1]},
        {"Доходы за III квартал", "meDohKv3", income[2]},
        {"Доходы за IV квартал", "meDohKv4", income[3]},
        {"Расходы за I квартал", "meRashKv1", expense[0]},
        {"Расходы за II квартал", "meRashKv2", expense[1]},
        {"Расходы за III квартал", "meRashkv3", expense[2]},
        {"Расходы за IV квартал", "meRashKv4", expense[3]},
        {"Мат. расходы", "meMat", activity.MaterialExpenses},
        {"Амортизац. начисл.", "meAm", activity.Depreciation},
        {"Оплата труда", "meTrud", activity.LabourExpenses},
        {"Прочие расходы", "meProch", activity.OtherExpenses},
    }};
}

// Sums the quarters inside checkedFigure, so a total beyond the range of an amount gives false
// instead of a wrapped sum.
template <typename Quarters>
bool addUpInRange(const Quarters& quarters)
{
    return checkedFigure([&] {
               Currency sum;
               for (const Currency quarter : quarters)
                   sum += quarter;
               return sum;
           })
        .has_value();
}

// The documented breakdown; none when it adds up beyond the range of an amount.
std::optional<Currency> breakdownOf(const mTBusinessNew& activity)
{
    return checkedFigure([&] {
        return activity.MaterialExpenses + activity.Depreciation + activity.LabourExpenses + activity.OtherExpenses;
    });
}

// The comparison is the phrase between the two figures, chosen by the rule that failed. The
// breakdown goes to figureText as an optional, so an out-of-range breakdown still gets a text.
QString breakdownMessage(const mTBusinessNew& activity, const QString& comparison)
{
    return QStringLiteral("Общие расходы (") + currencyDisplayText(activity.ExpenseSum) + QStringLiteral(") ")
           + comparison
           + QStringLiteral(" расходов материальных, на оплату труда, прочих и амортизационных отчислений (")
           + figureText(breakdownOf(activity)) + QStringLiteral(")");
}

// The message of the breakdown rule for the activity; empty when the breakdown passes it.
using BreakdownRule = QString (*)(const mTBusinessNew& activity);

QString breakdownNotTotal(const mTBusinessNew& activity)
{
    // An out-of-range breakdown is an empty optional, which never equals the total, so it fails
    // this rule as well.
    if (breakdownOf(activity) == activity.ExpenseSum)
        return {};
    return breakdownMessage(activity, QStringLiteral("не совпадают с суммой"));
}

QString breakdownAboveTotal(const mTBusinessNew& activity)
{
    const std::optional<Currency> breakdown = breakdownOf(activity);
    // Passes only when the breakdown is in range and no more than the total. With a total of 1000,
    // a breakdown of 900 passes and 1100 fails.
    if (breakdown && *breakdown <= activity.ExpenseSum)
        return {};
    return breakdownMessage(activity, QStringLiteral("меньше суммы"));
}

std::vector<BusinessFailure> activityFailures(const mTDeclaration& declaration, BreakdownRule breakdownFailure)
{
    std::vector<BusinessFailure> failures;
    // Holds the way taken by the first activity that may use the norm; each later such activity
    // must match it. If the first documents its expenses and the second uses the norm, only the
    // second is reported.
    std::optional<bool> firstWay;
    for (std::size_t i = 0; i < declaration.BusinessCount(); ++i) {
        const mTBusinessNew& activity = *declaration.BusinessIncomes.get(i);
        // A 0-based index; the same activity's number appears in each of its failures.
        const int number = int(i);
        if (activityCaption(activity.ActivityKind).isEmpty())
            failures.push_back({number, BusinessRule::ActivityKind,
                                QStringLiteral("Вид деятельности, записанный в файле («%1»), программе не известен. "
                                               "Выберите вид деятельности")
                                    .arg(QString::fromStdString(activity.ActivityKind))});
        // Activities that may not use the norm neither set nor break the way.
        if (MayUseExpenseNorm(activity.ActivityKind)) {
            const bool documented = activity.ExpensesConfirmed != 0;
            if (!firstWay)
                firstWay = documented;
            else if (*firstWay != documented)
                failures.push_back({number, BusinessRule::MixedExpenseWays,
                                    QStringLiteral("Нельзя одновременно пользоваться и подтвержденными расходами и "
                                                   "нормативом 20%.")});
        }
        // One failure covers both lists, whichever of them overflows.
        if (!addUpInRange(activity.QuarterIncome) || !addUpInRange(activity.QuarterExpense))
            failures.push_back({number, BusinessRule::QuarterTotals,
                                QStringLiteral("Доходы или расходы за кварталы в сумме выходят за пределы допустимого "
                                               "диапазона. Проверьте суммы по кварталам")});
        // The breakdown rule applies only to activities that document their expenses; others have
        // no breakdown to compare.
        if (!DocumentsExpenses(activity))
            continue;
        if (QString message = breakdownFailure(activity); !message.isEmpty())
            failures.push_back({number, BusinessRule::Breakdown, std::move(message)});
    }
    return failures;
}

} // namespace


// Reports each refused figure on its own, so one activity can yield up to twelve failures, each
// naming its field.
std::vector<BusinessFailure> activityAmountFailures(const mTDeclaration& declaration)
{
    std::vector<BusinessFailure> failures;
    for (std::size_t i = 0; i < declaration.BusinessCount(); ++i) {
        for (const ActivityAmount& shown : activityAmounts(*declaration.BusinessIncomes.get(i))) {
            const QString refused =
                amountFieldFailure({shown.name, MoneyWholeDigits, MoneyFractionDigits}, shown.amount);
            if (!refused.isEmpty())
                failures.push_back({int(i), BusinessRule::AmountRefused, refused, shown.field});
        }
    }
    return failures;
}

std::vector<DeclarationAmountFailure> declarationAmountFailures(const mTDeclaration& declaration)
{
    std::vector<DeclarationAmountFailure> failures;
    // Without an activity the fields are shut and the amounts count nowhere.
    if (declaration.BusinessCount() == 0)
        return failures;
    for (const BusinessAmount& field : BusinessAmounts) {
        // Whole amounts allow no fraction digits; the others take MoneyFractionDigits.
        // field.stored is a pointer to a member, read from this declaration.
        const QString refused = amountFieldFailure(
            {field.name, field.digits, field.whole ? 0 : MoneyFractionDigits}, declaration.*field.stored);
        if (!refused.isEmpty())
            failures.push_back({field.element, refused});
    }
    return failures;
}

QString activityCaption(const std::string& kind)
{
    // Only a single digit from 1 to 9 is a known kind. "0", "10" or an empty kind get an empty
    // caption, which activityFailures reports as unknown.
    if (kind.size() != 1 || kind[0] < '1' || kind[0] > '9')
        return {};
    return QString::fromUtf8(ActivityCaptions[std::size_t(kind[0] - '1')]);
}

std::vector<BusinessFailure> businessFailures(const mTDeclaration& declaration)
{
    return activityFailures(declaration, breakdownNotTotal);
}

std::vector<BusinessFailure> declarationBusinessFailures(const mTDeclaration& declaration)
{
    return activityFailures(declaration, breakdownAboveTotal);
}

QString farmYearFailure(int year)
{
    if (IsFarmYear(year))
        return {};
    // The message gives the accepted range, from EarliestFarmYear to TaxYear, the same range
    // IsFarmYear checks.
    return QStringLiteral("Год образования крестьянского (фермерского) хозяйства %1 вне допустимых пределов. "
                          "Введите год с %2 по %3")
        .arg(year)
        .arg(EarliestFarmYear)
        .arg(TaxYear);
}

QString farmYearFailure(const mTDeclaration& declaration)
{
    if (declaration.IsPeasantFarm == 0)
        return {};
    // The year is decoded from the stored start date, so only the year of the date is judged.
    return farmYearFailure(decodeDate(declaration.FarmStartDate).year);
}

std::vector<OktmoFailure> oktmoFailures(const mTDeclaration& declaration)
{
    std::vector<OktmoFailure> failures;
    // The codes are checked only while the OKTMO change flag is set; otherwise, stored codes are
    // ignored.
    if (declaration.OKTMOChanged == 0)
        return failures;
    const std::array<const std::string*, OktmoQuarters> codes = {&declaration.OKTMO1, &declaration.OKTMO2,
                                                                 &declaration.OKTMO3};
    // Each quarter's code is checked on its own, so up to three failures come back, tagged with
    // quarter index 0 to 2.
    for (int quarter = 0; quarter < OktmoQuarters; ++quarter) {
        const std::string& code = *codes[std::size_t(quarter)];
        if (IsOktmo(code))
            continue;
        failures.push_back({quarter, QStringLiteral("Код ОКТМО на ") + QuarterNames[quarter] + QStringLiteral(" квартал"),
                            QStringLiteral("Код ОКТМО должен содержать 8 или 11 числовых символов")});
    }
    return failures;
}
