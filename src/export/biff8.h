#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <variant>
#include <vector>

// The one worksheet of a workbook: cells by row and column (both counted from
// 1, column 1 is A), each a text, a whole number or a floating-point number.
// Writing a cell twice keeps the later value; a cell beyond row 65536 or
// column 256 (IV), the limits of the format, is left out.
class Sheet {
public:
    static constexpr int kMaxRows = 65536;
    static constexpr int kMaxCols = 256;

    using Value = std::variant<QString, std::int32_t, double>;
    struct Cell {
        int row;
        int col;
        Value value;
    };

    void text(int row, int col, const QString& v) { put(row, col, v); }
    void integer(int row, int col, std::int32_t v) { put(row, col, v); }
    void number(int row, int col, double v) { put(row, col, v); }

    // The cells in row order, each row in column order.
    std::vector<Cell> cells() const;

private:
    void put(int row, int col, Value v);
    std::vector<Cell> cells_;
};

// The Workbook stream of an Excel 97-2003 file (BIFF8) holding the sheet as
// "Sheet1": the globals (code page, fonts, cell formats, the Normal style, the
// sheet entry, the shared strings) and the worksheet. Texts are stored in
// UTF-16, whole numbers in the 30-bit RK form (which readers report as
// integers), other numbers as 8-byte doubles, bit for bit. Texts longer than
// 4000 characters are cut there.
QByteArray biff8WorkbookStream(const Sheet& sheet);
