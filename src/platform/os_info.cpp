#include "platform/os_info.h"

#include <sys/utsname.h>

#include <QFile>
#include <QFileInfo>

namespace {

// An os-release file is a few hundred bytes; anything longer is not one.
constexpr qint64 kMaxOsReleaseBytes = 64 * 1024;
// The caption has room for a name, not for a paragraph.
constexpr qsizetype kMaxNameChars = 80;

// The value of one assignment: quotes removed, backslash escapes resolved.
QString unquote(const QByteArray& raw) {
    const QByteArray v = raw.trimmed();
    if (v.isEmpty()) return {};
    const char q = v.front();
    if (q != '"' && q != '\'') return QString::fromUtf8(v);
    if (v.size() < 2 || v.back() != q) return {};
    QByteArray out;
    for (qsizetype i = 1; i + 1 < v.size(); ++i) {
        char c = v[i];
        if (q == '"' && c == '\\' && i + 2 < v.size()) c = v[++i];
        out += c;
    }
    return QString::fromUtf8(out);
}

// Only a regular file is read: a FIFO or a device named there would block.
QByteArray readSmallRegularFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > kMaxOsReleaseBytes) return {};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.read(kMaxOsReleaseBytes);
}

}  // namespace

QString prettyNameOf(const QByteArray& osRelease) {
    QString name;
    for (const QByteArray& line : osRelease.split('\n')) {
        const QByteArray l = line.trimmed();
        if (!l.startsWith("PRETTY_NAME=")) continue;
        name = unquote(l.mid(static_cast<qsizetype>(sizeof("PRETTY_NAME=") - 1)));
    }
    name = name.trimmed();
    for (const QChar c : std::as_const(name))
        if (c.category() == QChar::Other_Control) return {};
    if (name.size() > kMaxNameChars) {
        name.truncate(kMaxNameChars);
        if (name.back().isHighSurrogate()) name.chop(1);
        name = name.trimmed();
    }
    return name;
}

std::optional<OsInfo> UnameOsQuery::query() const {
    struct utsname u {};
    if (uname(&u) != 0) return std::nullopt;
    OsInfo info{QString::fromLocal8Bit(u.sysname),
                QString::fromLocal8Bit(u.release),
                QString::fromLocal8Bit(u.version),
                {}};
    for (const QString& file : files_) {
        info.name = prettyNameOf(readSmallRegularFile(file));
        if (!info.name.isEmpty()) break;
    }
    if (info.name.isEmpty()) info.name = QStringLiteral("Linux ") + info.build;
    return info;
}
