#pragma once

#include "core/operator.h"
#include "platform/event_pump.h"

// The operator through modal message boxes.
class QtOperator final : public Operator {
public:
    void message(const QString& text, Icon icon) override;
    bool ask(const QString& text) override;
};

// Lets Qt run the window events that are waiting.
class QtEventPump final : public EventPump {
public:
    void processEvents() override;
};
