#pragma once

#include <QString>
#include <optional>

// Platform id, build and version of the operating system, as decimal text.
struct OsInfo {
    QString platform;
    QString build;
    QString version;
};

class OsQuery {
public:
    virtual ~OsQuery() = default;
    // Empty when the operating system cannot be identified.
    virtual std::optional<OsInfo> query() const = 0;
};

// uname(): platform = sysname, build = release, version = version.
class UnameOsQuery final : public OsQuery {
public:
    std::optional<OsInfo> query() const override;
};
