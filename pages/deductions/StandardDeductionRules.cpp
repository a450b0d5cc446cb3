/*
 * Collects, in the page's order, what a resident declaration's granted standard deductions break.
 * The checks run in this order: an unknown personal code or parent status, then the failures of
 * the page's own fields from deductionFieldFailures, then, where the entrepreneur's month table is
 * on, a table kept without business income and each month holding sums but left unticked. Each
 * failure pairs a check element with its message. Month failures take consecutive elements from
 * FirstUntickedMonthElement, so the page can focus the month that failed.
 */
#include "pages/deductions/StandardDeductionRules.h"

#include <array>

#include "computation/MonthlyStandardDeductions.h"
#include "computation/Residency.h"
#include "model/Declaration.h"
#include "model/IncomeKinds.h"

namespace {

// As in "за март".
const std::array<const char*, 12> MonthsNamed{"январь", "февраль", "март",     "апрель",  "май",    "июнь",
                                              "июль",   "август",  "сентябрь", "октябрь", "ноябрь", "декабрь"};

} // namespace

// Returns an empty list at once for a declaration without standard deductions or a non-resident
// one; otherwise the list may hold several failures, and its order is the order the page reports
// them in.
std::vector<DeductionFailure> standardDeductionFailures(const mTDeclaration& declaration)
{
    std::vector<DeductionFailure> failures;
    const mTStandartDeduct& standard = declaration.StandardDeduct;
    // Only these are counted by the computation, and only these has the page.
    if (standard.Granted == 0 || !IsResidentDeclaration(declaration))
        return failures;
    // The message quotes the stored code through arg, so the user sees the value the file holds
    // rather than one the page could show.
    if (!IsKnownPersonalCode(standard.PersonalCode))
        failures.push_back({PersonalCodeElement,
                            QStringLiteral("Код вычета на себя, записанный в декларации (%1), программе не известен: "
                                           "выберите один из вариантов вычета на себя")
                                .arg(standard.PersonalCode)});
    // Checked apart from the personal code: both can fail at once, and each gets its own element
    // to focus.
    if (!IsKnownParentStatus(standard.ParentStatus))
        failures.push_back({ParentStatusElement,
                            QStringLiteral("Признак вычета на детей, записанный в декларации (%1), программе не "
                                           "известен: выберите «Вычет на ребенка (детей)», «Вычет на ребенка (детей) "
                                           "единственному родителю» или «Статус менялся»")
                                .arg(standard.ParentStatus)});
    // The field failures are moved in after the code and status failures, which keeps the page's
    // order of reporting.
    for (DeductionFailure& field : deductionFieldFailures(declaration, DeductionPage::Standard))
        failures.push_back(std::move(field));
    // Without it the table is neither in the file nor counted.
    if (standard.HasBusinessMonths == 0)
        return failures;
    // This failure is reported once for the whole table, and the month checks below still run
    // after it.
    if (!declaration.HasIncomeKind(IncomeKindBusiness))
        failures.push_back({MonthsWithoutBusinessElement,
                            QStringLiteral("Указаны доходы и расходы предпринимателя помесячно, а доходы от "
                                           "предпринимательской деятельности на странице «Задание условий» не "
                                           "отмечены: стандартные вычеты считаются по отмеченным месяцам этой "
                                           "таблицы. Отметьте на странице «Задание условий» доходы от "
                                           "предпринимательской деятельности или снимите отметки всех месяцев "
                                           "таблицы")});
    // m runs from 0 to 11. It indexes the month arrays and offsets the element: March (m = 2)
    // reports as element 6 + 2 = 8, since FirstUntickedMonthElement is 6.
    for (std::size_t m = 0; m < MonthsNamed.size(); ++m) {
        // A month counts as held when either its income or its expense differs from a zero
        // Currency; one nonzero side is enough.
        const bool held = standard.MonthIncome[m] != Currency() || standard.MonthExpense[m] != Currency();
        // Only a held month that is unticked fails. A ticked empty month and an unticked empty
        // month both pass.
        if (held && standard.BusinessMonth[m] == 0)
            failures.push_back({std::uint16_t(FirstUntickedMonthElement + m),
                                QStringLiteral("За %1 указаны доходы или расходы предпринимателя, но месяц не отмечен: "
                                               "стандартные вычеты за него не считаются, а его суммы учитываются в "
                                               "доходе с начала года. Отметьте месяц или удалите его суммы")
                                    .arg(QString::fromUtf8(MonthsNamed[m]))});
    }
    return failures;
}
