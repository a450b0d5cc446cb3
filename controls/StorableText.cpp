#include "controls/StorableText.h"

#include <QList>
#include <QString>

#include "model/Cp1251.h"

namespace {

// The first character (one code point) of the text that cannot be kept; empty when there is none.
QString firstUnstorableCharacter(const QString& text)
{
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype length = text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(at, length);
        if (character.front().category() == QChar::Other_Control)
            return character;
        try {
            cp1251::encodedLength(character.toStdString());
        } catch (const cp1251::EncodeError&) {
            return character;
        }
        at += length;
    }
    return QString();
}

} // namespace

bool isStorableText(const QString& text)
{
    return firstUnstorableCharacter(text).isEmpty();
}

QString unstorableTextReason(const QString& text)
{
    const QString character = firstUnstorableCharacter(text);
    if (character.isEmpty())
        return QString();
    const char32_t codePoint = character.toUcs4().front();
    // A control character or a lone half of a pair shows nothing readable: its code stands instead.
    const QString named = QChar::isPrint(codePoint)
                              ? QStringLiteral("«") + character + QStringLiteral("»")
                              : QStringLiteral("U+%1").arg(uint(codePoint), 4, 16, QChar(u'0')).toUpper();
    return QStringLiteral("Символ %1 нельзя сохранить в декларации").arg(named);
}
