#pragma once

#include <QDateTime>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

#include "session/session_file.h"

struct RzProfile;

// The history of a mirror: the session files of the data folder by date with
// their figures, and the overlay of chosen figures (and figures measured
// otherwise) against radius.

// What the list shows of one session file: the figure as it was reduced
// when the file was written. The list reads only that: the records, sweeps,
// settings and the figure's profile (most of the file) are left unparsed
// until the profile is asked for (readSessionProfile).
struct SessionSummary {
    QString path;
    QDateTime when;  // written; the file's time when the session does not say
    int measurement_no = 0;
    QString note;
    QString mirror;        // "200.0 mm f/5.00, R 2000.0 mm"
    QString error;         // the file could not be read (the rest is empty), or had no figure
    SessionFigure figure;  // without its profile, zone table and band until read
    bool profile_read = false;
    bool ok() const { return error.isEmpty() && figure.ok; }
};

// Keeps what was read of each file, by its size and time, so that listing
// the folder again reads only the files that changed.
class SessionCache {
public:
    const SessionSummary& summary(const QString& path);

private:
    struct Entry {
        qint64 size = -1;
        QDateTime modified;
        SessionSummary summary;
    };
    std::map<QString, Entry> entries_;
};

// Every session file (`*.lyrnex.json`) of `folder`, oldest first; a file
// that cannot be read is listed with its error.
std::vector<SessionSummary> listSessions(const QString& folder, SessionCache* cache = nullptr);

// Reads the figure's profile of a listed session, once; false when the file
// can no longer be read.
bool readSessionProfile(SessionSummary& s);

// One session as a row of the list: date, number, file, P-V, RMS, Strehl
// ratio, conic (with their 95 % intervals when measured), the note.
QStringList sessionRowTexts(const SessionSummary& s);
QStringList sessionRowHeaders();
// The list as CSV: a header row, then a row a session.
QStringList sessionListCsvLines(const std::vector<SessionSummary>& list);

// What the overlay plots against radius.
enum class OverlayQuantity { Wavefront, Surface };

struct OverlayCurve {
    QString label;
    std::vector<double> r_mm, nm;  // radii increasing; the quantity in nm
};
// A session's figure: its profile (wavefront; the surface is half).
OverlayCurve sessionCurve(const SessionSummary& s, OverlayQuantity q);
// A figure measured otherwise (surface heights): piston and focus (a + b r^2,
// weighted by area) taken out, as the reduction takes them out of its own.
OverlayCurve importedCurve(const RzProfile& p, OverlayQuantity q);
// a - b on a's radii where both have a value.
OverlayCurve differenceCurve(const OverlayCurve& a, const OverlayCurve& b);

// The overlay: every curve in its own colour with its label, and the
// difference, when given, dashed.
QImage drawOverlay(const std::vector<OverlayCurve>& curves, const OverlayCurve* difference,
                   OverlayQuantity q, QSize size = QSize(800, 480));
// The overlay as CSV: r in mm, then a column a curve (and the difference),
// at every millimetre out to the widest curve's edge; cells beyond a curve's
// edge empty.
QStringList overlayCsvLines(const std::vector<OverlayCurve>& curves,
                            const OverlayCurve* difference);
