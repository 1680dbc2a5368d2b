/*
 * Replaces a file's contents all at once. writeFileAtomically creates a unique temporary file
 * beside the target and writes every byte through writeAll. It gives the temporary file the
 * permission bits from modeFor, forces it to disk and closes it. Only then does it rename the
 * temporary file over the target. The errno of the first failing step is kept, and on any failure
 * the temporary file is unlinked so the target stays untouched.
 */
#include "platform/atomic_file.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

namespace {

// Loops because write() may take fewer bytes than asked. An EINTR interruption retries the same
// chunk, and any other error stops the loop with errno as write() left it.
bool writeAll(int fd, const char* p, qsizetype left) {
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = ENOSPC;  // nothing more goes: the disk is full
        if (n <= 0) return false;
        p += n;
        left -= n;
    }
    return true;
}

// Copies the existing regular file's bits, special bits included. The umask can only be read by
// setting it, so it is set to 0 and restored at once. For example, a mask of 022 gives a new file
// 0644.
mode_t modeFor(const QByteArray& target) {
    struct stat st;
    if (::stat(target.constData(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

bool writeFileAtomically(const QString& path, const QByteArray& bytes, int* error) {
    // A name that links to a file elsewhere keeps its link: the file it
    // leads to is the one replaced.
    const QFileInfo info(path);
    const QString real = info.isSymLink() && info.exists() ? info.canonicalFilePath() : path;
    const QByteArray target = QFile::encodeName(real);
    QByteArray temp = target + ".XXXXXX";
    // mkostemp replaces the six X's and opens the file with owner-only bits, which the fchmod
    // below widens to the target's.
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = errno;
        return false;
    }
    bool ok = writeAll(fd, bytes.constData(), bytes.size());
    ok = ok && ::fchmod(fd, modeFor(target)) == 0;
    // The data reaches the disk before the rename, so after a crash the name points at either the
    // old file or the complete new one.
    ok = ok && ::fsync(fd) == 0;
    // Captured here, before close() can overwrite errno.
    int failed = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        failed = errno;
    }
    if (ok && ::rename(temp.constData(), target.constData()) != 0) {
        ok = false;
        failed = errno;
    }
    if (!ok) {
        ::unlink(temp.constData());
        if (error) *error = failed;
    }
    return ok;
}
