/*
 * Judges one refund or offset application rule by rule and stops at the first broken rule. It
 * returns that rule's message together with the object name of the page field to focus.
 * applicationFieldFailure picks the refund or offset rules by IsRefund, and applicationFailure
 * keeps only the message. refundShortfall matches the declaration's applications against the
 * computed summary rows and describes the first application the refund cannot cover in full. Its
 * overload without a summary computes one first.
 */
#include "pages/income/ApplicationRules.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "computation/RefundApplication.h"
#include "computation/Summary.h"
#include "controls/AmountFieldRule.h"
#include "controls/DisplayFormat.h"
#include "export/FieldLimits.h"
#include "model/BankAccountKey.h"
#include "model/Declaration.h"
#include "model/Money.h"
#include "model/Trata.h"

namespace {

// Texts are held in UTF-8 and stored in cp1251, one byte a character: lengths count characters.
qsizetype length(const std::string& value)
{
    // Counting after conversion makes a five-letter Cyrillic bank name length 5, though its UTF-8
    // std::string holds 10 bytes.
    return QString::fromStdString(value).size();
}

bool digitsOnly(const std::string& value, qsizetype count)
{
    // The length must match exactly as well as the characters being digits, so an all-digit value
    // that is one short still fails.
    return length(value) == count && FieldForms::allDigits(value);
}

QString sumFailure(const char* name, Currency sum)
{
    // Returns the shared amount rule's refusal for ApplicationSumDigits integer digits and
    // MoneyFractionDigits fraction digits; the result is empty when the sum is accepted.
    return amountFieldFailure({name, ApplicationSumDigits, MoneyFractionDigits}, sum);
}

} // namespace

ApplicationFailure refundApplicationFailure(const mTTrata& application)
{
    // Neither a sum nor the whole-remainder flag leaves the application with nothing to refund.
    if (application.RefundSum == Currency() && application.AllIn == 0)
        return {QStringLiteral("Нужно указать сумму возврата или поставить признак возврата всей суммы излишне "
                               "уплаченного налога"),
                "meMaxSum"};
    // The sum's own limits are judged before the case of both being set, so an oversized sum is
    // reported as such first.
    if (QString refused = sumFailure("Сумма возврата", application.RefundSum); !refused.isEmpty())
        return {refused, "meMaxSum"};
    // The window never keeps both; a file may, and the remainder would be refunded whatever the sum.
    if (application.RefundSum != Currency() && application.AllIn != 0)
        return {QStringLiteral("Указана сумма возврата %1 руб. и отмечено «Перечислить всю сумму возврата (весь "
                               "остаток возврата)»: по заявлению будет возвращен весь остаток, а не эта сумма. "
                               "Снимите отметку или удалите сумму")
                    .arg(currencyDisplayText(application.RefundSum)),
                "chbAllIn"};
    if (application.BankName.empty())
        return {QStringLiteral("Не указано наименование банка"), "meBankNaim"};
    // FieldLimits::BankName is compared with characters, not bytes, through length.
    if (length(application.BankName) > FieldLimits::BankName)
        return {QStringLiteral("Наименование банка длиннее %1 символов").arg(FieldLimits::BankName), "meBankNaim"};
    // The length test comes first so that an empty or mis-sized BIK gets the length message; the
    // digits test below then sees only values of the right length.
    if (length(application.BankBik) != FieldLimits::Bik)
        return {QStringLiteral("БИК не указан или имеет недопустимую длину"), "meBIK"};
    if (!digitsOnly(application.BankBik, FieldLimits::Bik))
        return {QStringLiteral("БИК должен состоять из %1 цифр").arg(FieldLimits::Bik), "meBIK"};
    if (!IsTrataChoice(application.AccountKind))
        return {QStringLiteral("Не указан вид счета"), "cbTypeSch"};
    if (length(application.AccountNumber) != FieldLimits::AccountNumber)
        return {QStringLiteral("Номер счета не указан или имеет недопустимую длину"), "meNumSch"};
    if (!digitsOnly(application.AccountNumber, FieldLimits::AccountNumber))
        return {QStringLiteral("Номер счета должен состоять из %1 цифр").arg(FieldLimits::AccountNumber), "meNumSch"};
    // This runs only after both the BIK and the account number have passed their length and digit
    // rules.
    if (!accountAgreesWithBik(application.BankBik, application.AccountNumber))
        return {QStringLiteral("Номер счета не соответствует БИК банка: проверьте, нет ли ошибки в номере счета или "
                               "в БИК"),
                "meNumSch"};
    return {};
}

