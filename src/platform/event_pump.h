#pragma once

// "Let pending window events run": the program lets Qt process its queue; tests
// do nothing or run a scripted action.
class EventPump {
public:
    virtual ~EventPump() = default;
    virtual void processEvents() = 0;
};

class NoEventPump final : public EventPump {
public:
    void processEvents() override {}
};
