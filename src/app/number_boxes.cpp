#include "app/number_boxes.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "core/cp932.h"
#include "core/operator.h"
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

void registerPrefixBoxEvents(Tester& t) {
    // Told once per stretch of unstorable text, not at every keystroke.
    auto told = std::make_shared<bool>(false);
    t.events.on("MainWindow", "Text1", Event::Change, [&t, told] {
        const QString text = t.mainControl("Text1").text;
        if (cp932::canEncode(text)) {
            *told = false;
            return;
        }
        if (*told) return;
        *told = true;
        const QString shown = quotedEntry(text);
        t.ports.op->message(QStringLiteral("データファイルの名前「") + shown +
                                QStringLiteral("」には設定ファイルに書けない文字があります。"
                                               "今回はこのまま使いますが、次回の起動には"
                                               "前に保存した名前が残ります。"),
                            Operator::Icon::Warning);
    });
}
