#pragma once

#include <optional>

#include "core/operator.h"
#include "core/tester.h"
#include "platform/clock.h"
#include "platform/event_pump.h"
#include "platform/os_info.h"

// The ports a benchmark's Tester needs: an operator who answers Yes and reads
// nothing, the system clock, no window events and no system name.
struct BenchPorts {
    struct YesOperator final : Operator {
        void message(const QString&, Icon) override {}
        bool ask(const QString&) override { return true; }
    };
    struct NoOs final : OsQuery {
        std::optional<OsInfo> query() const override { return std::nullopt; }
    };
    YesOperator op;
    SystemClock clock;
    NoEventPump pump;
    NoOs os;
    Ports ports() { return Ports{op, clock, pump, os}; }
};
