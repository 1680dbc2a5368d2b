#pragma once

#include "core/operator.h"
#include "platform/event_pump.h"

// The operator through modal message boxes.
class QtOperator final : public Operator {
public:
    void message(const QString& text, Icon icon) override;
    bool ask(const QString& text) override;
    // On the main window's status line (ui/status_line.cpp).
    void notice(const QString& text) override;

    // LYRNEX is to end (an end signal): the open message boxes close as their
    // close boxes would, and later ones close at once (a question is answered
    // as its close box answers it, No), so that nothing waits for an operator
    // who has logged out.
    void endRequested();

private:
    bool ending_ = false;
};

// Lets Qt run the window events that are waiting.
class QtEventPump final : public EventPump {
public:
    void processEvents() override;
};
