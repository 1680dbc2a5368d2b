#include "export/biff8.h"

#include <QHash>
#include <algorithm>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// Record types of the workbook stream.
enum : std::uint16_t {
    kBof = 0x0809,
    kEof = 0x000A,
    kInterfaceHdr = 0x00E1,
    kMms = 0x00C1,
    kInterfaceEnd = 0x00E2,
    kCodePage = 0x0042,
    kDsf = 0x0161,
    kWindowProtect = 0x0019,
    kProtect = 0x0012,
    kPassword = 0x0013,
    kBackup = 0x0040,
    kHideObj = 0x008D,
    kWindow1 = 0x003D,
    kDate1904 = 0x0022,
    kCalcPrecision = 0x000E,
    kBookBool = 0x00DA,
    kFont = 0x0031,
    kXf = 0x00E0,
    kStyle = 0x0293,
    kBoundSheet = 0x0085,
    kCountry = 0x008C,
    kSst = 0x00FC,
    kContinue = 0x003C,
    kExtSst = 0x00FF,
    kIndex = 0x020B,
    kCalcMode = 0x000D,
    kCalcCount = 0x000C,
    kRefMode = 0x000F,
    kIteration = 0x0011,
    kDelta = 0x0010,
    kSaveRecalc = 0x005F,
    kPrintHeaders = 0x002A,
    kPrintGridlines = 0x002B,
    kGridSet = 0x0082,
    kGuts = 0x0080,
    kDefaultRowHeight = 0x0225,
    kWsBool = 0x0081,
    kDefColWidth = 0x0055,
    kDimensions = 0x0200,
    kRow = 0x0208,
    kDbCell = 0x00D7,
    kLabelSst = 0x00FD,
    kNumber = 0x0203,
    kRk = 0x027E,
    kWindow2 = 0x023E,
};

constexpr int kMaxRecordData = 8224;   // the longest record body BIFF8 allows
constexpr int kMaxTextLength = 4000;   // fits one record with its header
constexpr std::uint16_t kCellXf = 15;  // the first cell format; 0-14 are style formats
constexpr int kRowHeight = 270;        // twips: 13.5 pt, the row of an 11 pt Gothic font
constexpr int kRowsPerBlock = 32;

// Little-endian record body.
class Body {
public:
    Body& u8(unsigned v) {
        b_.append(static_cast<char>(v & 0xFF));
        return *this;
    }
    Body& u16(unsigned v) { return u8(v).u8(v >> 8); }
    Body& u32(std::uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    Body& f64(double v) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        return u32(static_cast<std::uint32_t>(bits)).u32(static_cast<std::uint32_t>(bits >> 32));
    }
    Body& zeros(int n) {
        b_.append(n, '\0');
        return *this;
    }
    Body& bytes(const QByteArray& a) {
        b_.append(a);
        return *this;
    }
    const QByteArray& data() const { return b_; }
    int size() const { return static_cast<int>(b_.size()); }

private:
    QByteArray b_;
};

bool fitsOneByte(const QString& s) {
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 0x100; });
}

// The characters of a text after its option byte: one byte each when every
// character fits (the compressed form), else UTF-16LE.
QByteArray characters(const QString& s, bool compressed) {
    Body b;
    for (QChar c : s) compressed ? b.u8(c.unicode()) : b.u16(c.unicode());
    return b.data();
}

// Font and sheet names: length byte, option byte, characters.
QByteArray shortString(const QString& s) {
    const bool compressed = fitsOneByte(s);
    return Body().u8(s.size()).u8(compressed ? 0 : 1).bytes(characters(s, compressed)).data();
}

// Shared-string entries: 16-bit length, option byte, characters.
QByteArray longString(const QString& s) {
    const bool compressed = fitsOneByte(s);
    return Body().u16(s.size()).u8(compressed ? 0 : 1).bytes(characters(s, compressed)).data();
}

