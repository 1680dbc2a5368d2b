#pragma once

#include <QString>
#include <QStringList>

// Starts an outside program ("SIXGO.bat", "sixtests.exe", "beep.exe") without
// waiting for it.
class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // Looks the program up in `folder` first, then on PATH, and starts it with
    // `args` and `folder` as its working directory. False when it was not found
    // or could not be started.
    virtual bool start(const QString& program, const QStringList& args, const QString& folder) = 0;
};

// A detached process, its arguments passed as a list: never through a shell.
class ProcessStarter final : public ProgramStarter {
public:
    bool start(const QString& program, const QStringList& args, const QString& folder) override;
};
