/*
 * Looks a program up in the given folder, then on PATH, and starts it detached with that folder as
 * its working directory.
 */
#include "platform/program_starter.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

bool ProcessStarter::start(const QString& program, const QStringList& args, const QString& folder) {
    // An empty folder means the current directory, for the lookup and the working directory alike.
    const QString dir = folder.isEmpty() ? QDir::currentPath() : folder;
    QString exe = QStandardPaths::findExecutable(program, {dir});
    if (exe.isEmpty()) exe = QStandardPaths::findExecutable(program);
    if (exe.isEmpty()) return false;
    return QProcess::startDetached(exe, args, dir);
}
