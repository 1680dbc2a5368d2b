#pragma once

#include <iterator>

// A window of the tester as its header in core/windows/ declares it: its name
// and the names of its controls, each name as the window's widget carries it
// in its objectName.
struct WindowDecl {
    const char* name;
    const char* const* controls;
    int count;
};

// One declared control: its window and its place in the window's list. The
// constants of core/windows/ are the only ControlIds the program makes.
struct ControlId {
    const WindowDecl* window;
    int index;

    const char* name() const { return window->controls[index]; }
    friend bool operator==(const ControlId&, const ControlId&) = default;
};

// Declares a window and its controls once: LYRNEX_WINDOW(MOTER, MOTER_CONTROLS)
// with `#define MOTER_CONTROLS(X) X(Option1, PitchXM3) X(PortList) ...` gives
//   MOTER::window            the window,
//   MOTER::Option1, ...      a ControlId for each control, under its design name,
//   MOTER::PitchXM3, ...     the same ControlId under its readable alias, when
//                            the declaration gives one (the alias is no second
//                            control: same index, same objectName "Option1"),
//   MOTER::kAll              every control in the order declared.
// A name the window does not declare does not compile.
#define LYRNEX_CONTROL_NAME_(n, ...) #n,
#define LYRNEX_CONTROL_INDEX_(n, ...) n,
#define LYRNEX_CONTROL_ID_(n, ...)                      \
    inline constexpr ::ControlId n{&window, index_::n}; \
    __VA_OPT__(inline constexpr ::ControlId __VA_ARGS__{&window, index_::n};)
#define LYRNEX_CONTROL_REF_(n, ...) n,

#define LYRNEX_WINDOW(NAME, CONTROLS)                                                  \
    namespace NAME {                                                                   \
    inline constexpr const char* kControlNames_[] = {CONTROLS(LYRNEX_CONTROL_NAME_)};  \
    inline constexpr ::WindowDecl window{#NAME, kControlNames_,                        \
                                         static_cast<int>(std::size(kControlNames_))}; \
    namespace index_ {                                                                 \
    enum : int { CONTROLS(LYRNEX_CONTROL_INDEX_) };                                    \
    }                                                                                  \
    CONTROLS(LYRNEX_CONTROL_ID_)                                                       \
    inline constexpr ::ControlId kAll[] = {CONTROLS(LYRNEX_CONTROL_REF_)};             \
    }
