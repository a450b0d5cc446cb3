/*
 * Severs every connection from the holder's descendants, found recursively, to the holder.
 */
#include "controls/ChildSignals.h"

#include <QObject>

void disconnectChildSignals(QObject& holder)
{
    for (QObject* child : holder.findChildren<QObject*>())
        QObject::disconnect(child, nullptr, &holder, nullptr);
}
