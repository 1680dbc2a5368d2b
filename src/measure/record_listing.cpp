/*
 * Builds the DATA window's listing text from the record table, one header row and then one
 * fixed-width row per record from slot 1 to n_kiroku.
 */
#include "measure/record_listing.h"

#include "core/numfmt.h"
#include "core/record_table.h"

using namespace Qt::StringLiterals;

QString RecordZoneListing(const RecordTable& table) {
    // Each row ends in a bare carriage return (character 13), with no line feed; an empty table
    // leaves only the header.
    const QString cr(QChar(13));
    const QString two = u"  "_s;
    QString out = u"NO    Z   PIX  R:mm   %      X      Y      C     L     R   ERR "_s + cr;
    for (int i = 1; i <= table.n_kiroku; ++i) {
        const MeasurementRecord& r = table[i];
        out += fmt(i, "000") + u"   "_s + fmt(r.zone_no, "00") + two + fmt(r.zone_pix, "000") +
               two + fmt(r.zone_mm, "000.0") + two + fmt(r.zone_pct, "00.0") + two +
               fmt(r.knife_x, "0.000") + two + fmt(r.knife_y, "0.00") + two +
               fmt(r.lum_centre, "000") + two + fmt(r.lum_left, "000") + two +
               fmt(r.lum_right, "000") + two + fmt(r.lum_diff, "000") + cr;
    }
    return out;
}
