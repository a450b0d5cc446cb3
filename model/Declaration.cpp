/*
 * Manages the declaration's income-kind switches and the adding of records. Each kind owns a set
 * of record lists, and switching a kind either way clears those lists; adding a record to a kind
 * that is off switches the kind on first. The file also holds the table of identity-document kinds
 * and a lookup by numeric code.
 */
#include "model/Declaration.h"

#include "model/DayDate.h"

namespace {

constexpr double FirstOfJanuary2000 = 36526;

// A record exists only while its income kind is on: adding one to the list of a kind that is off
// switches the kind on first, as the general-data page would. So the records that the
// computation and the exchange file see are always those a save keeps.
template <typename T>
std::size_t addNew(mTDeclaration& declaration, IncomeKind kind, OwnedList<T>& list)
{
    // The switch must come before the add, because switching a kind on clears its lists and would
    // drop the new record.
    if (!declaration.HasIncomeKind(kind))
        declaration.SetIncomeKinds(declaration.IncomeKinds() | kind);
    return list.add(std::make_unique<T>());
}

void clearRecordsOf(mTDeclaration& declaration, IncomeKind kind)
{
    // Any other kind value clears nothing.
    switch (kind) {
    case IncomeKindSources:
        declaration.Sources.clear();
        declaration.OldThirteenPercent.clear();
        declaration.OldThirteenPercentNR.clear();
        declaration.OldThirtyFivePercent.clear();
        declaration.OldThirtyPercent.clear();
        declaration.OldNinePercent.clear();
        break;
    case IncomeKindForeign:
        declaration.CurrencyIncomes.clear();
        break;
    case IncomeKindBusiness:
        declaration.BusinessIncomes.clear();
        break;
    case IncomeKindTrata:
        declaration.Tratas.clear();
        break;
    }
}

} // namespace

const std::array<IdentityDocumentKind, 16> IdentityDocumentKinds{{
    {"03", "Свидетельство о рождении"},
    {"07", "Военный билет"},
    {"08", "Временное удостоверение, выданное взамен военного билета"},
    {"10", "Паспорт иностранного гражданина"},
    {"11", "Свидетельство о рассмотрении ходатайства о признании лица беженцем на территории РФ по существу"},
    {"12", "Вид на жительство в РФ"},
    {"13", "Удостоверение беженца"},
    {"14", "Временное удостоверение личности гражданина РФ"},
    {"15", "Разрешение на временное проживание в РФ"},
    {"19", "Свидетельство о предоставлении временного убежища на территории РФ"},
    {"21", "Паспорт гражданина РФ"},
    {"22", "Загранпаспорт гражданина РФ"},
    {"23", "Свидетельство о рождении, выданное уполномоченным органом иностранного государства"},
    {"24", "Удостоверение личности военнослужащего РФ"},
    {"27", "Военный билет офицера запаса"},
    {"91", "Иные документы"},
}};

const IdentityDocumentKind* FindIdentityDocumentKind(std::uint16_t code)
{
    for (const IdentityDocumentKind& kind : IdentityDocumentKinds) {
        // The two-character code is compared as a number, so code 3 finds "03". An unlisted code
        // gives nullptr.
        const auto listed = std::uint16_t((kind.code[0] - '0') * 10 + (kind.code[1] - '0'));
        if (listed == code)
            return &kind;
    }
    return nullptr;
}

mTDeclaration::mTDeclaration() : DeclarationDate(today()), FarmStartDate(FirstOfJanuary2000) {}

void mTDeclaration::SetIncomeKinds(std::uint8_t kinds)
{
    // Only these four bits are examined. Other bits in `kinds` never reach incomeKinds_.
    for (const IncomeKind kind : {IncomeKindSources, IncomeKindForeign, IncomeKindTrata, IncomeKindBusiness}) {
        const bool on = (kinds & kind) != 0;
        // A kind whose state does not change keeps its records untouched.
        if (on == HasIncomeKind(kind))
            continue;
        // Switched on, a kind starts from empty lists; switched off, it loses its records.
        clearRecordsOf(*this, kind);
        if (on) {
            incomeKinds_ |= kind;
        } else {
            incomeKinds_ &= static_cast<std::uint8_t>(~kind);
            // Switching sources off also zeroes the foreigner's fixed payments and the inquiry
            // indicator.
            if (kind == IncomeKindSources) {
                ForeignerFixedPayments = Currency();
                SetInquiryIndicator(0);
            }
        }
    }
}

std::size_t mTDeclaration::AddSource() { return addNew(*this, IncomeKindSources, Sources); }
std::size_t mTDeclaration::AddThirteenPercent() { return addNew(*this, IncomeKindSources, OldThirteenPercent); }
std::size_t mTDeclaration::AddThirteenPercentNR() { return addNew(*this, IncomeKindSources, OldThirteenPercentNR); }
std::size_t mTDeclaration::AddThirtyFivePercent() { return addNew(*this, IncomeKindSources, OldThirtyFivePercent); }
std::size_t mTDeclaration::AddThirtyPercent() { return addNew(*this, IncomeKindSources, OldThirtyPercent); }
std::size_t mTDeclaration::AddNinePercent() { return addNew(*this, IncomeKindSources, OldNinePercent); }
std::size_t mTDeclaration::AddCurrencyIncome() { return addNew(*this, IncomeKindForeign, CurrencyIncomes); }
std::size_t mTDeclaration::AddBusiness() { return addNew(*this, IncomeKindBusiness, BusinessIncomes); }
std::size_t mTDeclaration::AddTrata() { return addNew(*this, IncomeKindTrata, Tratas); }
