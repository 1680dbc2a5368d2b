#pragma once

#include <QString>
#include <climits>
#include <cstdint>
#include <limits>
#include <span>
#include <variant>

#include "core/control_id.h"

struct TesterState;

// One key of LYRNEX.ini and the member of TesterState that holds it: the one
// home of its section, name, default and limits. The reader, the writer and the
// defaults of a new TesterState all work from this table.
struct Setting {
    using Member = std::variant<std::int16_t TesterState::*, std::int32_t TesterState::*,
                                double TesterState::*, QString TesterState::*>;
    // Where the writer takes the value from: the member, or what the operator
    // sees in a control of the main window (a scroll bar's value; the whole
    // number of 16 bits a text box holds, else the member; a text box's text
    // while code page 932 can hold it, else the key is left as it stands).
    enum class Source { Member, Bar, NumberBox, TextBox };
    // A number read outside [lo, hi]: the nearest end, or the default.
    enum class OutOfRange { Nearest, Default };

    const char* section;
    const char* key;
    Member member;
    double def = 0;               // numbers; a double member is read as a 32-bit whole number
    const char* defText = "";     // texts (UTF-8)
    int maxLen = 0;               // texts: most characters read
    bool emptyIsDefault = false;  // texts: an empty value reads as the default
    std::int64_t lo = std::numeric_limits<std::int64_t>::min();
    std::int64_t hi = std::numeric_limits<std::int64_t>::max();
    OutOfRange outOfRange = OutOfRange::Nearest;
    // Written only once the file held one of the keys so marked or one of
    // them left its default, so that a file that never used them keeps its
    // layout (the precision null's keys).
    bool writtenWhenUsed = false;
    Source source = Source::Member;
    const ControlId* shownIn = nullptr;  // the control of Bar, NumberBox and TextBox
};

// The keys that hold a path (the data-file prefix, the sound folder) come back
// whole up to the longest path the file system takes.
inline constexpr int kPathKeyMax = PATH_MAX;

// Every setting, by section.
std::span<const Setting> settingsTable();

// The order in which the settings are read and written (sections come back
// more than once in both, as LYRNEX.ini has always been laid out). OBX and
// OBY are read and never written.
std::span<const Setting* const> settingsReadOrder();
std::span<const Setting* const> settingsWriteOrder();

// Every member of the table set to its default.
void applySettingDefaults(TesterState& st);
