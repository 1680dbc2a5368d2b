#include "platform/program_folder.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {
QString clean(const QString& dir) { return QDir::cleanPath(QDir(dir).absolutePath()); }
}  // namespace

ProgramFolder resolveProgramFolder(const QStringList& args, const QString& executableDir,
                                   const QString& userFolder) {
    QString chosen;
    const QString opt = u"--program-folder"_s;
    for (qsizetype i = 1; i < args.size(); ++i) {
        QString dir;
        if (args[i] == opt) {
            if (i + 1 >= args.size()) return {{}, u"--program-folder needs a folder"_s};
            dir = args[++i];
        } else if (args[i].startsWith(opt + QLatin1Char('='))) {
            dir = args[i].mid(opt.size() + 1);
        } else {
            return {{}, u"unknown argument: "_s + args[i]};
        }
        if (dir.isEmpty() || !QFileInfo(dir).isDir()) return {{}, u"not a folder: "_s + dir};
        chosen = clean(dir);
    }
    if (!chosen.isEmpty()) return {chosen, {}};
    if (userFolder.isEmpty()) return {clean(executableDir), {}};
    // The user's folder of an installed program is made at its first start.
    if (!QDir().mkpath(userFolder))
        return {{}, u"cannot create the program folder "_s + userFolder};
    return {clean(userFolder), {}};
}

bool isInstalledLocation(const QString& executableDir) {
    const QDir bin(executableDir);
    return bin.dirName() == QLatin1String("bin") &&
           QFileInfo::exists(bin.filePath(u"../share/applications/lyrnex.desktop"_s));
}

QString userProgramFolder() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base)) base = QDir::homePath() + u"/.config"_s;
    return QDir::cleanPath(base + u"/lyrnex"_s);
}

QString userPreferencesFile() { return userProgramFolder() + u"/preferences.ini"_s; }
