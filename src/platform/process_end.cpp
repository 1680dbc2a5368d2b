/*
 * Posts quit to the application's event queue, and does nothing when no application exists.
 */
#include "platform/process_end.h"

#include <QCoreApplication>
#include <QMetaObject>

void AppProcessEnd::requestEnd() {
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
}
