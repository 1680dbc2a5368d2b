#pragma once

#include <cstdint>
#include <optional>

#include "link/controller_link.h"

class AutoLog;
class Tester;
struct PassesResult;
struct TesterState;

// The automatic measurement: from the selected zone inward, n_zone zones each
// searched along Y until the filtered left and right zone luminances agree,
// recorded, imaged and logged in AUTOLOG.TXT. With SETS above 1 the zones are
// read SETS times, each pass the other way round (outward, inward, ...), the
// first zone read again after every pass, and the drift of the null over the
// passes is taken out of every record (reading_passes.h).

// How a run ended.
enum class AutoOutcome {
    Finished,     // every zone done: count line, graph, end signal
    RangeStop,    // the knife left OBX or OBY at the end of a zone
    Stopped,      // the operator stopped it (MAN, the dialog's stop, the program's end)
    LinkFailure,  // a move did not go through to the stage controller (see Y_STEP01)
};

// Sees a run as it goes (the headless run prints from it).
class AutoRunTap {
public:
    virtual ~AutoRunTap() = default;
    // The run's data files take measurement number `to`: those of `from` exist.
    virtual void numberMovedOn(Tester& t, int from, int to) = 0;
    // Zone `zone` of `zones` is about to be searched; the first zone's null
    // becomes the origin.
    virtual void zoneStarted(Tester& t, int zone, int zones) = 0;
    // Step `step` of at most `limit` has taken its reading (the luminances are
    // those of this reading, the knife where it was read).
    virtual void stepRead(Tester& t, int zone, int step, int limit) = 0;
    // Zone `zone` of `zones` has just been recorded as the last record of the
    // table; `nulled` is false when its null test never passed (the step limit
    // ran out and the zone was recorded where the last step left the knife).
    virtual void zoneRecorded(Tester& t, int zone, int zones, bool nulled) = 0;
    // With SETS above 1: pass `pass` of `sets` begins (its zones follow); the
    // first zone has been read again after pass `pass` (not a record), its null
    // at `knifeY`; the passes' readings have been analysed.
    virtual void passStarted(Tester&, int /*pass*/, int /*sets*/) {}
    virtual void referenceRead(Tester&, int /*pass*/, double /*knifeY*/) {}
    virtual void setsAnalysed(Tester&, const PassesResult&) {}
};

// The main window's auto_Click: with the frame timer running, stops it, runs
// AUTO_SEQ and starts the timer again, so that the live image returns however
// the run ended; with the timer stopped, only starts it again and returns
// nothing.
std::optional<AutoOutcome> auto_Click(Tester& t);

// The sequence itself; the caller has stopped the frame timer. The run ends
// after the innermost zone even when fewer zones than n_zone lie inward of the
// first; AUTOG's Label16 then says how many zones it recorded and which of
// them without a null. Data files of the measurement number are never
// replaced: when it has files already, the run takes the next free number.
AutoOutcome AUTO_SEQ(Tester& t);

// The null test of one reading: both filtered zone luminances strictly
// between 30 and 130 and their difference strictly within OKERR.
bool NullTestPasses(const TesterState& s);

// One level move along Y: its log line, then LV1, LV2 or LV3 hundredths of a
// millimetre towards `direction` (0 or less counts as negative). The outcome
// of the jog that did not go through, or ok() when every one did.
LinkOutcome LEVEL_STEP(Tester& t, AutoLog& log, int level, int direction);

// |n| Y jogs of 0.01 mm (YP01 when n > 0, YM01 otherwise) and of 0.10 mm
// (YP10, YM10). At the first jog that does not go through (refused, timed
// out, failed, or answered with an error mark) the rest is not made and its
// outcome is returned; ok() when every jog went through.
LinkOutcome Y_STEP01(Tester& t, std::int32_t n);
LinkOutcome Y_STEP10(Tester& t, std::int32_t n);

// The main window's sound tests: the start sound (NM_SOUND + ST_SOUND) and the
// end sound (NM_SOUND + EN_SOUND), played to their end, then "成功" or "失敗".
void sound_test(Tester& t);
void sound_test_en(Tester& t);

// Texts of a run.
inline constexpr const char* kRangeX = " ＸＹステージのＸ範囲外";
inline constexpr const char* kRangeY = " ＸＹステージのＹ範囲外";
inline constexpr const char* kBeepProgram = "beep.exe";
