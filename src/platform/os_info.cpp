#include "platform/os_info.h"

#include <sys/utsname.h>

std::optional<OsInfo> UnameOsQuery::query() const {
    struct utsname u {};
    if (uname(&u) != 0) return std::nullopt;
    return OsInfo{QString::fromLocal8Bit(u.sysname), QString::fromLocal8Bit(u.release),
                  QString::fromLocal8Bit(u.version)};
}
