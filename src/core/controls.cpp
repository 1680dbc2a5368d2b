#include "core/controls.h"

#include <algorithm>

#include "core/tester.h"

namespace {
void apply(Tester& t, ControlId bar, int min, int max, int value) {
    Control& c = t.ui[bar];
    c.min = min;
    c.max = max;
    const int v = std::clamp(value, std::min(min, max), std::max(min, max));
    if (v == c.value) return;
    c.value = v;
    t.events.fire(bar, Event::Change);
}
}  // namespace

void setScrollValue(Tester& t, ControlId bar, int value) {
    const Control& c = t.ui[bar];
    apply(t, bar, c.min, c.max, value);
}

void setScrollRange(Tester& t, ControlId bar, int min, int max) {
    const Control& c = t.ui[bar];
    apply(t, bar, min, max, c.value);
}
