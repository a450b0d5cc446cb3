#pragma once

#include <QString>

// The titles of the whole check's dialogs for the pages they concern.
inline const QString RussiaTitle = QStringLiteral("Доходы в РФ");
inline const QString ForeignTitle = QStringLiteral("Доходы в валюте");
inline const QString BusinessTitle = QStringLiteral("Доходы от предпринимательской деятельности");
inline const QString SocialTitle = QStringLiteral("Социальные вычеты");
