/*
 * Checks the stored values of the standard, social, property and investment deduction pages
 * against the ranges their fields accept, and words a Russian message for each value that fails.
 * Each page's function feeds a Faults collector, which tags every message with the page and a
 * check element. All fields of one list row share that row's element, so a single refused field
 * marks the whole row. DeductionFieldFaults returns one page's faults, or all four pages in a
 * fixed order.
 */
#include "computation/DeductionFieldRules.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <iterator>

#include "computation/ConstructionDeductRules.h"
#include "computation/InvestmentAmounts.h"
#include "computation/MonthlyStandardDeductions.h"
#include "computation/Residency.h"
#include "computation/TaxYearFigures.h"
#include "model/DayDate.h"
#include "model/Declaration.h"
#include "model/NumberText.h"

namespace {

using namespace DeductionFieldElement;

// Indexed 0 to 11 by month, both for the message text and for the month offsets of element
// numbers.
const std::array<const char*, 12> MonthNames{"Январь", "Февраль", "Март",     "Апрель",  "Май",    "Июнь",
                                             "Июль",   "Август",  "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};

std::string quoted(const std::string& text)
{
    return "«" + text + "»";
}

// As the page shows money: the decimal comma.
std::string moneyText(Currency amount)
{
    // Only the decimal point is swapped; the digits currencyText gives are kept as they are.
    std::string text = currencyText(amount);
    for (char& c : text)
        if (c == '.')
            c = ',';
    return text;
}

std::string rowName(const char* field, std::size_t index)
{
    // Rows are shown counted from 1, so index 0 reads «…, строка 1».
    return std::string(field) + ", строка " + std::to_string(index + 1);
}

// A count of children, of at most `digits` digits.
std::string countFault(const std::string& name, std::int32_t count, int digits)
{
    // The message states the range as 0 to 10^digits − 1: one digit allows 0 to 9, two digits
    // allow 0 to 99.
    if (NumberFitsDigits(count, digits))
        return {};
    return "Поле " + quoted(name) + " принимает числа от 0 до " + std::to_string(PowerOfTen(digits) - 1)
           + ", указано " + std::to_string(count);
}

// A choice of a list whose items the file holds as the numbers `first` to `last`.
std::string choiceFault(const std::string& name, std::int32_t value, std::int32_t first, std::int32_t last)
{
    // Both bounds are inclusive, so a list numbered 1 to 4 accepts exactly 1, 2, 3 and 4.
    if (value >= first && value <= last)
        return {};
    return "В поле " + quoted(name) + " записано значение " + std::to_string(value)
           + ", которого нет в его списке: выберите значение из списка";
}

std::string dateFault(const std::string& name, double date, int firstYear, int lastYear)
{
    if (IsWithin(YearsBounds(firstYear, lastYear), date))
        return {};
    // A value dateText cannot render is shown as «не дата» instead of as empty text.
    const std::string shown = dateText(date).empty() ? std::string("не дата") : dateText(date);
    return "Поле " + quoted(name) + " принимает даты с 01.01." + std::to_string(firstYear) + " по 31.12."
           + std::to_string(lastYear) + ", указано " + shown;
}

// Gathers one page's faults, and every fault it keeps carries that page.
class Faults {
public:
    explicit Faults(DeductionPage page) : page_(page) {}

    void add(std::uint16_t element, std::string message)
    {
        // An empty message means the value passed, so callers hand every check's result straight
        // in and only failures are kept.
        if (!message.empty())
            faults_.push_back({page_, element, std::move(message)});
    }
    // Moves the list out and leaves the collector empty, so it is taken once, at the end.
    std::vector<DeductionFieldFault> take() { return std::move(faults_); }

private:
    DeductionPage page_;
    std::vector<DeductionFieldFault> faults_;
};

void standardFaults(const mTDeclaration& d, Faults& faults)
{
    const mTStandartDeduct& standard = d.StandardDeduct;
    // When the page is not granted, or the declaration is a non-resident's, no field here is
    // judged.
    if (standard.Granted == 0 || !IsResidentDeclaration(d))
        return;
    const struct {
        const mTChildrenRow& row;
        const char* constName;
        const char* monthName;
        int digits;
    } rows[] = {
        {standard.Children, "Количество детей в году не изменялось и составило", "Количество детей в этом месяце", 1},
        {standard.ThirdChildren, "Количество детей, начиная с 3-го, не изменялось и составило",
         "Количество детей в этом месяце, считая с 3-го", 2},
        {standard.DisabledChildren, "Количество детей-инвалидов в году не изменялось и составило",
         "Количество детей инвалидов I и II групп в этом месяце", 2},
    };
    for (std::uint16_t r = 0; r < std::size(rows); ++r) {
        const auto& each = rows[r];
        // Each row owns a block of ChildrenBoxesPerRow elements. The first is for the yearly count
        // and the next twelve are January to December, so the third row's March is
        // FirstChildrenBox + 2 × ChildrenBoxesPerRow + 3.
        const auto first = std::uint16_t(FirstChildrenBox + r * ChildrenBoxesPerRow);
        // With a constant count, only the yearly figure is judged and the twelve monthly ones are
        // not.
        if (each.row.ConstCount != 0) {
            faults.add(first, countFault(each.constName, each.row.YearCount, each.digits));
            continue;
        }
        for (std::uint16_t m = 0; m < 12; ++m)
            faults.add(std::uint16_t(first + 1 + m),
                       countFault(std::string(each.monthName) + " (" + MonthNames[m] + ")", each.row.MonthCount[m],
                                  each.digits));
    }
    // The dialogs' lists: "----", "104", "105"; "да", "нет". Their months count, and are kept in
    // the file, only while their flag is set.
    if (standard.PersonalCode == PersonalCodeChanged && standard.HasMonthPersonalCodes != 0)
        for (std::size_t m = 0; m < 12; ++m)
            faults.add(MonthCodes, choiceFault(std::string("Код менялся: ") + MonthNames[m],
                                               standard.MonthPersonalCode[m], 0, 2));
    // As with the codes, all twelve months' statuses share one element, so one bad month refuses
    // the whole set.
    if (standard.ParentStatus == ParentStatusChanged && standard.HasMonthParentStatus != 0)
        for (std::size_t m = 0; m < 12; ++m)
            faults.add(MonthStatuses, choiceFault(std::string("Статус менялся: ") + MonthNames[m],
                                                  standard.MonthParentStatus[m], 0, 1));
    // Monthly business income and expense are judged only while their flag is set.
    if (standard.HasBusinessMonths == 0)
        return;
    // Income and expense months have separate element ranges, each offset by the month index.
    for (std::uint16_t m = 0; m < 12; ++m) {
        const std::string month = std::string(" (") + MonthNames[m] + ")";
        faults.add(std::uint16_t(FirstMonthIncome + m),
                   AmountFieldFault("Доходы" + month, standard.MonthIncome[m], Money12_2));
        faults.add(std::uint16_t(FirstMonthExpense + m),
                   AmountFieldFault("Расходы" + month, standard.MonthExpense[m], Money12_2));
    }
}

void socialFaults(const mTDeclaration& d, Faults& faults)
{
    const mTSocialDeduct& social = d.SocialDeduct;
    if (social.Granted == 0)
        return;
    // The order of this array fixes the element numbers: the charity sum is FirstYearSum and the
    // qualification sum is FirstYearSum + 7.
    const std::pair<const char*, Currency> sums[] = {
        {"благотворительность", social.CharitySum},
        {"благотворительность до 30%", social.CharitySum30},
        {"свое обучение", social.SelfEducationSum},
        {"лечение", social.MedicalSum},
        {"лекарственные препараты", social.MedicamentSum},
        {"дорогостоящее лечение", social.ExpensiveMedicalSum},
        {"добровольное страхование", social.InsuranceSum},
        {"оценка квалификации", social.QualificationSum},
    };
    for (std::uint16_t i = 0; i < std::size(sums); ++i)
        faults.add(std::uint16_t(FirstYearSum + i), AmountFieldFault(sums[i].first, sums[i].second, Money12_2));
    // Each child's education sum is its own row and element, so one refused sum leaves the others
    // counted.
    for (std::size_t i = 0; i < social.ChildEduList.size(); ++i)
        faults.add(std::uint16_t(FirstChildEduRow + i),
                   AmountFieldFault(rowName("Сумма, уплаченная за обучение ребенка", i), social.ChildEduList[i],
                                    Money12_2));
    for (std::size_t i = 0; i < social.PensCount(); ++i) {
        const mTPens& contract = *social.GetPens(i);
        // All checks of a contract share its row element, so any refused field refuses the whole
        // contract.
        const auto element = std::uint16_t(FirstContractRow + i);
        faults.add(element, choiceFault(rowName("Вид договора", i), contract.ContractKind, 1, 4));
        faults.add(element, AmountFieldFault(rowName("Сумма взноса", i), contract.Sum, Money12_2));
        // The additional contributions to the funded pension have no contract.
        if (contract.ContractKind >= 1 && contract.ContractKind <= 3)
            faults.add(element, dateFault(rowName("Дата договора", i), contract.ContractDate, FirstContractDateYear,
                                          TaxYear));
    }
}

// The share counts for an object of a year before 2014: the year of the act of transfer for an
// object acquired by investment, of the registration otherwise. Later objects show 1/1, greyed.
bool shareShown(const mTConstructionDeductObj& object)
{
    const double date = object.ByInvestment != 0 ? object.ActDate : object.DwellingRegDate;
    return decodeDate(date).year < FirstYearOfNewPurchaseRules;
}

std::string shareFault(const std::string& name, const mTConstructionDeductObj& object)
{
    constexpr std::int32_t most = 999999; // six digits each
    const std::int32_t numerator = object.ShareNumerator;
    const std::int32_t denominator = object.ShareDenominator;
    // Both parts run from 1 to 999999 and the share can be at most whole: 1/2 and 5/5 pass, while
    // 3/2 and 0/1 are refused.
    if (numerator >= 1 && denominator >= 1 && numerator <= most && denominator <= most && numerator <= denominator)
        return {};
    return "Поле " + quoted(name) + " принимает долю от 1/" + std::to_string(most) + " до 1/1, указано "
           + std::to_string(numerator) + "/" + std::to_string(denominator);
}

void propertyFaults(const mTDeclaration& d, Faults& faults)
{
    const mTConstructionDeduct& property = d.ConstructionDeduct;
    // With no objects, no field is judged, not even the simplified and previous-year sums.
    if (property.Granted == 0 || property.ObjectCount() == 0)
        return;
    // This page's sums allow eight whole digits, against twelve on the social and investment
    // pages.
    faults.add(SimplifiedSum, AmountFieldFault("Вычет, предоставленный в упрощенном порядке (покупка)",
                                               property.SimplifiedDeduction, Money8_2));
    faults.add(SimplifiedInterest, AmountFieldFault("Вычет, предоставленный в упрощенном порядке (проценты)",
                                                    property.SimplifiedInterestDeduction, Money8_2));
    // The previous-year sums are judged only when the page allows them to be entered.
    if (prevYearsAllowed(property))
        faults.add(PrevYearsSum, AmountFieldFault("Вычет за предыдущие годы (покупка)", property.PrevYearsDeduction,
                                                  Money8_2));
    if (prevYearsInterestAllowed(property))
        faults.add(PrevYearsInterest, AmountFieldFault("Вычет за предыдущие годы (проценты)",
                                                       property.PrevYearsInterestDeduction, Money8_2));
    // When any owner is a pensioner, dates may reach PensionerLastDateYear instead of the tax
    // year.
    const int lastYear = anyPensioner(property) ? PensionerLastDateYear : TaxYear;
    for (std::size_t i = 0; i < property.ObjectCount(); ++i) {
        const mTConstructionDeductObj& object = *property.GetObject(i);
        const auto element = std::uint16_t(FirstObjectRow + i);
        const auto name = [i](const char* field) { return rowName(field, i); };
        // Every object field reports under the object's row element, so one refused field drops
        // the whole object.
        faults.add(element, choiceFault(name("Наименование объекта"), object.ObjectCode, 1, 8));
        // A house, alone or with its land.
        if (object.ObjectCode == 1 || object.ObjectCode == 7)
            faults.add(element, choiceFault(name("Способ приобретения дома"), object.AcquisitionMethod, 1, 2));
        faults.add(element, choiceFault(name("Признак налогоплательщика"), object.OwnerSign, 1, 5));
        faults.add(element, choiceFault(name("Код номера объекта"), object.ObjectNumberKind, 1, 2));
        // An object acquired by investment is judged by its act date only. Otherwise the ownership
        // registration date is judged, and for codes 5 and above the land's registration date too.
        if (object.ByInvestment != 0) {
            faults.add(element, dateFault(name("Дата акта о передаче квартиры, комнаты или доли в них"),
                                          object.ActDate, FirstDateYear, lastYear));
        } else {
            faults.add(element,
                       dateFault(name("Дата регистрации права собственности на жилой дом, квартиру, комнату"),
                                 object.DwellingRegDate, FirstDateYear, lastYear));
            // Land, alone or with a house or a share.
            if (object.ObjectCode >= 5)
                faults.add(element, dateFault(name("Дата регистрации права собственности на земельный участок"),
                                              object.LandRegDate, FirstDateYear, lastYear));
        }
        if (shareShown(object))
            faults.add(element, shareFault(name("Доля"), object));
        faults.add(element, AmountFieldFault(name("Стоимость объекта (доли)"), object.Cost, Money8_2));
        faults.add(element, AmountFieldFault(name("Проценты по кредитам за все годы"), object.InterestPaid, Money8_2));
    }
}

void investmentFaults(const mTDeclaration& d, Faults& faults)
{
    const mTInvDeduct& investment = d.InvDeduct;
    const mTCBDeduct& losses = d.CBDeduct;
    // Each InvestmentAmounts entry reads its value through a member pointer into either the
    // investment page or the securities-loss page. It is judged only when its own page is granted.
    for (const InvestmentAmount& claimed : InvestmentAmounts) {
        const bool granted = claimed.deduction ? investment.Granted != 0 : losses.Granted != 0;
        if (granted)
            faults.add(claimed.element,
                       AmountFieldFault(claimed.name,
                                        claimed.deduction ? investment.*claimed.deduction : losses.*claimed.loss,
                                        Money12_2));
    }
    // The loss amounts above are judged even when the investment deduction is not granted; only
    // the accounts depend on it.
    if (investment.Granted == 0)
        return;
    for (std::size_t i = 0; i < investment.InfoIISCount(); ++i) {
        const bmTInfoIIS& account = *investment.GetInfoIIS(i);
        const auto element = std::uint16_t(FirstAccountRow + i);
        const auto name = [i](const char* field) { return rowName(field, i); };
        faults.add(element, dateFault(name("Дата открытия ИИС"), account.OpenDate, FirstDateYear, TaxYear));
        faults.add(element, dateFault(name("Дата договора"), account.ContractDate, FirstDateYear, TaxYear));
        faults.add(element, AmountFieldFault(name("Внесенные средства"), account.PaidIn, Money12_2));
        faults.add(element, choiceFault(name("Признак предоставления вычета в упрощенном порядке"),
                                        account.SimplifiedSign, 0, 1));
    }
}

} // namespace

std::string AmountFieldFault(const std::string& name, Currency amount, MoneyDigits digits)
{
    if (AmountFitsDigits(amount, digits))
        return {};
    const std::string shown = ", указано " + moneyText(amount);
    // Negativity is checked first because the fraction test below takes a remainder of the units,
    // and for a negative amount that remainder would be negative too.
    if (amount < Currency())
        return "Сумма " + quoted(name) + " не может быть меньше нуля" + shown;
    // The remainder keeps only the kopeck part, which is tested with no whole digits allowed. If
    // it fits, the fault can only be too many whole digits.
    const Currency decimals = Currency::fromUnits(amount.units() % Currency::UnitsPerRouble);
    if (!AmountFitsDigits(decimals, 0, digits.fraction))
        return "Сумма " + quoted(name) + " указывается не точнее " + std::to_string(digits.fraction)
               + " знаков после запятой" + shown;
    return "Сумма " + quoted(name) + " может содержать не больше " + std::to_string(digits.whole)
           + " цифр до запятой" + shown;
}

std::vector<DeductionFieldFault> DeductionFieldFaults(const mTDeclaration& declaration, DeductionPage page)
{
    Faults faults(page);
    // Each page's function fills the same collector, so every returned fault carries the page that
    // was asked for.
    switch (page) {
    case DeductionPage::Standard: standardFaults(declaration, faults); break;
    case DeductionPage::Social: socialFaults(declaration, faults); break;
    case DeductionPage::Property: propertyFaults(declaration, faults); break;
    case DeductionPage::Investment: investmentFaults(declaration, faults); break;
    }
    return faults.take();
}

std::vector<DeductionFieldFault> DeductionFieldFaults(const mTDeclaration& declaration)
{
    std::vector<DeductionFieldFault> all;
    // Pages are gathered in this order, social first, and that is the order the faults are listed
    // in.
    for (const DeductionPage page :
         {DeductionPage::Social, DeductionPage::Standard, DeductionPage::Property, DeductionPage::Investment}) {
        std::vector<DeductionFieldFault> faults = DeductionFieldFaults(declaration, page);
        all.insert(all.end(), std::make_move_iterator(faults.begin()), std::make_move_iterator(faults.end()));
    }
    return all;
}
