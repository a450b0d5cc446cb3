#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <type_traits>

#include "model/DayDate.h"
#include "model/Declaration.h"
#include "tests/support/DeclarationFields.h"

// Spoils a declaration as a file from elsewhere may hold it, drawn from a seed: every byte of
// the model (the flags, the kinds, who signs) any value 0..255, every date any day of any year a
// file holds (now and then with a time of day, or none at all), and groups present without the
// item they belong to: the business section's figures without an activity, a representative's
// name and document while the taxpayer signs, children rows whose year and months disagree,
// month codes and statuses and an entrepreneur's months without their boxes, records of
// deductions not claimed. All of it stays within what the file's values hold, so the file loads.
// Draws use the generator's raw output (fully specified by the standard), not the
// distributions, whose results differ between standard libraries.
class HostileDeclaration {
public:
    explicit HostileDeclaration(std::uint32_t seed) : rng_(seed) {}

    void spoil(mTDeclaration& d)
    {
        addOrphanGroups(d);
        forEachDeclarationField(d, [this](const std::string&, auto& value) {
            using Field = std::remove_reference_t<decltype(value)>;
            if constexpr (std::is_same_v<Field, std::uint8_t>)
                value = anyByte();
            else if constexpr (std::is_same_v<Field, double>)
                value = anyDate();
        });
    }

private:
    std::uint32_t below(std::uint32_t bound) { return rng_() % bound; }
    bool chance(std::uint32_t percent) { return below(100) < percent; }

    // 0 and 1 a quarter of the time each, any other byte otherwise.
    std::uint8_t anyByte()
    {
        const std::uint32_t draw = below(4);
        return draw < 2 ? std::uint8_t(draw) : std::uint8_t(below(256));
    }

    double anyDate()
    {
        if (chance(10))
            return 0;
        const int year = chance(50) ? int(1900 + below(201)) : int(1 + below(9999));
        const int month = int(1 + below(12));
        const int day = int(1 + below(31));
        // A day the month lacks falls back to the 28th, which every month has.
        double date = encodeDate(year, month, day).value_or(*encodeDate(year, month, 28));
        if (chance(10))
            date += double(1 + below(23)) / 24;
        return date;
    }

    Currency anyAmount() { return Currency::fromWholeRoubles(std::int64_t(below(1'000'000))); }

    void addOrphanGroups(mTDeclaration& d)
    {
        if (chance(50)) {
            // The business section's own figures; sometimes every activity goes, the kind stays.
            d.SetIncomeKinds(d.IncomeKinds() | IncomeKindBusiness);
            d.ActualAdvancePayments = anyAmount();
            d.CorrectedBase = anyAmount();
            d.CorrectedTax = anyAmount();
            d.PatentPayments = anyAmount();
            d.TradeLevy = anyAmount();
            d.OKTMO1 = "45380000";
            d.OKTMO2 = chance(50) ? "4538100" : "45381000000";
            d.OKTMO3 = chance(50) ? "" : "46000000";
            d.BusinessText = "Деятельность прекращена";
            if (chance(50)) {
                while (d.BusinessCount() > 0)
                    d.DeleteBusiness(0);
            }
        }
        if (chance(50)) {
            d.RepresentativeName = "Петров Петр Петрович";
            d.RepresentativeDocument = "Доверенность № 7 от 01.02.2022";
        }
        mTStandartDeduct& standard = d.StandardDeduct;
        for (mTChildrenRow* row : {&standard.Children, &standard.DisabledChildren, &standard.ThirdChildren}) {
            if (!chance(40))
                continue;
            row->YearCount = std::int32_t(below(200)) - 2;
            for (std::int32_t& count : row->MonthCount)
                count = chance(70) ? std::int32_t(below(4)) : std::int32_t(below(300)) - 50;
        }
        if (chance(40)) {
            for (std::uint8_t month = 1; month <= 12; ++month) {
                standard.SetMonthPersonalCode(month, std::int32_t(below(3)));
                standard.SetMonthSingleParent(month, chance(50) ? 0 : std::int32_t(101 + below(4)));
                standard.SetMonthIncome(month, chance(50) ? Currency() : anyAmount());
                standard.SetMonthExpense(month, chance(50) ? Currency() : anyAmount());
            }
        }
        if (chance(30)) {
            mTPens& contract = *d.SocialDeduct.GetPens(d.SocialDeduct.AddPens());
            contract.ContractKind = std::int32_t(below(4));
            contract.OrgName = "АО НПФ";
            contract.Sum = anyAmount();
        }
        if (chance(30)) {
            auto object = std::make_unique<mTConstructionDeductObj>();
            object->ObjectCode = std::int32_t(below(5));
            object->Cost = anyAmount();
            d.ConstructionDeduct.AddObject(std::move(object));
        }
        if (chance(30))
            d.InvDeduct.GetInfoIIS(d.InvDeduct.AddInfoIIS())->PaidIn = anyAmount();
        if (d.HasIncomeKind(IncomeKindForeign) && chance(50)) {
            mTCurrencyIncome& income = *d.GetCurrencyIncome(d.AddCurrencyIncome());
            income.IncomeCode = 1010;
            income.CurrencyCode = "840";
        }
    }

    std::mt19937 rng_;
};
