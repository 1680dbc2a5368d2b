#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

#include "core/operator.h"
#include "core/tester.h"
#include "platform/clock.h"
#include "platform/event_pump.h"
#include "platform/os_info.h"

// Records every message and answers questions from a script (Yes when the
// script runs out).
class FakeOperator final : public Operator {
public:
    struct Shown {
        QString text;
        Icon icon;
        bool question;
    };
    std::vector<Shown> shown;
    // The notices, which ask for nothing (where a file was saved).
    QStringList notices;
    std::deque<bool> answers;
    // Runs as each message or question is shown (a test looks at the program then).
    std::function<void()> onShow;

    void message(const QString& text, Icon icon) override {
        shown.push_back({text, icon, false});
        if (onShow) onShow();
    }
    void notice(const QString& text) override { notices << text; }
    bool ask(const QString& text) override {
        shown.push_back({text, Icon::None, true});
        if (onShow) onShow();
        if (answers.empty()) return true;
        bool a = answers.front();
        answers.pop_front();
        return a;
    }
    QStringList texts() const {
        QStringList l;
        for (const auto& s : shown) l << s.text;
        return l;
    }
    void clear() { shown.clear(); }
};

// Time stands still unless a test moves it; sleeping moves it.
class FakeClock final : public Clock {
public:
    QDateTime wall = QDateTime(QDate(2026, 12, 12), QTime(9, 5, 7));
    qint64 mono = 1000000;
    std::vector<int> sleeps;

    QDateTime now() const override { return wall; }
    qint64 monotonicMs() const override { return mono; }
    void sleepMs(int ms) override {
        sleeps.push_back(ms);
        mono += ms;
    }
};

class FakeOsQuery final : public OsQuery {
public:
    std::optional<OsInfo> info =
        OsInfo{QStringLiteral("Linux"), QStringLiteral("6.1.0"), QStringLiteral("#1 SMP"),
               QStringLiteral("Debian GNU/Linux 12 (bookworm)")};
    std::optional<OsInfo> query() const override { return info; }
};

// A Tester wired to recording fakes.
struct FakePorts {
    FakeOperator op;
    FakeClock clock;
    NoEventPump pump;
    FakeOsQuery os;
    Ports ports() { return Ports{op, clock, pump, os}; }
};
