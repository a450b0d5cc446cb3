#pragma once

#include <optional>

#include <QString>

#include "export/FieldLimits.h"

class kTSvodSum;
class mTDeclaration;
class mTTrata;

// The rules a refund or offset application must pass before it can go with the declaration. The
// page of applications and the whole-declaration check both judge an application by them.

// The most digits the sums of an application take before the decimal comma, as the exchange file
// holds them.
inline constexpr int ApplicationSumDigits =
    FieldFacetOf("ЗаявВозвр", "Сумма").totalDigits - FieldFacetOf("ЗаявВозвр", "Сумма").fractionDigits;
// The length of the period code of an offset ("ГД.00.2021").
inline constexpr int PeriodCodeLength = 10;

// The first rule an application breaks: its message, and the page's field that holds the value,
// by its object name (empty where the rule names none).
struct ApplicationFailure {
    QString message;
    const char* field = "";
};

// The first rule the application breaks; an empty message when it passes. Every value a field of
// the page shows is judged by the rule the field takes it by when typed.
ApplicationFailure refundApplicationFailure(const mTTrata& application);
ApplicationFailure offsetApplicationFailure(const mTTrata& application);
// The rules of the application's own kind: the message of the first one it breaks.
QString applicationFailure(const mTTrata& application);
// The same with its field.
ApplicationFailure applicationFieldFailure(const mTTrata& application);

// The section a failure of the application is shown under: "Возврат излишне уплаченного налога"
// or "Зачет излишне уплаченного налога".
QString applicationCheckTitle(const mTTrata& application);

// Applications that ask for more than the declaration refunds: the first application that the
// refund cannot cover in full, which the application would carry cut or not at all.
struct RefundShortfall {
    int application; // 0-based
    QString message; // names the refund, the sum asked and what becomes of the application
};

// `svod` holds the computed declaration.
std::optional<RefundShortfall> refundShortfall(const mTDeclaration& declaration, const kTSvodSum& svod);
// Computes the declaration first. Where the computation fails on an amount beyond the range there
// is no refund to judge by: the rule of the amount's own page names it.
std::optional<RefundShortfall> refundShortfall(mTDeclaration& declaration);
