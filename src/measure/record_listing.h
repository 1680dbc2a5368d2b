#pragma once

#include <QString>

struct RecordTable;

// The text of the DATA window's Label1: a header line and one line per record,
// each ended by a carriage return, in fixed columns for a fixed-pitch font.
QString RecordZoneListing(const RecordTable& table);
