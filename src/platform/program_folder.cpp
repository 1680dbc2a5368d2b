#include "platform/program_folder.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString clean(const QString& dir) { return QDir::cleanPath(QDir(dir).absolutePath()); }
}  // namespace

ProgramFolder resolveProgramFolder(const QStringList& args, const QString& executableDir,
                                   const QString& userFolder) {
    QString chosen;
    const QString opt = QStringLiteral("--program-folder");
    for (qsizetype i = 1; i < args.size(); ++i) {
        QString dir;
        if (args[i] == opt) {
            if (i + 1 >= args.size())
                return {{}, QStringLiteral("--program-folder needs a folder")};
            dir = args[++i];
        } else if (args[i].startsWith(opt + QLatin1Char('='))) {
            dir = args[i].mid(opt.size() + 1);
        } else {
            return {{}, QStringLiteral("unknown argument: ") + args[i]};
        }
        if (dir.isEmpty() || !QFileInfo(dir).isDir())
            return {{}, QStringLiteral("not a folder: ") + dir};
        chosen = clean(dir);
    }
    if (!chosen.isEmpty()) return {chosen, {}};
    if (userFolder.isEmpty()) return {clean(executableDir), {}};
    // The user's folder of an installed program is made at its first start.
    if (!QDir().mkpath(userFolder))
        return {{}, QStringLiteral("cannot create the program folder ") + userFolder};
    return {clean(userFolder), {}};
}

bool isInstalledLocation(const QString& executableDir) {
    const QDir bin(executableDir);
    return bin.dirName() == QLatin1String("bin") &&
           QFileInfo::exists(bin.filePath(QStringLiteral("../share/applications/lyrnex.desktop")));
}

QString userProgramFolder() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return QDir::cleanPath(base + QStringLiteral("/lyrnex"));
}
