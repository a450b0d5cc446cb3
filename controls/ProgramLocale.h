#pragma once

#include <QLocale>

// The program speaks Russian whatever the system's locale: the dates, month names, numbers and
// sizes the toolkit writes for it follow this locale.
inline QLocale programLocale()
{
    return QLocale(QLocale::Russian, QLocale::Russia);
}
