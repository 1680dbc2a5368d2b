/*
 * Answers the command line `--reduce` on a session file. runSessionReduce accepts only that
 * reduction with the wavelength, conic and obstruction options. It gives back no value for
 * anything else, its own mistakes included, so the reduction command can answer instead.
 * reduceSessionFile reads the session and reduces its records with uncertainty. It then prints a
 * header, the figure, the uncertainty lines, the zone table and the tolerance note, and returns
 * exit status 0, or 1 with the reason on `err`.
 */
#include "session/session_command.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>

#include "core/numfmt.h"
#include "reduce/figure_text.h"
#include "reduce/records_figure.h"
#include "reduce/reduce_command.h"
#include "reduce/reduction.h"
#include "reduce/set_figure.h"
#include "reduce/uncertainty_text.h"
#include "session/session_file.h"

using namespace Qt::StringLiterals;

namespace {

// A file with the session suffix counts without being opened. Any other path must be a regular,
// readable file whose first 256 bytes pass looksLikeSession, which checks that the "format" key
// leads.
bool isSession(const QString& path) {
    if (isSessionFileName(path)) return true;
    QFile f(path);
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly)) return false;
    return looksLikeSession(f.read(256));
}

}  // namespace

std::optional<int> runSessionReduce(const QStringList& args, std::FILE* out, std::FILE* err) {
    // Only a plain reduction of one session file; every other command line,
    // its mistakes included, is the reduction command's to answer.
    QString path;
    std::optional<double> wavelength, conic, obstruction;
    // Starts at 1 to skip the program's name. Each option takes its value either after "=" or as
    // the next argument, so an option left last without a value gives no answer.
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        QString name = a, value;
        // "--conic=-1" splits into "--conic" and "-1". The eq > 0 test keeps an argument that
        // starts with "=" whole. An argument such as a bare path consumes the next one as its
        // value, then fails as an unknown name.
        if (const qsizetype eq = a.indexOf(u'='); a.startsWith(u"--"_s) && eq > 0) {
            name = a.left(eq);
            value = a.mid(eq + 1);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            return std::nullopt;
        }
        if (name == u"--reduce"_s) {
            // A second --reduce is not this command's to answer.
            if (!path.isEmpty()) return std::nullopt;
            path = value;
            continue;
        }
        // Every value must read as a number. The wavelength must be above zero and the obstruction
        // zero or more, while the conic may be any number. An out-of-range value or an unknown
        // name gives no answer, so the reduction command reports it.
        const std::optional<double> v = commandNumber(value);
        if (!v) return std::nullopt;
        if (name == u"--wavelength"_s && *v > 0)
            wavelength = v;
        else if (name == u"--conic"_s)
            conic = v;
        else if (name == u"--obstruction"_s && *v >= 0)
            obstruction = v;
        else
            return std::nullopt;
    }
    // Without a --reduce, or when the path is not a session, the command line is left to the
    // reduction command.
    if (path.isEmpty() || !isSession(path)) return std::nullopt;
    return reduceSessionFile(path, wavelength, conic, obstruction, out, err);
}

std::optional<int> runSessionReduce(int argc, char** argv) {
    QStringList args;
    // Converts with the local 8-bit encoding and keeps argv[0], which the loop above skips.
    for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    return runSessionReduce(args, stdout, stderr);
}

int reduceSessionFile(const QString& path, std::optional<double> wavelength_nm,
                      std::optional<double> conic, std::optional<double> obstruction_mm,
                      std::FILE* out, std::FILE* err) {
    const SessionRead read = readSession(path);
    if (!read.ok()) {
        printText(err, u"lyrnex: "_s + read.error + QLatin1Char('\n'));
        return 1;
    }
    const Session& s = *read.session;
    // With no wavelength given, 550 nm is used. A conic or obstruction given on the command line
    // replaces the one stored in the session.
    const FigureWithUncertainty f = reduceWithUncertainty(
        sessionFigureInput(s, wavelength_nm.value_or(550), conic, obstruction_mm));
    const ReductionInput& in = f.input.in;
    const Reduction& r = f.figure;
    if (!r.ok()) {
        // The error is described against the input the reduction was given, prefixed by the
        // program's name and the path.
        printText(err, u"lyrnex: %1: %2\n"_s.arg(path, describeError(r.error, in)));
        return 1;
    }
    QStringList text;
    // The measurement number is formatted through fmt with the pattern "00". A session with no
    // valid write time prints "date unknown".
    text << u"Mirror figure of %1 (LYRNEX session, measurement %2, %3)"_s.arg(
        QFileInfo(path).fileName(), fmt(s.measurement_no, "00"),
        s.written.isValid() ? s.written.toString(u"yyyy-MM-dd HH:mm"_s) : u"date unknown"_s);
    if (!s.note.isEmpty()) text << u"note: "_s + s.note;
    // The target is printed as K = -e_target, the inverse of how sessionFigureInput stores a given
    // conic. The aperture comes from the session's mirror; the focal length, R and zone count come
    // from the reduction.
    text << u"aperture %1 mm, focal length %2 mm (R %3 mm), target conic K %4, %5 zones"_s
                .arg(s.mirror.diameter_mm)
                .arg(in.fl_mm)
                .arg(r.R_mm)
                .arg(-in.e_target)
                .arg(in.zone_mm.size());
    // The obstruction line appears only when the obstruction used is above zero.
    if (in.obstruction_mm > 0)
        text << u"central obstruction %1 mm: left out of P-V, RMS and Strehl ratio"_s.arg(
            in.obstruction_mm);
    // mergeLine gives an empty string when there is nothing to report, and then no line is added.
    if (const QString m = mergeLine(in); !m.isEmpty()) text << m;
    const RecordTable table = sessionRecordTable(s);
    // Rejected readings are named through recordName on the same record table the reduction was
    // built from. The empty QString puts a blank line before the zone table.
    text << figureLines(r)
         << uncertaintyLines(f.input, f.uncertainty,
                             [&table](int i) { return recordName(table, 1, i); })
         << QString() << zoneTableLines(r) << toleranceNote();
    printText(out, text.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    return 0;
}
