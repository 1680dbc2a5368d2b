#pragma once

#include <array>
#include <cstdint>

// One recorded zone null: which zone, where it lies on the mirror, where the
// knife stood and how bright the zone and the centre were at that moment.
struct MeasurementRecord {
    std::int16_t zone_no = 0;   // 1 = outermost zone
    std::int16_t zone_pix = 0;  // zone radius in image pixels
    double zone_pct = 0;        // zone radius in percent of the mirror radius
    double zone_mm = 0;         // zone radius in mm
    double knife_x = 0;         // knife X in mm
    double knife_y = 0;         // knife Y in mm, the value compared with theory
    double lum_centre = 0;      // always unfiltered
    double lum_left = 0;        // filtered or unfiltered, as DFCHK said when recorded
    double lum_right = 0;
    double lum_diff = 0;  // right minus left
    // The pass of the automatic measurement that read it (1 for a record taken
    // by hand), when it was taken on the program's monotonic clock (ms; -1:
    // unknown), and the standard error of knife_y that the reading itself
    // showed (mm; 0: none estimated).
    std::int16_t set = 1;
    std::int64_t time_ms = -1;
    double knife_y_se = 0;
    // Rejected by the run that read it: too far from the same zone's other
    // readings. It stays in the table and its files; the figure leaves it out.
    bool rejected = false;
};

// The recorded zone nulls of one measurement, in the order they were taken.
// Slots are numbered 1 ... 160 (slot 0 exists and is never used); records
// 1 ... n_kiroku are valid. Cancelling and clearing only lower n_kiroku, so a
// slot keeps its old fields until a later record overwrites it.
struct RecordTable {
    static constexpr int kSlots = 160;

    std::array<MeasurementRecord, kSlots + 1> slot{};
    std::int16_t n_kiroku = 0;
    // Records 1 ... n_saved are held in a LIST file or a workbook; records
    // beyond it would be lost with the table.
    std::int16_t n_saved = 0;
    // A reopened session's records, shown for viewing and reduction: nothing
    // is recorded into them, cancelled or cleared.
    bool read_only = false;

    bool hasUnsaved() const { return n_kiroku > n_saved; }

    MeasurementRecord& operator[](int i) { return slot[static_cast<std::size_t>(i)]; }
    const MeasurementRecord& operator[](int i) const { return slot[static_cast<std::size_t>(i)]; }
};
