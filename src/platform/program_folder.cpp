/*
 * Works out the program and data folders. resolveProgramFolder takes the last valid
 * --program-folder argument if there is one. Otherwise it uses the executable's folder, or, for an
 * installed program, creates the user's folder and pairs it with the documents folder. The XDG
 * helpers derive those folders from environment variables with home fallbacks. The documents
 * folder comes from parsing user-dirs.dirs lines through userDirValue.
 */
#include "platform/program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {
// Makes a relative path absolute against the current directory and removes "." and ".." and
// duplicate slashes.
QString clean(const QString& dir) { return QDir::cleanPath(QDir(dir).absolutePath()); }

ProgramFolder refused(const QString& error) {
    ProgramFolder f;
    f.error = error;
    return f;
}

// An XDG base folder: the variable's value when it is an absolute path, else
// the fallback under the home folder.
QString xdgBase(const char* variable, const QString& underHome) {
    const QString base = qEnvironmentVariable(variable);
    // A relative value such as "cfg" is ignored, so the folder never depends on the current
    // directory.
    if (base.isEmpty() || QDir::isRelativePath(base)) return QDir::homePath() + underHome;
    return base;
}

// One value of user-dirs.dirs: quoted ("..." with backslash escapes, or
// '...') or bare, "$HOME" / "${HOME}" at its start standing for the home
// folder. Empty when it names no absolute folder.
QString userDirValue(QString v, const QString& home) {
    v = v.trimmed();
    if (v.size() >= 2 && v.front() == QLatin1Char('"') && v.back() == QLatin1Char('"')) {
        QString out;
        for (qsizetype i = 1; i + 1 < v.size(); ++i) {
            // A backslash takes the next character literally. A backslash just before the closing
            // quote is kept as it is.
            if (v[i] == QLatin1Char('\\') && i + 2 < v.size()) ++i;
            out += v[i];
        }
        v = out;
    } else if (v.size() >= 2 && v.front() == QLatin1Char('\'') && v.back() == QLatin1Char('\'')) {
        v = v.mid(1, v.size() - 2);
    }
    for (const QString& h : {u"${HOME}"_s, u"$HOME"_s}) {
        // Matches only the whole name or the name followed by "/". For example, with home
        // "/home/a", "$HOME/Docs" becomes "/home/a/Docs", while "$HOMEX" is left as it is and then
        // rejected as relative.
        if (v == h || v.startsWith(h + QLatin1Char('/'))) {
            v = home + v.mid(h.size());
            break;
        }
    }
    if (v.isEmpty() || QDir::isRelativePath(v)) return {};
    return QDir::cleanPath(v);
}
}  // namespace

ProgramFolder resolveProgramFolder(const QStringList& args, const QString& executableDir,
                                   const QString& userFolder, const QString& documentsFolder) {
    QString chosen;
    const QString opt = u"--program-folder"_s;
    // Index 0 is the program name. Each option is checked in turn, any unknown argument refuses
    // the start, and the last folder given wins.
    for (qsizetype i = 1; i < args.size(); ++i) {
        QString dir;
        if (args[i] == opt) {
            if (i + 1 >= args.size()) return refused(u"--program-folder needs a folder"_s);
            dir = args[++i];
        } else if (args[i].startsWith(opt + QLatin1Char('='))) {
            dir = args[i].mid(opt.size() + 1);
        } else {
            return refused(u"unknown argument: "_s + args[i]);
        }
        if (dir.isEmpty() || !QFileInfo(dir).isDir()) return refused(u"not a folder: "_s + dir);
        chosen = clean(dir);
    }
    // The fields are path, error, dataFolder and userFolder. An explicit folder serves as both the
    // program and the data folder.
    if (!chosen.isEmpty()) return {chosen, {}, chosen, false};
    if (userFolder.isEmpty()) return {clean(executableDir), {}, clean(executableDir), false};
    // The user's folder of an installed program is made at its first start.
    if (!QDir().mkpath(userFolder))
        return refused(u"cannot create the program folder "_s + userFolder);
    // Without a documents folder, the measurement files stay in the user's program folder.
    const QString data = documentsFolder.isEmpty() ? clean(userFolder) : clean(documentsFolder);
    return {clean(userFolder), {}, data, true};
}

bool isInstalledLocation(const QString& executableDir) {
    const QDir bin(executableDir);
    return bin.dirName() == QLatin1String("bin") &&
           QFileInfo::exists(bin.filePath(u"../share/applications/lyrnex.desktop"_s));
}

QString userProgramFolder() {
    return QDir::cleanPath(xdgBase("XDG_CONFIG_HOME", u"/.config"_s) + u"/lyrnex"_s);
}

QString userPreferencesFile() { return userProgramFolder() + u"/preferences.ini"_s; }

QString documentsFolderFrom(const QByteArray& userDirs, const QString& home,
                            const QString& environment) {
    QString found;
    for (const QByteArray& raw : userDirs.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        // Only whole-line comments are skipped. A line without "=" or with another key is ignored.
        if (line.startsWith(QLatin1Char('#'))) continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0 || line.left(eq).trimmed() != u"XDG_DOCUMENTS_DIR"_s) continue;
        const QString v = userDirValue(line.mid(eq + 1), home);
        // A line with an unusable value keeps the earlier found folder rather than clearing it.
        if (!v.isEmpty()) found = v;
    }
    if (found.isEmpty()) found = userDirValue(environment, home);
    if (found.isEmpty()) found = QDir::cleanPath(home + u"/Documents"_s);
    return found;
}

QString userDocumentsFolder() {
    QFile file(xdgBase("XDG_CONFIG_HOME", u"/.config"_s) + u"/user-dirs.dirs"_s);
    // A missing or unreadable file gives empty text, so the environment value and then
    // home/Documents decide.
    const QByteArray text = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    return documentsFolderFrom(text, QDir::homePath(), qEnvironmentVariable("XDG_DOCUMENTS_DIR"));
}

QString installedDataFolder() { return userDocumentsFolder() + u"/LYRNEX"_s; }

QString userDataFolder() {
    return QDir::cleanPath(xdgBase("XDG_DATA_HOME", u"/.local/share"_s) + u"/lyrnex"_s);
}
