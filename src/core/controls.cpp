/*
 * Both setters go through apply, which stores the range, moves the value into it and raises Change
 * only when the stored value actually differs.
 */
#include "core/controls.h"

#include <algorithm>

#include "core/tester.h"

namespace {
void apply(Tester& t, const QString& form, const QString& name, int min, int max, int value) {
    Control& c = t.ui[form][name];
    c.min = min;
    c.max = max;
    // The bounds are ordered first, so a reversed range such as min 10, max 0 still clamps 15 to
    // 10.
    const int v = std::clamp(value, std::min(min, max), std::max(min, max));
    if (v == c.value) return;
    c.value = v;
    t.events.fire(form, name, Event::Change);
}
}  // namespace

void setScrollValue(Tester& t, const QString& form, const QString& name, int value) {
    const Control& c = t.ui[form][name];
    apply(t, form, name, c.min, c.max, value);
}

void setScrollRange(Tester& t, const QString& form, const QString& name, int min, int max) {
    const Control& c = t.ui[form][name];
    apply(t, form, name, min, max, c.value);
}
