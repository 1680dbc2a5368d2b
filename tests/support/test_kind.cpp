/*
 * Collects each file's test-kind declarations during static initialisation, keyed by line. After
 * gtest has parsed its flags, applyTestKindFilter gives each test the kind of the nearest
 * declaration at or above its line. A filter starting with '@' is replaced by the colon-joined
 * names of the tests of that kind. Any test without a kind is reported, and the function returns
 * false.
 */
#include "support/test_kind.h"

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <string>

namespace {

// Per source file: the line of each declaration and its kind.
std::map<std::string, std::map<int, TestKind>>& declarations() {
    // Built on first use, so declarations made by other files' static initialisers are safe
    // whatever their order.
    static std::map<std::string, std::map<int, TestKind>> d;
    return d;
}

const char* kindName(TestKind k) {
    switch (k) {
        case TestKind::unit:
            return "unit";
        case TestKind::integration:
            return "integration";
        case TestKind::gui:
            return "gui";
        case TestKind::optional:
            return "optional";
    }
    return "";
}

// The kind declared above a test, or null.
const TestKind* kindOf(const testing::TestInfo& t) {
    const auto file = declarations().find(t.file());
    if (file == declarations().end()) return nullptr;
    auto it = file->second.upper_bound(t.line());
    if (it == file->second.begin()) return nullptr;
    return &(--it)->second;
}

}  // namespace

bool declareTestKind(const char* file, int line, TestKind kind) {
    declarations()[file][line] = kind;
    return true;
}

bool applyTestKindFilter() {
    const std::string filter = GTEST_FLAG_GET(filter);
    const bool byKind = !filter.empty() && filter.front() == '@';
    const std::string wanted = byKind ? filter.substr(1) : std::string();
    const testing::UnitTest& all = *testing::UnitTest::GetInstance();
    std::string names;
    bool ok = true;
    for (int i = 0; i < all.total_test_suite_count(); ++i) {
        const testing::TestSuite& suite = *all.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j) {
            const testing::TestInfo& t = *suite.GetTestInfo(j);
            const TestKind* kind = kindOf(t);
            if (!kind) {
                std::cerr << t.file() << ":" << t.line() << ": " << t.test_suite_name() << "."
                          << t.name()
                          << " has no kind: declare LYRNEX_TEST_KIND(unit|integration|gui|"
                             "optional); above it\n";
                ok = false;
            } else if (byKind && wanted == kindName(*kind)) {
                names +=
                    (names.empty() ? "" : ":") + std::string(t.test_suite_name()) + "." + t.name();
            }
        }
    }
    // When no test matches, the filter becomes "-*" so that no test runs.
    if (byKind) GTEST_FLAG_SET(filter, names.empty() ? std::string("-*") : names);
    return ok;
}