class Stream {
public:
    void record(std::uint16_t type, const Body& body) {
        Body head;
        head.u16(type).u16(body.size());
        s_.append(head.data()).append(body.data());
    }
    int pos() const { return static_cast<int>(s_.size()); }
    void patch32(int at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) s_[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
    QByteArray take() { return std::move(s_); }

private:
    QByteArray s_;
};

void bof(Stream& s, unsigned kind) {
    // BIFF8, built by Excel 97 (build 3515, 1996), written for Windows.
    s.record(kBof, Body().u16(0x0600).u16(kind).u16(0x0DBB).u16(0x07CC).u32(0x41).u32(0x06));
}

void fonts(Stream& s) {
    // Four fonts, as readers expect (the fifth index, 4, is never stored): the
    // Gothic of Japanese workbooks, 11 pt, Shift-JIS character set.
    const QString name = u"ＭＳ Ｐゴシック"_s;
    for (int i = 0; i < 4; ++i)
        s.record(kFont, Body()
                            .u16(220)     // height in twips
                            .u16(0)       // not italic, not struck out
                            .u16(0x7FFF)  // automatic colour
                            .u16(400)     // normal weight
                            .u16(0)       // no super- or subscript
                            .u8(0)        // no underline
                            .u8(3)        // modern family
                            .u8(128)      // Shift-JIS character set
                            .u8(0)
                            .bytes(shortString(name)));
}

void formats(Stream& s) {
    // Style formats 0-14 (0 is Normal), then the cell format every cell uses:
    // General, the default font, aligned to the bottom, no border or fill.
    auto xf = [&s](std::uint16_t font, std::uint16_t type, unsigned used) {
        s.record(kXf, Body()
                          .u16(font)
                          .u16(0)     // General
                          .u16(type)  // locked; style or cell with its parent
                          .u8(0x20)   // bottom aligned
                          .u8(0)
                          .u8(0)
                          .u8(used)
                          .u32(0)
                          .u32(0)
                          .u16(0x20C0));  // automatic pattern colours
    };
    xf(0, 0xFFF5, 0x00);
    for (int i = 1; i <= 14; ++i) xf(i <= 4 ? (i + 1) / 2 : 0, 0xFFF5, 0xF4);
    xf(0, 0x0001, 0x00);
    s.record(kStyle, Body().u16(0x8000).u8(0).u8(0xFF));  // built-in Normal on format 0
}

// The shared strings, split into CONTINUE records at string boundaries, and
// the index of every eighth (or more) string that EXTSST gives readers.
void sharedStrings(Stream& s, const QStringList& strings, std::uint32_t references) {
    const int perBucket = std::max(8, static_cast<int>(strings.size()) / 128 + 1);
    Body ext;
    ext.u16(perBucket);
    Body rec;
    rec.u32(references).u32(static_cast<std::uint32_t>(strings.size()));
    std::uint16_t type = kSst;
    for (int i = 0; i < strings.size(); ++i) {
        const QByteArray entry = longString(strings[i]);
        if (rec.size() + entry.size() > kMaxRecordData) {
            s.record(type, rec);
            rec = Body();
            type = kContinue;
        }
        if (i % perBucket == 0) ext.u32(s.pos() + 4 + rec.size()).u16(4 + rec.size()).u16(0);
        rec.bytes(entry);
    }
    s.record(type, rec);
    s.record(kExtSst, ext);
}

void globals(Stream& s, const QStringList& strings, std::uint32_t references, int& sheetPosAt) {
    bof(s, 0x0005);
    s.record(kInterfaceHdr, Body().u16(1200));
    s.record(kMms, Body().u16(0));
    s.record(kInterfaceEnd, Body());
    s.record(kCodePage, Body().u16(1200));  // texts are UTF-16
    s.record(kDsf, Body().u16(0));
    s.record(kWindowProtect, Body().u16(0));
    s.record(kProtect, Body().u16(0));
    s.record(kPassword, Body().u16(0));
    s.record(kBackup, Body().u16(0));
    s.record(kHideObj, Body().u16(0));
    s.record(kWindow1, Body()
                           .u16(0x0168)
                           .u16(0x001E)
                           .u16(0x3A5C)
                           .u16(0x2328)
                           .u16(0x0038)  // scroll bars and sheet tabs shown
                           .u16(0)       // the sheet is the active one
                           .u16(0)
                           .u16(1)
                           .u16(600));
    s.record(kDate1904, Body().u16(0));
    s.record(kCalcPrecision, Body().u16(1));
    s.record(kBookBool, Body().u16(0));
    fonts(s);
    formats(s);
    sheetPosAt = s.pos() + 4;
    s.record(kBoundSheet, Body().u32(0).u8(0).u8(0).bytes(shortString(u"Sheet1"_s)));
    s.record(kCountry, Body().u16(81).u16(81));  // Japan
    sharedStrings(s, strings, references);
    s.record(kEof, Body());
}

// One cell record; whole numbers in the RK form when they fit its 30 bits.
Body cellBody(const Sheet::Cell& c, const QHash<QString, int>& sst, std::uint16_t& type) {
    Body b;
    b.u16(c.row - 1).u16(c.col - 1).u16(kCellXf);
    if (const auto* t = std::get_if<QString>(&c.value)) {
        type = kLabelSst;
        b.u32(static_cast<std::uint32_t>(sst.value(t->left(kMaxTextLength))));
    } else if (const auto* i = std::get_if<std::int32_t>(&c.value);
               i && *i >= -(1 << 29) && *i < (1 << 29)) {
        type = kRk;
        b.u32((static_cast<std::uint32_t>(*i) << 2) | 0x2);
    } else {
        type = kNumber;
        b.f64(i ? static_cast<double>(*i) : std::get<double>(c.value));
    }
    return b;
}

// The cell table in blocks of 32 rows: the ROW records of the block, its
// cells, and a DBCELL that leads back to them. Returns the DBCELL positions.
std::vector<std::uint32_t> cellTable(Stream& s, const std::vector<Sheet::Cell>& cells,
                                     const QHash<QString, int>& sst) {
    std::vector<std::uint32_t> dbcells;
    std::size_t next = 0;
    while (next < cells.size()) {
        const int blockFirst = (cells[next].row - 1) / kRowsPerBlock * kRowsPerBlock + 1;
        const int blockEnd = blockFirst + kRowsPerBlock;
        std::size_t blockEndCell = next;
        while (blockEndCell < cells.size() && cells[blockEndCell].row < blockEnd) ++blockEndCell;

        const int firstRowPos = s.pos();
        int rows = 0;
        for (std::size_t i = next; i < blockEndCell;) {
            std::size_t j = i;
            while (j < blockEndCell && cells[j].row == cells[i].row) ++j;
            s.record(kRow, Body()
                               .u16(cells[i].row - 1)
                               .u16(cells[i].col - 1)
                               .u16(cells[j - 1].col)
                               .u16(kRowHeight)
                               .u16(0)
                               .u16(0)
                               .u32(0x000F0100));  // default format 15; fixed bit set
            ++rows;
            i = j;
        }
        // The first offset runs from the end of the first ROW record to the
        // first cell, the others from one row's first cell to the next one's.
        Body db;
        int offset = (rows - 1) * 20;
        int rowStart = s.pos();
        for (std::size_t i = next; i < blockEndCell; ++i) {
            if (i == next || cells[i].row != cells[i - 1].row) {
                db.u16(offset + (s.pos() - rowStart));
                offset = 0;
                rowStart = s.pos();
            }
            std::uint16_t type = 0;
            const Body b = cellBody(cells[i], sst, type);
            s.record(type, b);
        }
        dbcells.push_back(static_cast<std::uint32_t>(s.pos()));
        Body dbcell;
        dbcell.u32(static_cast<std::uint32_t>(s.pos() - firstRowPos)).bytes(db.data());
        s.record(kDbCell, dbcell);
        next = blockEndCell;
    }
    return dbcells;
}

void worksheet(Stream& s, const std::vector<Sheet::Cell>& cells, const QHash<QString, int>& sst) {
    bof(s, 0x0010);
    int firstRow = 0, endRow = 0, firstCol = 0, endCol = 0;  // 0-based, ends exclusive
    if (!cells.empty()) {
        firstRow = cells.front().row - 1;
        endRow = cells.back().row;
        firstCol = 255;
        for (const auto& c : cells) {
            firstCol = std::min(firstCol, c.col - 1);
            endCol = std::max(endCol, c.col);
        }
    }
    int blocks = 0;  // blocks of 32 rows holding cells, one DBCELL each
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (i == 0 || (cells[i].row - 1) / kRowsPerBlock != (cells[i - 1].row - 1) / kRowsPerBlock)
            ++blocks;
    const int indexAt = s.pos() + 4;
    Body index;
    index.u32(0).u32(firstRow).u32(endRow).u32(0).zeros(4 * blocks);
    s.record(kIndex, index);
    s.record(kCalcMode, Body().u16(1));
    s.record(kCalcCount, Body().u16(100));
    s.record(kRefMode, Body().u16(1));
    s.record(kIteration, Body().u16(0));
    s.record(kDelta, Body().f64(0.001));
    s.record(kSaveRecalc, Body().u16(1));
    s.record(kPrintHeaders, Body().u16(0));
    s.record(kPrintGridlines, Body().u16(0));
    s.record(kGridSet, Body().u16(1));
    s.record(kGuts, Body().u16(0).u16(0).u16(0).u16(0));
    s.record(kDefaultRowHeight, Body().u16(0).u16(kRowHeight));
    s.record(kWsBool, Body().u16(0x04C1));
    s.patch32(indexAt + 12, static_cast<std::uint32_t>(s.pos()));
    s.record(kDefColWidth, Body().u16(8));
    s.record(kDimensions, Body().u32(firstRow).u32(endRow).u16(firstCol).u16(endCol).u16(0));
    const std::vector<std::uint32_t> dbcells = cellTable(s, cells, sst);
    for (std::size_t i = 0; i < dbcells.size(); ++i)
        s.patch32(indexAt + 16 + 4 * static_cast<int>(i), dbcells[i]);
    s.record(kWindow2, Body()
                           .u16(0x06B6)  // grid, headers, zeros shown; selected, active
                           .u16(0)
                           .u16(0)
                           .u16(0x40)  // automatic grid colour
                           .u16(0)
                           .u16(0)
                           .u16(0)
                           .u32(0));
    s.record(kEof, Body());
}

}  // namespace

