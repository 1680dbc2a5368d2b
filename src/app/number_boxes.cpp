#include "app/number_boxes.h"

#include <limits>
#include <memory>

#include "app/settings.h"
#include "core/cp932.h"
#include "core/operator.h"
#include "core/tester.h"
#include "core/typed_text.h"
#include "core/windows/main_window.h"

using namespace Qt::StringLiterals;

namespace {

// The member follows its box while the box holds a whole number that fits in
// 16 bits; anything else (an empty box, "abc", 99999) leaves the last number
// in force, and the box shows that its text is not.
void follow(Tester& t, ControlId box, std::int16_t& member, const QString& what) {
    Control& c = t.ui[box];
    const auto v = wholeNumberIn(c.text, std::numeric_limits<std::int16_t>::min(),
                                 std::numeric_limits<std::int16_t>::max());
    if (v) {
        member = static_cast<std::int16_t>(*v);
        c.inForce = true;
        c.toolTip.clear();
        return;
    }
    c.inForce = false;
    c.toolTip = what + u"は "_s + QString::number(member) +
                u" のままです（-32768～32767 の整数を入力してください）"_s;
}

}  // namespace

void registerNumberBoxEvents(Tester& t) {
    t.events.on(MainWindow::Text3, Event::Change,
                [&t] { follow(t, MainWindow::Text3, t.st.kiroku_no, u"記録No."_s); });
    t.events.on(MainWindow::Text10, Event::Change,
                [&t] { follow(t, MainWindow::Text10, t.st.GOVAL, u"一致サインの輝度差"_s); });
}

void registerPrefixBoxEvents(Tester& t) {
    // Told once per stretch of unstorable text, not at every keystroke.
    auto told = std::make_shared<bool>(false);
    t.events.on(MainWindow::Text1, Event::Change, [&t, told] {
        const QString text = t.ui[MainWindow::Text1].text;
        // A line break or another control character would end up in the data
        // files' names, and the settings file cannot hold it: the box goes
        // back to the prefix it held before.
        if (hasControlCharacter(text)) {
            t.ui[MainWindow::Text1].text = t.st.EXCEL_SHEET;
            t.ports.op.message(
                u"データファイルの名前に制御文字（改行、タブなど）は使えません。"
                "「"_s +
                    quotedEntry(t.st.EXCEL_SHEET) + u"」のままです。"_s,
                Operator::Icon::Warning);
            return;
        }
        t.st.EXCEL_SHEET = text;
        if (cp932::canEncode(text)) {
            *told = false;
            return;
        }
        if (*told) return;
        *told = true;
        const QString shown = quotedEntry(text);
        t.ports.op.message(u"データファイルの名前「"_s + shown +
                               u"」には設定ファイルに書けない文字があります。"
                               "今回はこのまま使いますが、次回の起動には"
                               "前に保存した名前が残ります。"_s,
                           Operator::Icon::Warning);
    });
}
