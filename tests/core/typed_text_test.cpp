#include "core/typed_text.h"

#include <gtest/gtest.h>

LYRNEX_TEST_KIND(unit);

using namespace Qt::StringLiterals;

// A message quotes at most the first characters of an entry, and never its
// line breaks or tabs: the box keeps its size whatever was typed.
TEST(TypedText, QuotedEntry_ShortensAndShowsControlCharactersAsPictures) {
    const struct {
        QString text;
        int max;
        QString want;
    } cases[] = {
        {u"300"_s, 32, u"300"_s},
        {QString(32, u'9'), 32, QString(32, u'9')},
        {QString(2000, u'9'), 32, QString(32, u'9') + u"…"_s},
        {u"a\nb\r\tc"_s + QChar(0x7F), 32, u"a␊b␍␉c␡"_s},
        {u"ab\n"_s + QString(100, u'x'), 4, u"ab␊x…"_s},
        {u"abc😀"_s, 4, u"abc…"_s},  // never half a character
    };
    for (const auto& c : cases)
        EXPECT_EQ(quotedEntry(c.text, c.max), c.want) << c.text.left(40).toStdString();
}
