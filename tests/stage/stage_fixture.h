#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <vector>

#include "app/registry.h"
#include "stage/drive_geometry.h"
#include "stage/moves.h"
#include "support/fake_serial.h"
#include "support/fakes.h"

// The stage controller's line as the moves use it: each command is one
// exchange on the fake line, recorded with the X and Y pulse positions the
// model held as the port opened.
struct CommandLog {
    struct Position {
        std::int32_t x, y;
    };
    FakeSerialLine line;
    std::vector<Position> at;

    QStringList commands() const { return line.commands(); }
    std::size_t size() const { return line.exchanges.size(); }
    void clear() {
        line.exchanges.clear();
        at.clear();
    }
};

// A tester with every handler, the default drive and a fresh origin, talking
// to a fake stage controller that answers every byte; the log shows what it
// received.
class StageTest : public ::testing::Test {
protected:
    StageTest() : t(ports()) {
        registerAllEvents(t);
        t.st.test_mode = 0;
        t.st.COM_INIT = 1;  // the port-opening sequence ran
        log.line.onOpen = [this] { log.at.push_back({t.stage.POS_X_PLS, t.stage.POS_Y_PLS}); };
        MOT_CALC(t);
    }
    Ports ports() {
        Ports r = p.ports();
        r.serial = &serial;
        return r;
    }
    void click(ControlId control) {
        ASSERT_TRUE(t.events.fire(control, Event::Click)) << control.name();
    }

    FakePorts p;
    CommandLog log;
    FakeSerialPortFactory serial{log.line};
    Tester t;
};
