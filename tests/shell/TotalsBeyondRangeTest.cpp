#include "shell/DeclarationCheck.h"

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <QRegularExpression>

#include <gtest/gtest.h>

#include "computation/Summary.h"
#include "model/IncomeKinds.h"
#include "pages/income/CurrencyRules.h"
#include "pages/income/EmployerDeductionRules.h"
#include "tests/controls/ScriptedCheckAnswers.h"
#include "tests/shell/CheckedDeclaration.h"

namespace {

const Currency LargestField = Currency::fromUnits(9'999'999'999'999'900);

// Random declarations: payers in Russia with lines at every rate, foreign incomes, business
// activities, property objects, social deductions, each list empty, short or of hundreds of records.
struct Generator {
    std::mt19937_64 random;
    std::string features; // what the declaration holds, for the trace of a failure
    int scale = 1;        // the largest amount of this declaration is the field's divided by it

    explicit Generator(unsigned seed) : random(seed) {}

    int below(int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); }
    bool chance(int percent) { return below(100) < percent; }
    int count() { return chance(50) ? below(4) : 100 + below(1400); }
    Currency amount()
    {
        return chance(70) ? Currency::fromUnits(LargestField.units() / scale) : upTo(LargestField);
    }
    Currency upTo(Currency limit)
    {
        return Currency::fromUnits(std::int64_t(random() % std::uint64_t(limit.units() + 1)));
    }

    void build(mTDeclaration& d)
    {
        makeChecked(d);
        scale = 1 + below(4);
        if (chance(20)) {
            d.DeclarationType = DeclarationNonResident;
            features += "nonresident ";
        }
        const int payers = count();
        if (payers)
            features += "payers" + std::to_string(payers) + " ";
        const int codes[] = {2000, 1010, 1530, 2010, 1510, 2720, 4800, 2300};
        for (int p = 0; p < payers; ++p) {
            mbTSourse& payer = addEmployer(d, "ООО \"Ромашка " + std::to_string(below(3)) + "\"");
            payer.DeleteIncome13(0);
            payer.WithheldTax13 = Currency();
            const int lines = 1 + below(2);
            for (int l = 0; l < lines; ++l) {
                auto line = incomeLine(codes[below(8)], amount());
                if (line->IncomeCode == 2010) {
                    line->DeductionCode = 403;
                    line->Deduction = upTo(line->Amount);
                }
                if (line->IncomeCode == 1530) {
                    line->DeductionCode = 201;
                    line->Deduction = chance(50) ? amount() : upTo(line->Amount);
                }
                if (line->IncomeCode == 1510) {
                    line->PropertyFlag = 1;
                    line->CadastralNumber = "77:01:0001001:1";
                    line->CadastralValue = amount();
                }
                const int list = below(3);
                if (list == 0) {
                    payer.AddIncome13(std::move(line));
                } else if (list == 1) {
                    payer.AddIncome15(std::move(line));
                } else {
                    if (chance(30)) line->IncomeCode = 2620;
                    line->WithheldTax = chance(50) ? upTo(std::min(line->Amount, LargestField)) : Currency();
                    payer.AddIncome99(std::move(line));
                }
            }
            if (payer.Income13Count() == 0)
                payer.AddIncome13(incomeLine(1010, amount()));
            const bool resident = d.DeclarationType == DeclarationOrdinary;
            // A resident's 15 % lines stand beside 650 000 roubles withheld at 13 %, on income of
            // no kind 08, 10 or 17; so does any tax withheld at 13 %.
            const bool withholds = !resident || chance(50);
            if (withholds && resident) {
                for (std::size_t i = 0; i < payer.Income13Count(); ++i)
                    if (payer.GetIncome13(i).IncomeCode != 1530 && payer.GetIncome13(i).IncomeCode != 1510)
                        payer.GetIncome13(i).IncomeCode = 1010;
                if (payer.GetIncome13(0).Amount < Currency::fromWholeRoubles(1'000'000))
                    payer.GetIncome13(0).Amount = Currency::fromWholeRoubles(1'000'000);
            }
            const auto roubles = [](Currency c) {
                return Currency::fromWholeRoubles(c.units() / Currency::UnitsPerRouble);
            };
            if (withholds) {
                payer.WithheldTax13 = std::max(roubles(upTo(payer.GetIncome13(0).Amount)),
                                               resident ? Currency::fromWholeRoubles(650'000) : Currency());
            } else {
                while (payer.Income15Count() > 0)
                    payer.DeleteIncome15(0);
            }
            if (payer.Income15Count() && chance(50))
                payer.WithheldTax15 = roubles(upTo(payer.GetIncome15(0).Amount));
            for (std::size_t i = 0; i < payer.Income99Count(); ++i)
                payer.GetIncome99(i).WithheldTax = roubles(payer.GetIncome99(i).WithheldTax);
            if (chance(20)) {
                auto deduct = std::make_unique<mbTSSCDeduct>();
                const int dcodes[] = {104, 105, 126, 311, 312, 320};
                deduct->Code = dcodes[below(6)];
                deduct->Sum = upTo(payer.GetIncome13(0).Amount);
                // Within its code's bound, as the deduction dialog lets a sum be typed.
                while (!employerDeductionBoundBreach(deduct->Code, deduct->Sum).isEmpty())
                    deduct->Sum = Currency::fromUnits(deduct->Sum.units() / 2);
                payer.AddSSCDeduct(std::move(deduct));
            }
            if (chance(10))
                payer.OrgProfitTax13 = amount();
        }
        const int foreign = d.DeclarationType == DeclarationOrdinary ? count() : 0;
        if (foreign)
            features += "foreign" + std::to_string(foreign) + " ";
        const int fcodes[] = {1010, 2000, 1530, 4800};
        for (int f = 0; f < foreign; ++f) {
            mTCurrencyIncome& income = addForeignIncome(d);
            income.IncomeCode = fcodes[below(4)];
            income.IncomeDateRate = chance(50) ? Currency::fromUnits(999'999'999) : Currency::fromWholeRoubles(75);
            income.TaxDateRate = income.IncomeDateRate;
            setAmounts(income, Currency::fromWholeRoubles(9'000'000'000),
                       chance(50) ? Currency() : Currency::fromWholeRoubles(900'000'000));
            if (chance(20)) {
                income.DeductionCode = 201;
                // To the kopeck, as its field takes it.
                income.DeductionSum = Currency::fromUnits(amount().units() / 100 * 100);
            }
        }
        const int business = chance(70) ? 0 : count();
        if (business)
            features += "business" + std::to_string(business) + " ";
        const bool documented = chance(50);
        for (int b = 0; b < business; ++b) {
            mTBusinessNew& activity = addBusiness(d);
            activity.IncomeSum = amount();
            activity.ExpensesConfirmed = documented;
            activity.ExpenseSum = activity.MaterialExpenses = upTo(activity.IncomeSum);
            activity.LabourExpenses = activity.OtherExpenses = activity.Depreciation = Currency();
            activity.QuarterIncome = {upTo(LargestField), upTo(LargestField), Currency(), Currency()};
            activity.QuarterExpense = {upTo(LargestField), Currency(), Currency(), Currency()};
        }
        const int objects = chance(70) ? 0 : count();
        if (objects) {
            features += "objects" + std::to_string(objects) + " ";
            d.ConstructionDeduct.Granted = 1;
        }
        for (int o = 0; o < objects; ++o) {
            auto object = std::make_unique<mTConstructionDeductObj>();
            object->Cost = amount();
            object->InterestPaid = chance(50) ? amount() : Currency();
            d.ConstructionDeduct.AddObject(std::move(object));
        }
        if (chance(20)) {
            features += "social ";
            d.SocialDeduct.Granted = 1;
            d.SocialDeduct.MedicalSum = amount();
            const int contracts = count();
            for (int c = 0; c < contracts; ++c) {
                mTPens& contract = *d.SocialDeduct.GetPens(d.SocialDeduct.AddPens());
                contract.ContractKind = 4;
                contract.Sum = amount();
            }
        }
        if (chance(10)) {
            features += "simplified ";
            d.ConstructionDeduct.SimplifiedDeduction = amount();
        }
    }
};

// What the check is to report first on a generated declaration whose computation failed, worked
// out from its records with sums too wide to overflow: the totals of the pages in the order in
// which the check adds them up, and the rule of the simplified deductions that the sources'
// block ends with. A total that the computation forms of several pages' is known by the words of
// the message; the record it opens is worked out here. The generated declarations are a
// resident's or a non-resident's.
namespace oracle {

// Amounts in units of 1/10 000 rouble.
using Units = __int128;

bool beyondRange(Units sum)
{
    return sum > std::numeric_limits<std::int64_t>::max() || sum < std::numeric_limits<std::int64_t>::min();
}

// The words by which the message names what it found, the page's block and the record opened.
struct Finding {
    std::string words;
    CheckSection section;
    int element;
};

bool resident(const mTDeclaration& d)
{
    return d.DeclarationType == DeclarationOrdinary;
}

struct PayerList {
    const OwnedList<mTIncome>& lines;
    CheckSection frame;
};

std::array<PayerList, 3> listsOf(const mbTSourse& payer)
{
    return {{{payer.Incomes13, CheckIncome13}, {payer.Incomes15, CheckIncome15}, {payer.Incomes99, CheckIncomeOther}}};
}

// A line's income as its list counts it: a 13 % line selling real estate acquired from 2016 at no
// less than 0.7 of the cadastral value, in kopecks rounded half up.
Units incomeOf(const mTIncome& line, CheckSection list)
{
    const bool cadastral = list == CheckIncome13 && line.PropertyFlag != 0 && line.IncomeCode >= 1510
        && line.IncomeCode <= 1512;
    if (!cadastral)
        return line.Amount.units();
    const Units floorKopecks = (Units(line.CadastralValue.units()) * 7 + 500) / 1000;
    return std::max(Units(line.Amount.units()), floorKopecks * 100);
}

Units linesSum(const PayerList& list, const std::function<Units(const mTIncome&)>& amount)
{
    Units sum = 0;
    for (const auto& line : list.lines)
        sum += amount(*line);
    return sum;
}

Units incomeOf(const PayerList& list)
{
    return linesSum(list, [&](const mTIncome& line) { return incomeOf(line, list.frame); });
}

// The frame of the payer's first list that holds a line for which `holds` is true.
std::optional<CheckSection> firstListWith(const mbTSourse& payer, const std::function<bool(const mTIncome&)>& holds)
{
    for (const PayerList& list : listsOf(payer))
        for (const auto& line : list.lines)
            if (holds(*line))
                return list.frame;
    return std::nullopt;
}

std::optional<CheckSection> frameIf(bool holds, CheckSection frame)
{
    return holds ? std::optional(frame) : std::nullopt;
}

Units allIncome(const mbTSourse& payer)
{
    Units sum = 0;
    for (const PayerList& list : listsOf(payer))
        sum += incomeOf(list);
    return sum;
}

Units withheldTax(const mbTSourse& payer)
{
    const Units ownTax = linesSum(listsOf(payer)[2], [](const mTIncome& line) { return line.WithheldTax.units(); });
    return Units(payer.WithheldTax13.units()) + payer.WithheldTax15.units() + payer.WithheldTax99.units() + ownTax;
}

std::optional<CheckSection> firstWithheld(const mbTSourse& payer)
{
    if (payer.WithheldTax13 != Currency())
        return CheckIncome13;
    if (payer.WithheldTax15 != Currency())
        return CheckIncome15;
    const bool ownTax = std::any_of(payer.Incomes99.begin(), payer.Incomes99.end(),
                                    [](const auto& line) { return line->WithheldTax != Currency(); });
    return frameIf(payer.WithheldTax99 != Currency() || ownTax, CheckIncomeOther);
}

Units lineDeductions(const mbTSourse& payer)
{
    Units sum = 0;
    for (const PayerList& list : listsOf(payer))
        sum += linesSum(list, [](const mTIncome& line) { return line.Deduction.units(); });
    return sum;
}

Units grantedDeductions(const mbTSourse& payer)
{
    Units sum = 0;
    for (const auto& deduct : payer.SSCDeducts)
        sum += deduct->Sum.units();
    return sum;
}

std::optional<CheckSection> firstProfitTax(const mbTSourse& payer)
{
    if (payer.OrgProfitTax13 != Currency())
        return CheckIncome13;
    return frameIf(payer.OrgProfitTax15 != Currency(), CheckIncome15);
}

// A total of a payer's figures, and the frame of its first record that adds to it.
struct PayerTotal {
    const char* words;
    std::function<Units(const mbTSourse&)> of;
    std::function<std::optional<CheckSection>(const mbTSourse&)> firstRecord;
};

const std::vector<PayerTotal>& payerTotals()
{
    const auto incomeAt = [](std::size_t rate) {
        return [rate](const mbTSourse& payer) { return incomeOf(listsOf(payer)[rate]); };
    };
    const auto listAt = [](std::size_t rate) {
        return [rate](const mbTSourse& payer) {
            const PayerList list = listsOf(payer)[rate];
            return frameIf(list.lines.count() > 0, list.frame);
        };
    };
    static const std::vector<PayerTotal> totals{
        {"доходы по ставке 13%", incomeAt(0), listAt(0)},
        {"доходы по ставке 15%", incomeAt(1), listAt(1)},
        {"доходы по иным ставкам", incomeAt(2), listAt(2)},
        {"доходы по всем ставкам", allIncome,
         [](const mbTSourse& payer) { return firstListWith(payer, [](const mTIncome&) { return true; }); }},
        {"суммы удержанного налога", withheldTax, firstWithheld},
        {"вычеты по доходам", lineDeductions,
         [](const mbTSourse& payer) {
             return firstListWith(payer, [](const mTIncome& line) { return line.Deduction != Currency(); });
         }},
        // The payer's own list, shown beside its 13 % lines.
        {"стандартные, социальные и имущественные вычеты", grantedDeductions,
         [](const mbTSourse& payer) { return frameIf(payer.SSCDeductCount() > 0, CheckIncome13); }},
        {"налога на прибыль организации",
         [](const mbTSourse& payer) { return Units(payer.OrgProfitTax13.units()) + payer.OrgProfitTax15.units(); },
         firstProfitTax},
    };
    return totals;
}

// One payer's totals payer by payer, then each over all payers, opening the first payer with a
// record of it.
std::optional<Finding> sourcesTotal(const mTDeclaration& d)
{
    int number = 0;
    for (const auto& payer : d.Sources) {
        ++number;
        for (const PayerTotal& total : payerTotals())
            if (beyondRange(total.of(*payer)))
                return Finding{total.words, *total.firstRecord(*payer), number};
    }
    for (const PayerTotal& total : payerTotals()) {
        Units sum = 0;
        for (const auto& payer : d.Sources)
            sum += total.of(*payer);
        if (!beyondRange(sum))
            continue;
        number = 0;
        for (const auto& payer : d.Sources) {
            ++number;
            if (const std::optional<CheckSection> frame = total.firstRecord(*payer))
                return Finding{total.words, *frame, number};
        }
    }
    return std::nullopt;
}

// A resident's deductions granted in the simplified procedure against the income of kinds 08, 10
// and 17 that the payers' 13 % and 15 % lines hold, and against the tax withheld on them.
std::optional<Finding> simplifiedDeductions(const mTDeclaration& d)
{
    if (!resident(d))
        return std::nullopt;
    const mTConstructionDeduct& purchase = d.ConstructionDeduct;
    const Units property = Units(purchase.SimplifiedDeduction.units()) + purchase.SimplifiedInterestDeduction.units();
    Units simplified = property;
    for (const auto& account : d.InvDeduct.IISList)
        if (account->SimplifiedSign)
            simplified += account->PaidIn.units();
    if (simplified <= 0)
        return std::nullopt;
    const CheckSection section = property > 0 ? CheckSimplifiedProperty : CheckInvestment;
    Units base = 0;
    Units withheld = 0;
    for (const auto& payer : d.Sources) {
        const std::pair<const OwnedList<mTIncome>&, Currency> lists[] = {{payer->Incomes13, payer->WithheldTax13},
                                                                          {payer->Incomes15, payer->WithheldTax15}};
        for (const auto& [lines, tax] : lists) {
            bool ofKinds = false;
            for (const auto& line : lines) {
                if (IsIncomeKind8_10_17(line->IncomeCode)) {
                    base += Units(line->Amount.units()) - line->Deduction.units();
                    ofKinds = true;
                }
            }
            if (ofKinds)
                withheld += tax.units();
        }
    }
    if (base < simplified)
        return Finding{"превысила сумму доходов вида 08, 10 и 17", section, 1};
    // 13 % of them in whole roubles, half a rouble up.
    const Units tax = (simplified * 13 + 500'000) / 1'000'000 * 10'000;
    if (withheld < tax)
        return Finding{"не соответствует указанным в декларации вычетам", section, 1};
    return std::nullopt;
}

// A page's total over its records, opening the first record that adds to it.
template <typename Items, typename Amount>
std::optional<Finding> pageTotal(const Items& items, const char* words, CheckSection section, Amount amount)
{
    Units sum = 0;
    for (const auto& item : items)
        sum += amount(*item).units();
    if (!beyondRange(sum))
        return std::nullopt;
    int number = 0;
    for (const auto& item : items) {
        ++number;
        if (amount(*item) != Currency())
            return Finding{words, section, number};
    }
    return std::nullopt;
}

Currency quarters(const std::array<Currency, 4>& byQuarter)
{
    return byQuarter[0] + byQuarter[1] + byQuarter[2] + byQuarter[3];
}

std::optional<Finding> foreignTotal(const mTDeclaration& d)
{
    if (!resident(d))
        return std::nullopt;
    const auto& incomes = d.CurrencyIncomes;
    if (auto found = pageTotal(incomes, "доходы в рублях в сумме", CheckForeign,
                               [](const mTCurrencyIncome& income) { return income.IncomeRoubles; }))
        return found;
    return pageTotal(incomes, "вычеты в сумме", CheckForeign,
                     [](const mTCurrencyIncome& income) { return income.DeductionSum; });
}

std::optional<Finding> businessTotal(const mTDeclaration& d)
{
    const auto& activities = d.BusinessIncomes;
    if (auto found = pageTotal(activities, "деятельности доходы в сумме", CheckBusiness,
                               [](const mTBusinessNew& activity) { return activity.IncomeSum; }))
        return found;
    if (auto found = pageTotal(activities, "деятельности расходы в сумме", CheckBusiness,
                               [](const mTBusinessNew& activity) { return activity.ExpenseSum; }))
        return found;
    if (auto found = pageTotal(activities, "доходы за кварталы в сумме", CheckBusiness,
                               [](const mTBusinessNew& activity) { return quarters(activity.QuarterIncome); }))
        return found;
    return pageTotal(activities, "расходы за кварталы в сумме", CheckBusiness,
                     [](const mTBusinessNew& activity) { return quarters(activity.QuarterExpense); });
}

std::optional<Finding> propertyTotal(const mTDeclaration& d)
{
    if (!d.ConstructionDeduct.Granted)
        return std::nullopt;
    const auto& objects = d.ConstructionDeduct.ObjectList;
    if (auto found = pageTotal(objects, "Расходы на приобретение", CheckSimplifiedProperty,
                               [](const mTConstructionDeductObj& object) { return object.Cost; }))
        return found;
    return pageTotal(objects, "Проценты по кредитам", CheckSimplifiedProperty,
                     [](const mTConstructionDeductObj& object) { return object.InterestPaid; });
}

// The section-2 kind of a payer's line; 0 for deposit interest at other rates, whose tax alone a
// resident's declaration shows.
int kindOf(const mTIncome& line, CheckSection list, bool resident)
{
    const std::int32_t code = line.IncomeCode;
    if (resident)
        return list == CheckIncomeOther && code == 2620 ? 0 : IncomeKindCode(code);
    if (list == CheckIncomeOther)
        return DeductionKindCode(code);
    if (code == 6015)
        return 15;
    return list == CheckIncome15 && code == 1010 ? 21 : 16;
}

Units incomeOfKind(const PayerList& list, int kind, bool resident)
{
    return linesSum(list, [&](const mTIncome& line) {
        return kindOf(line, list.frame, resident) == kind ? incomeOf(line, list.frame) : Units(0);
    });
}

// Whether tax withheld on the list falls on the kind: a resident's line at other rates carries its
// own; the other lists share theirs by income less deductions, or by income where no kind has any
// left.
bool withheldOnKind(const mbTSourse& payer, const PayerList& list, int kind, bool resident)
{
    const auto ofKind = [&](const auto& line) { return kindOf(*line, list.frame, resident) == kind; };
    if (resident && list.frame == CheckIncomeOther)
        return std::any_of(list.lines.begin(), list.lines.end(), [&](const auto& line) {
            return ofKind(line) && line->WithheldTax != Currency();
        });
    const Currency tax = list.frame == CheckIncome13 ? payer.WithheldTax13
                         : list.frame == CheckIncome15 ? payer.WithheldTax15
                                                       : payer.WithheldTax99;
    const auto netOfKind = [&](int k) {
        const Units net = linesSum(list, [&](const mTIncome& line) {
            return kindOf(line, list.frame, resident) == k ? incomeOf(line, list.frame) - line.Deduction.units() : 0;
        });
        return std::max(net, Units(0));
    };
    bool anyNet = false;
    for (int k = 1; k <= 25; ++k)
        anyNet = anyNet || netOfKind(k) > 0;
    return tax != Currency() && (anyNet ? netOfKind(kind) > 0 : incomeOfKind(list, kind, resident) > 0);
}

// The first payer in Russia, in the frame of its first line; otherwise the first foreign income,
// the first business activity.
Finding firstIncome(const mTDeclaration& d, const std::string& words)
{
    if (d.SourceCount() > 0) {
        const auto anyLine = [](const mTIncome&) { return true; };
        return {words, firstListWith(*d.Sources.get(0), anyLine).value_or(CheckIncome13), 1};
    }
    if (d.CurrencyIncomeCount() > 0)
        return {words, CheckForeign, 1};
    return {words, CheckBusiness, 1};
}

// A section-2 kind's income, or the income its withheld tax stands for: the first payer's list in
// Russia with the kind's income (with tax withheld on it), then the kind's first foreign income.
std::optional<Finding> kindTotal(const mTDeclaration& d, int kind, bool withheld, const std::string& words)
{
    if (kind == 7)
        return Finding{words, CheckBusiness, 1};
    const bool residentRules = resident(d);
    int number = 0;
    for (const auto& payer : d.Sources) {
        ++number;
        for (const PayerList& list : listsOf(*payer)) {
            const bool adds = withheld ? withheldOnKind(*payer, list, kind, residentRules)
                                       : incomeOfKind(list, kind, residentRules) > 0;
            if (adds)
                return Finding{words, list.frame, number};
        }
    }
    if (withheld)
        return Finding{words, CheckIncome13, 1};
    if (residentRules) {
        number = 0;
        for (const auto& income : d.CurrencyIncomes) {
            ++number;
            if (IncomeKindCode(income->IncomeCode) == kind && income->IncomeRoubles != Currency())
                return Finding{words, CheckForeign, number};
        }
    }
    return firstIncome(d, words);
}

// The kind's income from Russia and from abroad together.
bool kindIncomeBeyondRange(const mTDeclaration& d, int kind)
{
    Units sum = 0;
    for (const auto& payer : d.Sources)
        for (const PayerList& list : listsOf(*payer))
            sum += incomeOfKind(list, kind, resident(d));
    if (resident(d))
        for (const auto& income : d.CurrencyIncomes)
            if (IncomeKindCode(income->IncomeCode) == kind)
                sum += income->IncomeRoubles.units();
    return beyondRange(sum);
}

// A total that the computation forms of several pages', as the message names it.
std::optional<Finding> computedTotal(const mTDeclaration& d, const QString& message)
{
    const std::string text = message.toStdString();
    const auto names = [&](const char* words) { return text.find(words) != std::string::npos; };
    const QRegularExpressionMatch kind = QRegularExpression(QStringLiteral("относятся к виду (\\d\\d)")).match(message);
    if (kind.hasMatch()) {
        const int number = kind.captured(1).toInt();
        // Named as the kind's income from Russia and from abroad, that sum itself lies beyond the range.
        if (names("Доходы от источников в РФ и за пределами РФ") && !kindIncomeBeyondRange(d, number))
            return std::nullopt;
        return kindTotal(d, number, names("так велик"), "относятся к виду " + kind.captured(1).toStdString());
    }
    for (const char* words : {"ценными бумагами", "Налог к уплате и к возврату"})
        if (names(words))
            return firstIncome(d, words);
    for (const char* words : {"Для расчета социальных вычетов", "Стандартные, социальные, инвестиционные"})
        if (names(words))
            return Finding{words, CheckSocial, 1};
    if (names("Для расчета имущественного вычета"))
        return Finding{"Для расчета имущественного вычета", CheckSimplifiedProperty, 1};
    if (names("за кварталы вместе"))
        return Finding{"за кварталы вместе", CheckBusiness, 1};
    return std::nullopt;
}

std::optional<Finding> expectedFinding(const mTDeclaration& d, const QString& message)
{
    if (d.HasIncomeKind(IncomeKindSources)) {
        if (auto found = sourcesTotal(d))
            return found;
        if (auto found = simplifiedDeductions(d))
            return found;
    }
    if (d.HasIncomeKind(IncomeKindForeign))
        if (auto found = foreignTotal(d))
            return found;
    if (d.HasIncomeKind(IncomeKindBusiness))
        if (auto found = businessTotal(d))
            return found;
    if (auto found = propertyTotal(d))
        return found;
    return computedTotal(d, message);
}

} // namespace oracle

// Declarations of many records at amounts up to the largest a field takes, each record within the
// range and most of them passing every other rule: wherever the computation fails on a total, the
// check names the total and opens its page at the first record that adds to it, instead of
// passing the failure on to the window's general report of a calculation error.
TEST(TotalsBeyondRange, TheCheckNamesEveryTotalTheComputationFailsOn)
{
    int failures = 0;
    for (unsigned seed = 1; seed <= 600; ++seed) {
        Generator generator(seed);
        auto declaration = std::make_unique<mTDeclaration>();
        generator.build(*declaration);
        kTSvodSum svod;
        try {
            svod.Calculate(*declaration);
            continue;
        } catch (const std::overflow_error&) {
        }
        ++failures;
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + generator.features + "failed at step "
                     + std::to_string(int(svod.CalculatingStep)) + " kind " + std::to_string(svod.CalculatingKind));
        ScriptedCheckAnswers script;
        script.answers = {int(CheckFix)};
        TCheckAllResult result;
        EXPECT_NO_THROW(result = checkWholeDeclaration(nullptr, *declaration));
        EXPECT_EQ(script.shown.size(), 1u);
        if (script.shown.empty())
            continue;
        const QString& message = script.shown[0].message;
        SCOPED_TRACE(message.toStdString());
        const std::optional<oracle::Finding> expected = oracle::expectedFinding(*declaration, message);
        if (!expected) {
            ADD_FAILURE() << "the declaration holds no such finding";
            continue;
        }
        EXPECT_TRUE(message.contains(QString::fromStdString(expected->words))) << expected->words;
        EXPECT_EQ(result.Section, expected->section);
        EXPECT_EQ(result.Element, expected->element);
    }
    // Most of the declarations are made to fail.
    EXPECT_GT(failures, 300);
}

} // namespace
