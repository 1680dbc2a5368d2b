#include "export/biff8.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

LYRNEX_TEST_KIND(unit);

using namespace Qt::StringLiterals;

namespace {

struct Record {
    int pos;  // of its header in the stream
    int type;
    QByteArray body;
};

int u16(const QByteArray& b, int at) {
    return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8;
}
std::uint32_t u32(const QByteArray& b, int at) {
    return static_cast<std::uint32_t>(u16(b, at)) | static_cast<std::uint32_t>(u16(b, at + 2))
                                                        << 16;
}

std::vector<Record> records(const QByteArray& s) {
    std::vector<Record> out;
    for (int p = 0; p + 4 <= s.size();) {
        const int len = u16(s, p + 2);
        out.push_back({p, u16(s, p), s.mid(p + 4, len)});
        p += 4 + len;
    }
    return out;
}

// A sheet of several row blocks and more shared strings than one record holds.
Sheet bigSheet() {
    Sheet s;
    for (int r = 1; r <= 1000; r += (r % 50 == 0 ? 37 : 1)) {
        s.text(r, 2, u"ゾーン %1 の測定値、左右の輝度と理論値との差"_s.arg(r));
        s.number(r, 4, r * 0.25);
        if (r % 3 == 0) s.integer(r, 1, r);
    }
    return s;
}

// Readers that jump through the stream (Excel among them) follow the
// positions the stream keeps of its own records; libfreexl and LibreOffice
// read it from the start and never look at them.
TEST(Biff8Test, StoredPositions_LeadToTheRecordsTheyName) {
    const QByteArray stream = biff8WorkbookStream(bigSheet());
    const std::vector<Record> recs = records(stream);
    ASSERT_EQ(recs.back().pos + 4 + recs.back().body.size(), stream.size());
    std::map<int, const Record*> at;
    for (const auto& r : recs) at[r.pos] = &r;
    auto typeAt = [&](std::uint32_t pos) {
        const auto it = at.find(static_cast<int>(pos));
        return it == at.end() ? -1 : it->second->type;
    };
    auto first = [&](int type) {
        for (const auto& r : recs)
            if (r.type == type) return &r;
        return static_cast<const Record*>(nullptr);
    };

    // The sheet entry names the worksheet's BOF.
    const Record* sheet = first(0x0085);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(typeAt(u32(sheet->body, 0)), 0x0809);
    EXPECT_GT(u32(sheet->body, 0), 0u);

    // INDEX: the default column width and every DBCELL, in order.
    const Record* index = first(0x020B);
    ASSERT_TRUE(index);
    EXPECT_EQ(typeAt(u32(index->body, 12)), 0x0055);
    std::vector<std::uint32_t> dbcells;
    for (const auto& r : recs)
        if (r.type == 0x00D7) dbcells.push_back(static_cast<std::uint32_t>(r.pos));
    ASSERT_EQ(static_cast<int>(index->body.size()), 16 + 4 * static_cast<int>(dbcells.size()));
    for (std::size_t i = 0; i < dbcells.size(); ++i)
        EXPECT_EQ(u32(index->body, 16 + 4 * static_cast<int>(i)), dbcells[i]);
    const Record* dims = first(0x0200);
    ASSERT_TRUE(dims);
    EXPECT_EQ(u32(index->body, 4), u32(dims->body, 0));
    EXPECT_EQ(u32(index->body, 8), u32(dims->body, 4));

    // Each DBCELL leads back to the first ROW of its block and from there to
    // the first cell of each row, rows in the order of their ROW records.
    int blocksSeen = 0;
    for (std::uint32_t dbPos : dbcells) {
        const Record& db = *at[static_cast<int>(dbPos)];
        const int rowPos = static_cast<int>(dbPos - u32(db.body, 0));
        ASSERT_EQ(typeAt(rowPos), 0x0208);
        std::vector<int> rows;
        for (int p = rowPos; typeAt(p) == 0x0208; p += 20) rows.push_back(u16(at[p]->body, 0));
        ASSERT_EQ(static_cast<int>(db.body.size()), 4 + 2 * static_cast<int>(rows.size()));
        int cell = rowPos + 20;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            cell += u16(db.body, 4 + 2 * static_cast<int>(k));
            ASSERT_TRUE(at.count(cell)) << "block " << blocksSeen << " row " << rows[k];
            const Record& c = *at[cell];
            EXPECT_TRUE(c.type == 0x00FD || c.type == 0x0203 || c.type == 0x027E);
            EXPECT_EQ(u16(c.body, 0), rows[k]);
            const Record& before = *std::prev(at.find(cell))->second;
            EXPECT_TRUE(before.type == 0x0208 || u16(before.body, 0) != rows[k]);
        }
        ++blocksSeen;
    }
    EXPECT_GE(blocksSeen, 10);

    // EXTSST: every bucket's first string, by stream position and by its
    // offset in the SST or CONTINUE record holding it.
    std::vector<std::pair<int, int>> strings;  // stream position, record offset
    for (const auto& r : recs) {
        if (r.type != 0x00FC && r.type != 0x003C) continue;
        for (int p = r.type == 0x00FC ? 8 : 0; p < r.body.size();) {
            strings.emplace_back(r.pos + 4 + p, 4 + p);
            const int cch = u16(r.body, p);
            p += 3 + cch * ((r.body[p + 2] & 1) ? 2 : 1);
        }
    }
    const Record* ext = first(0x00FF);
    ASSERT_TRUE(ext);
    const int perBucket = u16(ext->body, 0);
    ASSERT_GE(perBucket, 8);
    const int buckets = (static_cast<int>(strings.size()) + perBucket - 1) / perBucket;
    ASSERT_EQ(ext->body.size(), 2 + 8 * buckets);
    for (int k = 0; k < buckets; ++k) {
        EXPECT_EQ(static_cast<int>(u32(ext->body, 2 + 8 * k)), strings[k * perBucket].first);
        EXPECT_EQ(u16(ext->body, 6 + 8 * k), strings[k * perBucket].second);
    }
    const Record* sst = first(0x00FC);
    EXPECT_EQ(static_cast<int>(u32(sst->body, 4)), static_cast<int>(strings.size()));
    EXPECT_TRUE(first(0x003C));  // the strings did fill more than one record
}

}  // namespace
