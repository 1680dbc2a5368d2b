#pragma once

// Ends the process once the handler that asked for it has returned and the
// windows have shown their last state.
class ProcessEnd {
public:
    virtual ~ProcessEnd() = default;
    virtual void requestEnd() = 0;
};

// Leaves the application's event loop (queued, so the running handler ends first).
class AppProcessEnd final : public ProcessEnd {
public:
    void requestEnd() override;
};
