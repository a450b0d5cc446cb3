/*
 * Checks the declaration's header fields and the residence OKTMO for the conditions page and the
 * whole-declaration check, which both judge by these functions. headerFailures tries every rule in
 * a fixed order and collects each failure with the page element it belongs to, rather than
 * stopping at the first. A signer code it does not know skips the representative's checks.
 * residenceOktmoMalformed only reports a code that is given but badly formed, and leaves a missing
 * one to its callers.
 */
#include "pages/income/ConditionsRules.h"

#include <algorithm>

#include "export/FieldLimits.h"
#include "model/Declaration.h"
#include "model/Trimmed.h"

namespace {

// The code must be exactly FieldLimits::TaxOfficeCode characters, each an ASCII digit. An empty
// code would pass std::all_of, but the size test rules it out, and headerFailures tests for
// emptiness before this anyway.
bool isTaxOfficeCode(const std::string& code)
{
    return code.size() == FieldLimits::TaxOfficeCode
           && std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::vector<ConditionsFailure> headerFailures(const mTDeclaration& declaration)
{
    std::vector<ConditionsFailure> failures;
    // An empty code and a malformed one get different messages, and the else keeps it to one
    // finding for the office code.
    if (declaration.TaxOfficeCode.empty())
        failures.push_back({ConditionsTaxOffice, QStringLiteral("Не введен номер инспекции")});
    else if (!isTaxOfficeCode(declaration.TaxOfficeCode))
        failures.push_back({ConditionsTaxOffice, QStringLiteral("Номер инспекции должен состоять из 4 цифр")});
    // The page's field takes no other number, but a file from elsewhere may hold one.
    if (!IsCorrectionNumber(declaration.CorrectionNumber))
        failures.push_back({ConditionsCorrectionNumber,
                            QStringLiteral("Номер корректировки %1 вне допустимых пределов. Введите номер от %2 до %3")
                                .arg(declaration.CorrectionNumber)
                                .arg(FirstCorrectionNumber)
                                .arg(LastCorrectionNumber)});
    // The stored type is cast to int for the message, so the raw value read from the file is shown
    // even when no enumerator names it.
    if (!IsDeclarationType(declaration.DeclarationType))
        failures.push_back({ConditionsDeclarationType,
                            QStringLiteral("Тип декларации, записанный в файле (%1), программе не известен. Нажмите "
                                           "«Сменить тип» и выберите тип декларации")
                                .arg(int(declaration.DeclarationType))});
    if (!IsTaxpayerCategory(declaration.TaxpayerCategory))
        failures.push_back({ConditionsTaxpayerCategory,
                            QStringLiteral("Признак налогоплательщика, записанный в файле (%1), программе не "
                                           "известен. Выберите признак налогоплательщика")
                                .arg(int(declaration.TaxpayerCategory))});
    // The else means the representative is checked only for a known signer code other than 0; with
    // an unknown code it stays unsure whether anyone represents the taxpayer, so nothing more is
    // asked.
    if (!IsSignerCode(declaration.Signer))
        failures.push_back({ConditionsSigner,
                            QStringLiteral("Кем подтверждается достоверность сведений, записано в файле кодом (%1), "
                                           "программе не известным. Выберите «Лично» или «Представителем - ФЛ»")
                                .arg(int(declaration.Signer))});
    else if (declaration.Signer != 0) {
        // Emptiness is judged on the trimmed text, so spaces alone count as missing. The length is
        // counted in QString units of the untrimmed UTF-8 text, not in bytes: "Иванов" is 12 bytes
        // but 6 characters.
        if (Trimmed(declaration.RepresentativeName).empty())
            failures.push_back({ConditionsRepresentativeName, QStringLiteral("Не указаны ФИО подписанта-представителя")});
        else if (QString::fromStdString(declaration.RepresentativeName).size() > FieldLimits::RepresentativeName)
            failures.push_back({ConditionsRepresentativeName,
                                QStringLiteral("ФИО подписанта-представителя длиннее %1 символов")
                                    .arg(FieldLimits::RepresentativeName)});
        // The document is checked apart from the name, so both can be reported at once.
        if (Trimmed(declaration.RepresentativeDocument).empty())
            failures.push_back({ConditionsAuthorityDocument,
                                QStringLiteral("Не указан документ, подтверждающий полномочия представителя")});
        else if (QString::fromStdString(declaration.RepresentativeDocument).size() > FieldLimits::AuthorityDocument)
            failures.push_back({ConditionsAuthorityDocument,
                                QStringLiteral("Документ, подтверждающий полномочия представителя, длиннее %1 символов")
                                    .arg(FieldLimits::AuthorityDocument)});
    }
    // An empty vector means the header passes.
    return failures;
}

// Both tests use the trimmed code: a blank code counts as not given and yields false, and
// surrounding spaces alone never make it malformed.
bool residenceOktmoMalformed(const mTDeclaration& declaration)
{
    const auto oktmo = Trimmed(declaration.Person.Address.OKTMO);
    return !oktmo.empty() && !IsOktmo(oktmo);
}