void Sheet::put(int row, int col, Value v) {
    if (row < 1 || row > kMaxRows || col < 1 || col > kMaxCols) return;
    cells_.push_back({row, col, std::move(v)});
}

std::vector<Sheet::Cell> Sheet::cells() const {
    std::vector<Cell> out = cells_;
    std::stable_sort(out.begin(), out.end(), [](const Cell& a, const Cell& b) {
        return a.row != b.row ? a.row < b.row : a.col < b.col;
    });
    // Of two cells at one place the later written stands last after the
    // stable sort; keep it.
    std::vector<Cell> unique;
    unique.reserve(out.size());
    for (auto& c : out) {
        if (!unique.empty() && unique.back().row == c.row && unique.back().col == c.col)
            unique.back() = std::move(c);
        else
            unique.push_back(std::move(c));
    }
    return unique;
}

QByteArray biff8WorkbookStream(const Sheet& sheet) {
    const std::vector<Sheet::Cell> cells = sheet.cells();
    QHash<QString, int> sst;
    QStringList strings;
    std::uint32_t references = 0;
    for (const auto& c : cells) {
        if (const auto* t = std::get_if<QString>(&c.value)) {
            const QString text = t->left(kMaxTextLength);
            ++references;
            if (!sst.contains(text)) {
                sst.insert(text, static_cast<int>(strings.size()));
                strings << text;
            }
        }
    }
    Stream s;
    int sheetPosAt = 0;
    globals(s, strings, references, sheetPosAt);
    s.patch32(sheetPosAt, static_cast<std::uint32_t>(s.pos()));
    worksheet(s, cells, sst);
    return s.take();
}
