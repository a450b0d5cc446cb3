/*
 * Judges whether the contributions to all the claimed accounts together fit the year's limit,
 * giving the message that the page and the whole-declaration check show.
 */
#include "pages/deductions/InvestmentAccountRules.h"

#include <optional>

#include "computation/TaxYearFigures.h"
#include "controls/DisplayFormat.h"
#include "model/CheckedFigure.h"
#include "model/InvDeduct.h"

QString accountsOverLimitFailure(const mTInvDeduct& investment)
{
    // With no deduction claimed or no account listed, there is nothing to judge, so no message is
    // given.
    if (investment.Granted == 0 || investment.InfoIISCount() == 0)
        return {};
    // Payments beyond the range of an amount are over the limit too.
    const std::optional<Currency> paidIn = checkedFigure([&] {
        Currency sum;
        for (const auto& account : investment.IISList)
            sum += account->PaidIn;
        return sum;
    });
    // A sum equal to the limit passes because the comparison is <=. An empty optional, meaning a
    // sum that left the range, falls through to the message.
    if (paidIn && *paidIn <= InvestmentAccountLimit)
        return {};
    return QStringLiteral("Общая сумма денежных средств на ИИС, заявляемая к вычету не может превосходить %1 рублей")
        .arg(groupedRoublesText(InvestmentAccountLimit, QLatin1Char('.')));
}
