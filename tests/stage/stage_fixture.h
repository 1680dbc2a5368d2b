#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <vector>

#include "app/registry.h"
#include "stage/drive_geometry.h"
#include "stage/moves.h"
#include "support/fakes.h"

// Records each move command as it goes out, with the X and Y pulse positions
// the model held at that moment.
struct CommandLog final : MoveTap {
    struct Entry {
        QString command;
        bool sent;
        std::int32_t xPulses, yPulses;
    };
    const TesterState* st = nullptr;
    std::vector<Entry> entries;

    void issued(const QString& command, bool sent) override {
        entries.push_back({command, sent, st->POS_X_PLS, st->POS_Y_PLS});
    }
    QStringList commands() const {
        QStringList l;
        for (const auto& e : entries) l << e.command;
        return l;
    }
    void clear() { entries.clear(); }
};

// A tester with every handler, the default drive and a fresh origin. It runs
// in test mode so that no exchange is attempted; the log shows the commands.
class StageTest : public ::testing::Test {
  protected:
    StageTest() : t(p.ports()) {
        registerAllEvents(t);
        t.st.test_mode = 1;
        log.st = &t.st;
        t.st.move_tap = &log;
        MOT_CALC(t);
    }
    void click(ControlId control) {
        ASSERT_TRUE(t.events.fire(control, Event::Click)) << control.name();
    }

    FakePorts p;
    Tester t;
    CommandLog log;
};
