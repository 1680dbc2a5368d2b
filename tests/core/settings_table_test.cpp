/*
 * Checks the settings table against its read and write orders and against a newly built
 * TesterState. The first test turns each order into a multiset of Setting pointers and counts how
 * often each table entry appears. The second visits each entry's member pointer and compares that
 * field of the state with the entry's default.
 */
#include "core/settings_table.h"

#include <gtest/gtest.h>

#include <set>

#include "core/tester_state.h"

LYRNEX_TEST_KIND(unit);

namespace {
// Builds "section/key", used both in failure messages and to pick out the two read-only settings.
QString keyOf(const Setting* s) {
    return QString::fromLatin1(s->section) + u'/' + QString::fromUtf8(s->key);
}
}  // namespace

// The two orders are lists over the table: every setting is read once and
// written once, except OBX and OBY, which are read and never written.
TEST(SettingsTable, ReadAndWriteOrdersCoverTheTableOnce) {
    std::set<const Setting*> table;
    for (const Setting& s : settingsTable()) table.insert(&s);

    // A multiset keeps duplicates, so a setting listed twice counts 2 instead of collapsing to 1.
    std::multiset<const Setting*> read(settingsReadOrder().begin(), settingsReadOrder().end());
    EXPECT_EQ(read.size(), table.size());
    for (const Setting* s : table) EXPECT_EQ(read.count(s), 1u) << keyOf(s).toStdString();

    std::multiset<const Setting*> written(settingsWriteOrder().begin(), settingsWriteOrder().end());
    for (const Setting* s : table) {
        const QString key = keyOf(s);
        const bool readOnly = key == u"AUTOG/OBX" || key == u"AUTOG/OBY";
        EXPECT_EQ(written.count(s), readOnly ? 0u : 1u) << key.toStdString();
    }
}

TEST(SettingsTable, ANewStateHoldsEveryDefault) {
    const TesterState st;
    for (const Setting& s : settingsTable()) {
        std::visit(
            [&](auto m) {
                using T = std::remove_cvref_t<decltype(st.*m)>;
                // The member points to either a QString field, compared with defText, or a numeric
                // field, widened to double to compare with def.
                if constexpr (std::is_same_v<T, QString>)
                    EXPECT_EQ(st.*m, QString::fromUtf8(s.defText)) << s.key;
                else
                    EXPECT_EQ(static_cast<double>(st.*m), s.def) << s.key;
            },
            s.member);
    }
    EXPECT_EQ(st.COMX, u"COM1");
    EXPECT_EQ(st.max_zone, 140);
    EXPECT_DOUBLE_EQ(filterCoefficient(st), 0.02);
}
