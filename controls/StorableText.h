#pragma once

#include <QtGlobal>

class QString;

// Whether free text can be kept: it ends up in the declaration file and the exchange file, both
// windows-1251, where a control character has no place either.
bool isStorableText(const QString& text);

// Why a text cannot be kept, naming its first character that cannot be; empty when it can.
QString unstorableTextReason(const QString& text);

// The character (one code point) that starts at `at`, as a message under a field names it: in
// quotes, or by its code where it shows nothing readable.
QString characterInMessage(const QString& text, qsizetype at);
