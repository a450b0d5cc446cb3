#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "computation/TaxYearFigures.h"
#include "model/Currency.h"
#include "model/OwnedList.h"

class kTSvodSum;
class mTDeclaration;
class mTTrata;
struct bmTList1;

// One obligation that an offset goes to.
struct bmTRecord1_PlNalog {
    std::string ПрЗач; // the kind of obligation: "1" arrears, penalties and fines, "2" future payments
    Currency Сумма;
    std::string TargetNote; // the entry's note; not written to the exchange file
    std::string КБК;
    std::string ОКТМО;
    std::string КодНОПрПост; // the tax office that receives the payment

    friend bool operator==(const bmTRecord1_PlNalog&, const bmTRecord1_PlNalog&) = default;
};

// One application for the offset of the refund of one section-1 row.
struct bmTRecord1_ZachNalog {
    std::string НомерЗаяв;
    std::string КБК;   // of the section-1 row
    std::string ОКТМО; // of the section-1 row
    std::string PeriodCode; // not written to the exchange file
    std::int32_t PaymentCount = 0;
    std::vector<bmTRecord1_PlNalog> Payments;

    friend bool operator==(const bmTRecord1_ZachNalog&, const bmTRecord1_ZachNalog&) = default;
};

// One application for the refund of (part of) one section-1 row to a bank account.
struct bmTRecord1_Bank {
    std::string НомерЗаяв;
    Currency Сумма;
    std::string КБК;   // of the section-1 row
    std::string ОКТМО; // of the section-1 row
    std::string PeriodCode; // not written to the exchange file
    std::string НаимБанк;
    std::string БИК;
    std::string ВидСч; // "02" current account, "07" deposit account
    std::string НомСч;
    std::string Фамилия;
    std::string Имя;
    std::string Отчество;

    friend bool operator==(const bmTRecord1_Bank&, const bmTRecord1_Bank&) = default;
};

// The matching of the taxpayer's entries to the refund rows of section 1: the entries, in their
// order, take the rows in theirs, each as much as it asks and the rows still hold. Every rule
// about what the application gets (the application itself, the checks of the entries) reads it.
struct TrataMatching {
    // What the matching makes of one entry.
    struct Entry {
        // The entry's own amount (none when it holds no positive amount of its kind); for a
        // refund of the whole balance, what the rows hold when the entry comes to them.
        Currency asked;
        // What it gets, in order: each part from one row of `rows`.
        struct Part {
            std::size_t row;
            Currency amount;
        };
        std::vector<Part> parts;

        Currency placed() const;
        // Placed in part or not at all: the refund cannot cover what the entry asks.
        bool shortOfAsked() const { return placed() < asked; }
    };

    std::vector<const bmTList1*> rows; // the section-1 rows with a refund, in order
    std::vector<Entry> entries;        // one per taxpayer's entry, in the entries' order

    // The refund the rows offer in all.
    Currency offered() const;
    // What the entries ask in all.
    Currency asked() const;
    // The first entry (0-based) that the refund cannot cover in full; nullopt when it covers them all.
    std::optional<std::size_t> firstShort() const;
};

// Needs section 1 computed (`rows`, as kTSvodSum holds them).
TrataMatching MatchTratas(const OwnedList<mTTrata>& entries, const std::vector<bmTList1>& rows);

// The application for offset and refund of the overpaid tax of section 1: the taxpayer's
// entries, in their order, take the refund rows of section 1 in theirs. Each application
// covers one row; an offset application collects the payment lines of consecutive offset
// entries. What the entries leave of the rows stays without application, and entries left
// over when the rows are used up are ignored.
class kTSvodKudaTratit {
public:
    // The period the applications name: the whole tax year.
    static inline const std::string PeriodOfYear = "ГД.00." + std::to_string(TaxYear);

    std::int32_t OffsetCount = 0;
    std::int32_t RefundCount = 0;
    std::vector<bmTRecord1_ZachNalog> Offsets; // in the order in which they are made
    std::vector<bmTRecord1_Bank> Refunds;

    void Clear();
    // Needs section 1 computed. Always True.
    bool Calculate(mTDeclaration& Decl, kTSvodSum& Svod);
};
