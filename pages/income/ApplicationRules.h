#pragma once

#include <optional>

#include <QString>

class kTSvodSum;
class mTDeclaration;
class mTTrata;

// The rules a refund or offset application must pass before it can go with the declaration. The
// page of applications and the whole-declaration check both judge an application by them.

// The message of the first rule the application breaks; empty when it passes.
QString refundApplicationFailure(const mTTrata& application);
QString offsetApplicationFailure(const mTTrata& application);
// The rules of the application's own kind.
QString applicationFailure(const mTTrata& application);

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