ApplicationFailure offsetApplicationFailure(const mTTrata& application)
{
    // Only a code that is too short fails here. A longer one passes this test and then fails the
    // exact-length digit rule next.
    if (length(application.TaxOfficeCode) < FieldLimits::TaxOfficeCode)
        return {QStringLiteral("Не указан код налогового органа"), "meInspection"};
    if (!digitsOnly(application.TaxOfficeCode, FieldLimits::TaxOfficeCode))
        return {QStringLiteral("Код налогового органа должен состоять из %1 цифр").arg(FieldLimits::TaxOfficeCode),
                "meInspection"};
    // As with the tax office code: a short code fails here, and a long one fails the digits rule
    // below.
    if (length(application.Kbk) < FieldLimits::Kbk)
        return {QStringLiteral("КБК налога (недоимки, пени штрафа) не указан или имеет недостаточное количество "
                               "числовых символов"),
                "meKBK"};
    if (!digitsOnly(application.Kbk, FieldLimits::Kbk))
        return {QStringLiteral("КБК налога (недоимки, пени штрафа) должен состоять из %1 цифр").arg(FieldLimits::Kbk),
                "meKBK"};
    if (!IsOktmo(application.Oktmo))
        return {QStringLiteral("ОКТМО должен содержать 8 или 11 числовых символов"), "meOKTMO"};
    // A zero offset sum is refused before its limits are checked, since there is nothing to
    // offset.
    if (application.OffsetSum == Currency())
        return {QStringLiteral("Не указана сумма, перечисляемая на уплату налога (недоимки, пени штрафа)"), "meSum1"};
    if (QString refused = sumFailure("Сумма зачета", application.OffsetSum); !refused.isEmpty())
        return {refused, "meSum1"};
    if (!IsTrataChoice(application.OffsetPurpose))
        return {QStringLiteral("Не указано, в счет чего перечисляется сумма: налога или недоимки (пени штрафа)"),
                "cbKind"};
    // A period code typed in part keeps blanks where its places are not filled.
    if (application.Note.find(' ') != std::string::npos)
        return {QStringLiteral("Налоговый (расчетный) период (код) не заполнен или заполнен не полностью"), "meNote"};
    // A shorter code passes this test; only a code longer than PeriodCodeLength fails here.
    if (length(application.Note) > PeriodCodeLength)
        return {QStringLiteral("Налоговый (расчетный) период (код) длиннее %1 символов").arg(PeriodCodeLength),
                "meNote"};
    return {};
}

ApplicationFailure applicationFieldFailure(const mTTrata& application)
{
    // Any nonzero IsRefund picks the refund rules; zero picks the offset rules.
    return application.IsRefund != 0 ? refundApplicationFailure(application) : offsetApplicationFailure(application);
}

QString applicationFailure(const mTTrata& application)
{
    return applicationFieldFailure(application).message;
}

QString applicationCheckTitle(const mTTrata& application)
{
    return application.IsRefund != 0 ? QStringLiteral("Возврат излишне уплаченного налога")
                                     : QStringLiteral("Зачет излишне уплаченного налога");
}

namespace {

QString roublesText(Currency amount)
{
    return currencyDisplayText(amount) + QStringLiteral(" руб.");
}

// The point of an abbreviation at its end stands for the sentence's own.
QString sentence(QString text)
{
    // For example, "... 1 200,00 руб." already ends with a point and stays as it is, while "...
    // суммы к возврату нет" gains one.
    if (!text.endsWith(u'.'))
        text += u'.';
    return text;
}

QString shortfallMessage(const mTTrata& application, const TrataMatching& matching, std::size_t shortEntry)
{
    // offered is what the computed declaration refunds; asked is the total the applications
    // dispose of.
    const Currency offered = matching.offered();
    const QString refund = offered > Currency()
                               ? QStringLiteral("По расчету декларации к возврату ") + roublesText(offered)
                               : QStringLiteral("По расчету декларации суммы к возврату нет");
    const QString sums = sentence(refund + QStringLiteral(", а заявления распоряжаются суммой ")
                                  + roublesText(matching.asked()));

    // cut is the entry the refund first fails to cover. A zero placed() means none of the refund
    // was left for it.
    const TrataMatching::Entry& cut = matching.entries[shortEntry];
    // The list number is the zero-based entry plus one, so entry 0 is shown as № 1.
    QString fate = QStringLiteral("Заявление № %1 в списке (").arg(shortEntry + 1)
                   + (application.IsRefund != 0 ? QStringLiteral("на возврат на банковский счет, ")
                                                : QStringLiteral("на зачет в счет налога, "))
                   + roublesText(cut.asked) + QStringLiteral(") ")
                   + (cut.placed() > Currency()
                          ? QStringLiteral("было бы уменьшено до ") + roublesText(cut.placed())
                          : QStringLiteral("не вошло бы в декларацию: на него суммы к возврату не остается"));
    // Only entries after the cut one are searched; the message then adds that later applications
    // would be left out too.
    const bool laterShort = std::any_of(matching.entries.begin() + std::ptrdiff_t(shortEntry) + 1,
                                        matching.entries.end(),
                                        [](const TrataMatching::Entry& entry) { return entry.shortOfAsked(); });
    if (laterShort)
        fate += QStringLiteral(", и не вошли бы следующие за ним заявления");

    return sums + u' ' + sentence(fate)
           + QStringLiteral(" Уменьшите суммы заявлений так, чтобы в итоге они не превышали суммы к возврату, или "
                            "удалите лишние заявления.");
}

} // namespace

std::optional<RefundShortfall> refundShortfall(const mTDeclaration& declaration, const kTSvodSum& svod)
{
    // Applications are matched in list order against the summary's R1 rows.
    const TrataMatching matching = MatchTratas(declaration.Tratas, svod.R1.Rows);
    const std::optional<std::size_t> shortEntry = matching.firstShort();
    if (!shortEntry)
        return std::nullopt;
    // The index is passed on as an int, and the application it points to gives the message its
    // kind of refund or offset.
    return RefundShortfall{int(*shortEntry),
                           shortfallMessage(*declaration.Tratas.get(*shortEntry), matching, *shortEntry)};
}

std::optional<RefundShortfall> refundShortfall(mTDeclaration& declaration)
{
    // The summary is computed afresh on the heap for this one judgement.
    const auto svod = std::make_unique<kTSvodSum>();
    try {
        // An overflow while computing leaves no refund to compare against, so no shortfall is
        // reported.
        svod->Calculate(declaration);
    } catch (const std::overflow_error&) {
        return std::nullopt;
    }
    return refundShortfall(declaration, *svod);
}
