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

#include "computation/DeductionFieldRules.h"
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
    // In whole kopecks, as the fields take amounts: a line holding another counts nothing.
    Currency amount()
    {
        return chance(70) ? kopecks(Currency::fromUnits(LargestField.units() / scale)) : upTo(LargestField);
    }
    Currency upTo(Currency limit)
    {
        return kopecks(Currency::fromUnits(std::int64_t(random() % std::uint64_t(limit.units() + 1))));
    }
    static Currency kopecks(Currency amount)
    {
        constexpr std::int64_t unitsPerKopeck = Currency::UnitsPerRouble / 100;
        return Currency::fromUnits(amount.units() / unitsPerKopeck * unitsPerKopeck);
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
                while (!employerDeductionSumRefusal(deduct->Code, deduct->Sum).isEmpty())
                    deduct->Sum = Currency::fromUnits(deduct->Sum.units() / 2);
                payer.AddSSCDeduct(std::move(deduct));
            }
            if (chance(10))
                payer.OrgProfitTax13 = amount();
        }
        // What the payers granted together within the limits of the year, as the checks let it stand.
        for (auto found = employerDeductionFailures(d); !found.empty(); found = employerDeductionFailures(d)) {
            mbTSourse& payer = *d.GetSource(found.front().source - 1);
            for (auto row = found.front().deductions.rbegin(); row != found.front().deductions.rend(); ++row)
                payer.DeleteSSCDeduct(*row, nullptr);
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
                // The expenses of a sale of securities, the deduction its code allows.
                income.IncomeCode = 1530;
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
// out from its records with sums too wide to overflow. Each total is the amounts of its records,
// in the order the check takes them, and opens the first record whose amount adds to it; the
// totals of the pages are weighed in the order in which the check adds them up, and the rule of
// the simplified deductions ends the sources' block. A total that the computation forms of
// several pages' is known by the words of the message; the record it opens is worked out here.
// The generated declarations are a resident's or a non-resident's.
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

// An amount that adds to a total, and where the check shows it.
struct Record {
    CheckSection section;
    int element;
    Units amount;
};

struct Total {
    std::string words;
    std::vector<Record> records;
};

Units sumOf(const std::vector<Record>& records)
{
    Units sum = 0;
    for (const Record& record : records)
        sum += record.amount;
    return sum;
}

std::optional<Finding> firstAdding(const std::string& words, const std::vector<Record>& records)
{
    for (const Record& record : records)
        if (record.amount != 0)
            return Finding{words, record.section, record.element};
    return std::nullopt;
}

std::optional<Finding> firstBeyondRange(const std::vector<Total>& totals)
{
    for (const Total& total : totals)
        if (beyondRange(sumOf(total.records)))
            return firstAdding(total.words, total.records);
    return std::nullopt;
}

// The 1-based records of a page's items.
template <typename Items, typename Amount>
std::vector<Record> recordsOf(const Items& items, CheckSection section, Amount amount)
{
    std::vector<Record> records;
    for (const auto& item : items)
        records.push_back({section, int(records.size()) + 1, Units(amount(*item))});
    return records;
}

bool resident(const mTDeclaration& d)
{
    return d.DeclarationType == DeclarationOrdinary;
}

// A payer's lines at one rate, as one frame shows them, with the figures of the payer that the
// frame shows beside them.
struct PayerList {
    const OwnedList<mTIncome>& lines;
    CheckSection frame;
    Currency withheld;
    Currency profitTax;
};

std::array<PayerList, 3> listsOf(const mbTSourse& payer)
{
    return {{{payer.Incomes13, CheckIncome13, payer.WithheldTax13, payer.OrgProfitTax13},
             {payer.Incomes15, CheckIncome15, payer.WithheldTax15, payer.OrgProfitTax15},
             {payer.Incomes99, CheckIncomeOther, payer.WithheldTax99, Currency()}}};
}

template <typename Amount>
Units linesSum(const PayerList& list, Amount amount)
{
    Units sum = 0;
    for (const auto& line : list.lines)
        sum += amount(*line);
    return sum;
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

// A payer's totals, `number` its place, in the order the check weighs them; the records of each
// are the payer's lists, 13 %, 15 % and other rates.
std::vector<Total> payerTotals(const mbTSourse& payer, int number)
{
    const std::array<PayerList, 3> lists = listsOf(payer);
    const auto total = [&](const char* words, const std::function<Units(std::size_t rate)>& amount) {
        Total made{words, {}};
        for (std::size_t rate = 0; rate < lists.size(); ++rate)
            made.records.push_back({lists[rate].frame, number, amount(rate)});
        return made;
    };
    const auto income = [&](std::size_t rate) {
        return linesSum(lists[rate], [&](const mTIncome& line) { return incomeOf(line, lists[rate].frame); });
    };
    const auto incomeAt = [&](std::size_t only) {
        return [&, only](std::size_t rate) { return rate == only ? income(rate) : 0; };
    };
    Units granted = 0;
    for (const auto& deduct : payer.SSCDeducts)
        granted += deduct->Sum.units();
    return {
        total("доходы по ставке 13%", incomeAt(0)),
        total("доходы по ставке 15%", incomeAt(1)),
        total("доходы по иным ставкам", incomeAt(2)),
        total("доходы по всем ставкам", income),
        // A line at other rates may carry its own tax.
        total("суммы удержанного налога",
              [&](std::size_t rate) {
                  const PayerList& list = lists[rate];
                  const Units own = linesSum(list, [](const mTIncome& line) { return line.WithheldTax.units(); });
                  return list.withheld.units() + (list.frame == CheckIncomeOther ? own : 0);
              }),
        total("вычеты по доходам",
              [&](std::size_t rate) {
                  return linesSum(lists[rate], [](const mTIncome& line) { return line.Deduction.units(); });
              }),
        // Shown beside the 13 % lines.
        total("стандартные, социальные и имущественные вычеты",
              [&](std::size_t rate) { return lists[rate].frame == CheckIncome13 ? granted : 0; }),
        total("налога на прибыль организации", [&](std::size_t rate) { return Units(lists[rate].profitTax.units()); }),
    };
}

// One payer's totals payer by payer, then each over all payers.
std::optional<Finding> sourcesTotal(const mTDeclaration& d)
{
    std::vector<Total> overAll;
    int number = 0;
    for (const auto& payer : d.Sources) {
        std::vector<Total> own = payerTotals(*payer, ++number);
        if (auto found = firstBeyondRange(own))
            return found;
        if (overAll.empty()) {
            overAll = std::move(own);
            continue;
        }
        for (std::size_t i = 0; i < own.size(); ++i)
            overAll[i].records.insert(overAll[i].records.end(), own[i].records.begin(), own[i].records.end());
    }
    return firstBeyondRange(overAll);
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
        for (const PayerList& list : listsOf(*payer)) {
            if (list.frame == CheckIncomeOther)
                continue;
            bool ofKinds = false;
            for (const auto& line : list.lines) {
                if (IsIncomeKind8_10_17(line->IncomeCode)) {
                    base += Units(line->Amount.units()) - line->Deduction.units();
                    ofKinds = true;
                }
            }
            if (ofKinds)
                withheld += list.withheld.units();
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

Units quarters(const std::array<Currency, 4>& byQuarter)
{
    return Units(byQuarter[0].units()) + byQuarter[1].units() + byQuarter[2].units() + byQuarter[3].units();
}

// The totals of the foreign incomes a resident's declaration counts, of the business activities
// and of the property objects.
std::vector<Total> pageTotals(const mTDeclaration& d)
{
    std::vector<Total> totals;
    const auto add = [&](const char* words, const auto& items, CheckSection section, auto amount) {
        totals.push_back({words, recordsOf(items, section, amount)});
    };
    if (d.HasIncomeKind(IncomeKindForeign) && resident(d)) {
        add("доходы в рублях в сумме", d.CurrencyIncomes, CheckForeign,
            [](const mTCurrencyIncome& income) { return income.IncomeRoubles.units(); });
        add("вычеты в сумме", d.CurrencyIncomes, CheckForeign,
            [](const mTCurrencyIncome& income) { return income.DeductionSum.units(); });
    }
    if (d.HasIncomeKind(IncomeKindBusiness)) {
        add("деятельности доходы в сумме", d.BusinessIncomes, CheckBusiness,
            [](const mTBusinessNew& activity) { return activity.IncomeSum.units(); });
        add("деятельности расходы в сумме", d.BusinessIncomes, CheckBusiness,
            [](const mTBusinessNew& activity) { return activity.ExpenseSum.units(); });
        add("доходы за кварталы в сумме", d.BusinessIncomes, CheckBusiness,
            [](const mTBusinessNew& activity) { return quarters(activity.QuarterIncome); });
        add("расходы за кварталы в сумме", d.BusinessIncomes, CheckBusiness,
            [](const mTBusinessNew& activity) { return quarters(activity.QuarterExpense); });
    }
    if (d.ConstructionDeduct.Granted) {
        add("Расходы на приобретение", d.ConstructionDeduct.ObjectList, CheckSimplifiedProperty,
            [](const mTConstructionDeductObj& object) { return object.Cost.units(); });
        add("Проценты по кредитам", d.ConstructionDeduct.ObjectList, CheckSimplifiedProperty,
            [](const mTConstructionDeductObj& object) { return object.InterestPaid.units(); });
    }
    return totals;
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

// The tax withheld on a list that falls, in part at least, on the kind: a resident's line at other
// rates carries its own; the other lists share theirs by income less deductions, or by income
// where no kind has any left.
Units withheldOnKind(const PayerList& list, int kind, bool resident)
{
    const auto ofKind = [&](const mTIncome& line, int k) { return kindOf(line, list.frame, resident) == k; };
    if (resident && list.frame == CheckIncomeOther)
        return linesSum(list, [&](const mTIncome& line) { return ofKind(line, kind) ? line.WithheldTax.units() : 0; });
    const auto netOf = [&](int k) {
        const Units net = linesSum(list, [&](const mTIncome& line) {
            return ofKind(line, k) ? incomeOf(line, list.frame) - line.Deduction.units() : 0;
        });
        return std::max(net, Units(0));
    };
    const bool anyNet = std::any_of(list.lines.begin(), list.lines.end(), [&](const auto& line) {
        return netOf(kindOf(*line, list.frame, resident)) > 0;
    });
    const bool share = anyNet ? netOf(kind) > 0
                              : linesSum(list, [&](const mTIncome& line) {
                                    return ofKind(line, kind) ? incomeOf(line, list.frame) : 0;
                                }) > 0;
    return share ? list.withheld.units() : 0;
}

// The kind's income, or the tax withheld on it, record by record: the payers' lists in Russia,
// then a resident's foreign incomes.
std::vector<Record> kindRecords(const mTDeclaration& d, int kind, bool withheld)
{
    const bool residentRules = resident(d);
    std::vector<Record> records;
    int number = 0;
    for (const auto& payer : d.Sources) {
        ++number;
        for (const PayerList& list : listsOf(*payer)) {
            const auto incomeOfKind = [&](const mTIncome& line) {
                return kindOf(line, list.frame, residentRules) == kind ? incomeOf(line, list.frame) : 0;
            };
            const Units amount = withheld ? withheldOnKind(list, kind, residentRules) : linesSum(list, incomeOfKind);
            records.push_back({list.frame, number, amount});
        }
    }
    if (!withheld && residentRules) {
        const auto ofKind = [kind](const mTCurrencyIncome& income) {
            return IncomeKindCode(income.IncomeCode) == kind ? income.IncomeRoubles.units() : 0;
        };
        const std::vector<Record> foreign = recordsOf(d.CurrencyIncomes, CheckForeign, ofKind);
        records.insert(records.end(), foreign.begin(), foreign.end());
    }
    return records;
}

// The first payer in Russia, in the frame of its first line; otherwise the first foreign income,
// the first business activity.
Finding firstIncome(const mTDeclaration& d, const std::string& words)
{
    if (d.SourceCount() > 0) {
        for (const PayerList& list : listsOf(*d.Sources.get(0)))
            if (list.lines.count() > 0)
                return {words, list.frame, 1};
        return {words, CheckIncome13, 1};
    }
    if (d.CurrencyIncomeCount() > 0)
        return {words, CheckForeign, 1};
    return {words, CheckBusiness, 1};
}

// A section-2 kind's income, or the income its withheld tax stands for: the first record of it.
std::optional<Finding> kindTotal(const mTDeclaration& d, int kind, bool withheld, const std::string& words)
{
    if (kind == 7)
        return Finding{words, CheckBusiness, 1};
    if (auto found = firstAdding(words, kindRecords(d, kind, withheld)))
        return found;
    if (withheld)
        return Finding{words, CheckIncome13, 1};
    return firstIncome(d, words);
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
        if (names("Доходы от источников в РФ и за пределами РФ") && !beyondRange(sumOf(kindRecords(d, number, false))))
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
    if (auto found = firstBeyondRange(pageTotals(d)))
        return found;
    // A value its field on the deductions page refuses, a fraction of a kopeck or an object of no
    // kind, is named as such before any total it adds to.
    if (const std::vector<DeductionFieldFault> faults = DeductionFieldFaults(d); !faults.empty()) {
        const DeductionFieldFault& first = faults.front();
        const CheckSection section = first.page == DeductionPage::Social       ? CheckSocial
                                     : first.page == DeductionPage::Standard   ? CheckStandard
                                     : first.page == DeductionPage::Property   ? CheckSimplifiedProperty
                                                                               : CheckInvestment;
        return Finding{first.message, section, first.element};
    }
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
