#include "platform/program_folder.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString clean(const QString& dir) { return QDir::cleanPath(QDir(dir).absolutePath()); }
}  // namespace

ProgramFolder resolveProgramFolder(const QStringList& args, const QString& executableDir) {
    ProgramFolder r{clean(executableDir), {}};
    const QString opt = QStringLiteral("--program-folder");
    for (qsizetype i = 1; i < args.size(); ++i) {
        QString dir;
        if (args[i] == opt) {
            if (i + 1 >= args.size()) return {{}, QStringLiteral("--program-folder needs a folder")};
            dir = args[++i];
        } else if (args[i].startsWith(opt + QLatin1Char('='))) {
            dir = args[i].mid(opt.size() + 1);
        } else {
            return {{}, QStringLiteral("unknown argument: ") + args[i]};
        }
        if (dir.isEmpty() || !QFileInfo(dir).isDir())
            return {{}, QStringLiteral("not a folder: ") + dir};
        r.path = clean(dir);
    }
    return r;
}
