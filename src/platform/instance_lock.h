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

// An advisory lock (flock) on a file in the user's runtime folder
// (QStandardPaths::RuntimeLocation, or /tmp), named after the program folder:
// never in the program folder itself, which a refused start must leave as it
// found it. The kernel drops the lock when the process ends, however it ends.
class FileInstanceLock final : public InstanceLock {
public:
    explicit FileInstanceLock(QString programFolder);
    ~FileInstanceLock() override;
    FileInstanceLock(const FileInstanceLock&) = delete;
    FileInstanceLock& operator=(const FileInstanceLock&) = delete;

    bool anotherRunning() override;
    // Where the lock lives (for tests and diagnostics).
    QString lockPath() const;

private:
    QString folder_;
    int fd_ = -1;
};
