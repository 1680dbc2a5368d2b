#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Platform id, build and version of the operating system, as decimal text, and
// the name the system gives itself.
struct OsInfo {
    QString platform;
    QString build;
    QString version;
    QString name;  // "Debian GNU/Linux 12 (bookworm)"; empty when unknown
};

class OsQuery {
public:
    virtual ~OsQuery() = default;
    // Empty when the operating system cannot be identified.
    virtual std::optional<OsInfo> query() const = 0;
};

// uname(): platform = sysname, build = release, version = version; the name is
// PRETTY_NAME of the first os-release file that has one, else "Linux " and the
// release.
class UnameOsQuery final : public OsQuery {
public:
    UnameOsQuery() = default;
    // The os-release files to look in, in order (tests name their own).
    explicit UnameOsQuery(QStringList osReleaseFiles) : files_(std::move(osReleaseFiles)) {}
    std::optional<OsInfo> query() const override;

private:
    QStringList files_{QStringLiteral("/etc/os-release"), QStringLiteral("/usr/lib/os-release")};
};

// PRETTY_NAME of an os-release text (shell-style assignments, the value
// quoted or not); empty when there is none or when it holds a control
// character (the name ends up in the settings file and a window caption).
QString prettyNameOf(const QByteArray& osRelease);
