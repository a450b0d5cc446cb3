#include "controls/StorableText.h"

#include <QList>
#include <QString>

#include "model/Cp1251.h"

namespace {

// How many UTF-16 units the character at `at` takes: two for both halves of a pair.
qsizetype characterLength(const QString& text, qsizetype at)
{
    return text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
}

// Where the first character of the text that cannot be kept starts; -1 when there is none.
qsizetype firstUnstorableCharacter(const QString& text)
{
    for (qsizetype at = 0; at < text.size(); at += characterLength(text, at)) {
        const QString character = text.mid(at, characterLength(text, at));
        if (character.front().category() == QChar::Other_Control)
            return at;
        try {
            cp1251::encodedLength(character.toStdString());
        } catch (const cp1251::EncodeError&) {
            return at;
        }
    }
    return -1;
}

} // namespace

bool isStorableText(const QString& text)
{
    return firstUnstorableCharacter(text) < 0;
}

QString unstorableTextReason(const QString& text)
{
    const qsizetype at = firstUnstorableCharacter(text);
    if (at < 0)
        return QString();
    return QStringLiteral("Символ %1 нельзя сохранить в декларации").arg(characterInMessage(text, at));
}

QString characterInMessage(const QString& text, qsizetype at)
{
    const QString character = text.mid(at, characterLength(text, at));
    const char32_t codePoint = character.toUcs4().front();
    // A control character or a lone half of a pair shows nothing readable: its code stands instead.
    return QChar::isPrint(codePoint) ? QStringLiteral("«") + character + QStringLiteral("»")
                                     : QStringLiteral("U+%1").arg(uint(codePoint), 4, 16, QChar(u'0')).toUpper();
}
