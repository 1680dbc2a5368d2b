#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/program_starter.h"

// Records every start instead of running anything; `ok` decides the outcome.
// `onStart` lets a test look at the world at the moment of the start.
class FakeProgramStarter final : public ProgramStarter {
public:
    struct Call {
        QString program;
        QStringList args;
        QString folder;
    };
    std::vector<Call> calls;
    bool ok = true;
    std::function<void()> onStart;

    bool start(const QString& program, const QStringList& args, const QString& folder) override {
        calls.push_back({program, args, folder});
        if (onStart) onStart();
        return ok;
    }
};
