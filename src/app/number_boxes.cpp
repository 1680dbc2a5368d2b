#include "app/number_boxes.h"

#include <algorithm>
#include <limits>

#include "app/settings.h"
#include "core/tester.h"
#include "core/typed_text.h"

namespace {

void follow(Tester& t, const char* box, std::int16_t& member) {
    const auto v = wholeNumber(t.mainControl(box).text);
    if (!v) return;
    member = static_cast<std::int16_t>(std::clamp<std::int64_t>(
        *v, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

}  // namespace

void registerNumberBoxEvents(Tester& t) {
    t.events.on("MainWindow", "Text3", Event::Change, [&t] { follow(t, "Text3", t.st.kiroku_no); });
    t.events.on("MainWindow", "Text10", Event::Change, [&t] { follow(t, "Text10", t.st.GOVAL); });
}
