#pragma once

#include <QString>

// Tells whether another LYRNEX already runs from the same program folder.
class InstanceLock {
public:
    virtual ~InstanceLock() = default;
    // Takes the folder's lock for the life of this process; true when another
    // process holds it already.
    virtual bool anotherRunning() = 0;
};

// An advisory lock (flock) on the program folder itself: the kernel keys it
// by the folder, not by how its path is spelled (a symbolic link, a trailing
// "/") nor by the environment (another XDG_RUNTIME_DIR), and it leaves the
// folder's contents as they are, which a refused start must. The kernel drops
// the lock when the process ends, however it ends.
class FileInstanceLock final : public InstanceLock {
public:
    explicit FileInstanceLock(QString programFolder);
    ~FileInstanceLock() override;
    FileInstanceLock(const FileInstanceLock&) = delete;
    FileInstanceLock& operator=(const FileInstanceLock&) = delete;

    bool anotherRunning() override;

private:
    QString folder_;
    int fd_ = -1;
};
