/*
 * Builds the pension part of the social-deduction sheet. It applies only to an ordinary
 * declaration whose social deduction is granted. Each contract the page accepts takes its
 * contribution from one shared limit, in list order. Kinds 1 to 3 become exchange-file rows
 * holding both the paid and the allowed sum; kind 4 adds to a single total; other kinds count
 * nothing.
 */
#include "computation/PensionContributions.h"

#include <algorithm>
#include <utility>

#include "computation/CountedValues.h"
#include "computation/Residency.h"
#include "computation/TaxYearFigures.h"
#include "model/Declaration.h"

namespace {

// What a contribution brings within the limit left; a negative sum brings nothing.
Currency allowedWithin(Currency& remainingLimit, Currency paid)
{
    // Clamps to between zero and what is left. With 100 left, a payment of 150 brings 100 and
    // leaves 0; a payment of -20 brings 0. Since only the allowed part is subtracted, the limit
    // never goes below zero.
    const Currency allowed = std::clamp(paid, Currency(), remainingLimit);
    remainingLimit -= allowed;
    return allowed;
}

} // namespace

void kTSvodSumPril5Dop::Clear()
{
    *this = kTSvodSumPril5Dop();
}

bool kTSvodSumPril5Dop::Calculate(mTDeclaration& Decl, kTSvodSum&)
{
    // Clearing first means that figures from an earlier call never carry over when the deduction
    // is not granted.
    Clear();
    const bool claimed = IsOrdinaryDeclaration(Decl);

    const mTSocialDeduct& social = Decl.SocialDeduct;
    if (social.Granted != 0 && claimed) {
        // A contract holding a value its fields refuse counts nothing; the others share the limit.
        const CountedDeductionValues counted(Decl, DeductionPage::Social);
        Currency remainingLimit = SocialExpenseLimit;
        for (std::size_t i = 0; i < social.PensCount(); ++i) {
            // Contract i is checked at its own row element, and a refused contract is skipped
            // before it touches the limit.
            if (!counted.counts(std::uint16_t(DeductionFieldElement::FirstContractRow + i)))
                continue;
            const mTPens* contract = social.GetPens(i).get();
            switch (contract->ContractKind) {
            case 1:
            case 2:
            case 3: {
                mbTPens row;
                row.ВидДоговор = contract->ContractKind;
                row.Наим = contract->OrgName;
                row.ИННЮЛ = contract->OrgINN;
                row.КПП = contract->OrgKPP;
                row.НомДогНПО = contract->ContractNumber;
                row.ДатаДогНПО = contract->ContractDate;
                row.PaidAmount = contract->Sum;
                row.СумВзносУпл = allowedWithin(remainingLimit, contract->Sum);
                PensContractTotal += row.СумВзносУпл;
                Rows.push_back(std::move(row));
                break;
            }
            case 4:
                СумВзносУпл += allowedWithin(remainingLimit, contract->Sum);
                break;
            default:
                break;
            }
        }
        RowCount = static_cast<std::int32_t>(Rows.size());
        // The deducted total is the kinds 1 to 3 rows plus the kind 4 sum.
        ОбщВзносВыч = PensContractTotal + СумВзносУпл;
    }

    const mTInvDeduct& investment = Decl.InvDeduct;
    // Set whether or not the social branch ran.
    ListInvestmentAccounts = investment.Granted != 0 && claimed && investment.InfoIISCount() >= 1;
    return true;
}
