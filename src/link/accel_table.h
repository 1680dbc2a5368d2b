#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

// The acceleration table as the ACCEL dialog checks it: groups of four
// characters, three digits and a separator ("100/090/080/060/"), the Y motor's
// pulse widths from the slowest (the starting speed) to the fastest; the X
// motor runs at each value plus the offset.
struct AccelTable {
    static constexpr int kMaxEntries = 16;

    int n = 0;                                      // entries read, 0 to 16
    std::array<std::int16_t, kMaxEntries + 1> T{};  // T[1] ... T[n]
    std::int16_t offset = 0;
    bool error = false;    // the check found a fault; the table is not sent
    QStringList messages;  // the faults, in the order the operator sees them
    QString report;        // the read-out of Label3, lines joined by CR LF
};

// Reads and checks the table text with the X offset. A blank at the
// separator place of a group, or the end of the text there, ends the table;
// at most 16 groups are read. The checks stop after the first entry that
// fails (after entry 1 when there are fewer than two entries).
AccelTable checkAccelTable(const QString& table, std::int16_t offset);
