/*
 * Tells why a claimed subparagraph 3 deduction clashes with subparagraph 2 data in the same
 * investment record, or gives an empty string. The string is also empty when the subparagraph 3
 * deduction is not claimed at all. Each message joins four parts: the shared opening Excluded, the
 * particular clash, the shared Choose, and the remedy for that clash.
 */
#include "pages/deductions/SubparagraphThreeRules.h"

#include "controls/DisplayFormat.h"
#include "model/InvDeduct.h"

namespace {

// The opening ends mid-sentence, so the clash text appended to it continues the same sentence.
const QString Excluded = QStringLiteral("Вычет по пп. 3 п. 1 ст. 219.1 НК РФ не применяется вместе с вычетом по пп. 2 "
                                        "п. 1 ст. 219.1 НК РФ, а ");
const QString Choose = QStringLiteral(". Снимите отметку «Применить вычет из пп. 3 п. 1 ст. 219.1 НК РФ» или ");

} // namespace

QString subparagraphThreeConflict(const mTInvDeduct& investment)
{
    // Both the deduction and its subparagraph 3 box must be set; otherwise nothing is judged.
    if (investment.Granted == 0 || investment.ApplyIncomeDeduction == 0)
        return {};
    // The amount to return is checked before the accounts, so a record holding both gets only this
    // message.
    if (investment.IISDeductionToReturn != Currency())
        return Excluded
               + QStringLiteral("указана сумма вычета по пп. 2 п. 1 ст. 219.1 НК РФ предшествующих периодов, "
                                "подлежащая возврату (%1 руб.)")
                     .arg(currencyDisplayText(investment.IISDeductionToReturn))
               + Choose + QStringLiteral("удалите эту сумму");
    // Any account at all excludes the deduction; the message quotes how many accounts the record
    // holds.
    if (investment.InfoIISCount() > 0)
        return Excluded
               + QStringLiteral("в сведениях об индивидуальных инвестиционных счетах указано счетов: %1")
                     .arg(investment.InfoIISCount())
               + Choose + QStringLiteral("удалите счета");
    return {};
}
