/*
 * Runs the `--reduce` command line. It returns empty when `--reduce` is absent, so the caller goes
 * on. Otherwise it returns an exit code: 2 for bad arguments, 1 when a file cannot be read or
 * reduced, and 0 after printing. It parses every argument before it touches a file. Several files,
 * or a file whose first bytes mark it as a sweep, go to the scan reduction. A single sixtests file
 * is checked for size, parsed, turned into readings and reduced, and its figure, uncertainty and
 * zone table are printed to `out`.
 */
#include "reduce/reduce_command.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "reduce/figure_text.h"
#include "reduce/reduction.h"
#include "reduce/scan_reduce.h"
#include "reduce/set_figure.h"
#include "reduce/sixtests_input.h"
#include "reduce/uncertainty_text.h"

using namespace Qt::StringLiterals;

namespace {

// 1 << 20 is 1048576 bytes, 1 MiB.
constexpr qint64 kMaxFileBytes = 1 << 20;

const char* const kUsage =
    "usage: lyrnex --reduce FILE [--wavelength NM] [--conic K] [--obstruction MM]\n"
    "  FILE  a sixtests input written by LYRNEX (sixtests.txt or sixtests_win.txt), or\n"
    "        a sweep's file (<prefix>NN_SCAN.TXT); --reduce again with more sweeps of the\n"
    "        mirror at other rotations gives its astigmatism\n"
    "  NM    wavelength in nm for the figures in waves and the Strehl ratio (550)\n"
    "  K     target conic constant (the file's, or -1: the paraboloid)\n"
    "  MM    diameter of the central obstruction in mm (the file's, or 0)\n";

// Exit code 2 marks a command line that could not be used, apart from file or figure errors.
int usage(std::FILE* err, const QString& why) {
    printText(err, u"lyrnex: "_s + why + QLatin1Char('\n'));
    std::fputs(kUsage, err);
    return 2;
}

// The first bytes of a file: enough to tell a sweep's file by its title.
QByteArray headOf(const QString& path) {
    QFile f(path);
    // Returns an empty array, and so no sweep title, when the path is not a regular file or cannot
    // be opened.
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly)) return {};
    return f.read(64);
}

}  // namespace

std::optional<int> runReduceCommand(const QStringList& args, std::FILE* out, std::FILE* err) {
    const QString reduceOpt = u"--reduce"_s;
    // Scanning starts after the program name; the min keeps begin() + 1 from passing end() on an
    // empty list.
    const bool asked = std::any_of(
        args.begin() + std::min<qsizetype>(1, args.size()), args.end(),
        [&](const QString& a) { return a == reduceOpt || a.startsWith(reduceOpt + u'='); });
    if (!asked) return std::nullopt;

    QString path;
    QStringList paths;
    std::optional<double> wavelength, conic, obstruction;
    // An index loop, because commandOptionValue moves i onto a separate value.
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        auto value = [&](const QString& name, QString& v) {
            return commandOptionValue(args, i, name, v);
        };
        QString v;
        if (a == reduceOpt || a.startsWith(reduceOpt + u'=')) {
            if (!value(reduceOpt, v) || v.isEmpty()) return usage(err, u"--reduce needs a file"_s);
            // A repeated `--reduce` leaves path at the last file, while paths keeps them all.
            path = v;
            paths << v;
        } else if (a == u"--wavelength"_s || a.startsWith(u"--wavelength="_s)) {
            if (!value(u"--wavelength"_s, v))
                return usage(err, u"--wavelength needs a number of nm"_s);
            wavelength = commandNumber(v);
            // `!(x > 0)` refuses zero and negatives; commandNumber has already refused non-finite
            // values.
            if (!wavelength || !(*wavelength > 0))
                return usage(err,
                             u"--wavelength needs a positive number of nm, not \""_s + v + u'"');
        } else if (a == u"--conic"_s || a.startsWith(u"--conic="_s)) {
            if (!value(u"--conic"_s, v)) return usage(err, u"--conic needs a number"_s);
            conic = commandNumber(v);
            if (!conic) return usage(err, u"--conic needs a number, not \""_s + v + u'"');
        } else if (a == u"--obstruction"_s || a.startsWith(u"--obstruction="_s)) {
            if (!value(u"--obstruction"_s, v))
                return usage(err, u"--obstruction needs a diameter in mm"_s);
            obstruction = commandNumber(v);
            // An obstruction of 0 mm is accepted.
            if (!obstruction || *obstruction < 0)
                return usage(
                    err, u"--obstruction needs a diameter of 0 mm or more, not \""_s + v + u'"');
        } else {
            return usage(err, u"unknown argument with --reduce: "_s + a);
        }
    }

    // More than one file goes to the scan reduction whatever its content; a single file does so
    // only when its first 64 bytes name a sweep.
    if (paths.size() > 1 || isScanFile(headOf(path)))
        return reduceScanFiles(paths, wavelength, conic, obstruction, out, err);

    // A 160-zone file is about 4 kB: anything but a regular file of at most
    // 1 MiB is not one of ours (a device, a pipe, a mistaken path).
    const QFileInfo info(path);
    // A path that does not exist falls through to open() below, which reports the system's reason.
    if (info.exists() && !info.isFile()) {
        printText(err,
                  u"lyrnex: %1 is not a regular file; --reduce reads a sixtests input file\n"_s.arg(
                      path));
        return 1;
    }
    if (info.exists() && info.size() > kMaxFileBytes) {
        printText(
            err,
            u"lyrnex: %1 is larger than 1 MiB (%2 bytes); a sixtests input file is a few kB\n"_s
                .arg(path)
                .arg(info.size()));
        return 1;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        printText(err, u"lyrnex: cannot read %1: %2\n"_s.arg(path, file.errorString()));
        return 1;
    }
    // Reading one byte past the limit catches a file that grew after the size check, or whose size
    // was not known beforehand.
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (bytes.size() > kMaxFileBytes) {
        printText(
            err,
            u"lyrnex: %1 is larger than 1 MiB; a sixtests input file is a few kB\n"_s.arg(path));
        return 1;
    }
    const SixtestsParse parsed = parseSixtestsInput(bytes);
    if (!parsed.ok()) {
        printText(err, u"lyrnex: %1:%2: %3\n"_s.arg(path).arg(parsed.error_line).arg(parsed.error));
        return 1;
    }
    const SixtestsInput& s = parsed.input;

    // The reduction takes the zones outwards, each once; the file lists them
    // newest first, a zone as often as it was recorded: the readings of a
    // zone are its sets.
    ReductionInput geometry;
    geometry.aperture_mm = s.aperture_mm;
    geometry.fl_mm = s.fl_mm;
    // The reduction takes e = -K, so `--conic -1` gives e_target 1. The option, when present,
    // overrides the file's K.
    geometry.e_target = -(conic ? *conic : s.K_target);
    // Without `--wavelength`, ReductionInput's own default stays.
    if (wavelength) geometry.wavelength_nm = *wavelength;
    geometry.obstruction_mm = obstruction ? *obstruction : s.obstruction_mm;
    std::vector<SetReading> readings;
    // Readings pair up only as far as the shorter of the two lists.
    for (std::size_t i = 0; i < s.zone_mm.size() && i < s.knife_mm.size(); ++i)
        readings.push_back({s.zone_mm[i], s.knife_mm[i]});
    // An empty list of standard errors: the file carries none.
    const FigureWithUncertainty f = reduceWithUncertainty(setFigureInput(readings, {}, geometry));
    const ReductionInput& in = f.input.in;
    // Each reading starts with its own file line. When sets were formed, each zone is given the
    // line of its set's first reading, so that r.error.zone indexes a line.
    std::vector<int> lines = s.line;  // each zone's first line
    if (!f.input.sets.zones.empty()) {
        lines.clear();
        for (const ZoneSet& z : f.input.sets.zones)
            lines.push_back(s.line[static_cast<std::size_t>(z.readings.front())]);
    }
    const Reduction& r = f.figure;
    if (!r.ok()) {
        QString where;
        // A zone of -1, or one past the lines, gives the error no location.
        if (r.error.zone >= 0 && r.error.zone < static_cast<int>(lines.size()))
            where = u"line "_s + QString::number(lines[static_cast<std::size_t>(r.error.zone)]);
        printText(err, u"lyrnex: %1: %2\n"_s.arg(path, describeError(r.error, in, where)));
        return 1;
    }

    QStringList text;
    text << u"Mirror figure of %1 (sixtests %2 input)"_s.arg(
        QFileInfo(path).fileName(),
        s.version == SixtestsInput::Version::Windows ? u"Windows"_s : u"DOS"_s);
    text << u"aperture %1 mm, focal length %2 mm (R %3 mm), target conic K %4, %5 zones"_s
                .arg(s.aperture_mm)
                .arg(in.fl_mm)
                .arg(r.R_mm)
                .arg(-in.e_target)
                .arg(in.zone_mm.size());
    // This note is printed only when neither `--conic` nor the file gave the target.
    if (!conic && !s.conic_given)
        text << u"target conic: the DOS input names none; a paraboloid (K -1) is assumed "
                "unless --conic is given"_s;
    if (in.obstruction_mm > 0)
        text << u"central obstruction %1 mm: left out of P-V, RMS and Strehl ratio"_s.arg(
            in.obstruction_mm);
    // Appended only when mergeLine returns text.
    if (const QString m = mergeLine(in); !m.isEmpty()) text << m;
    text << figureLines(r)
         << uncertaintyLines(f.input, f.uncertainty,
                             [&s](int i) {
                                 // Readings are named by their line in the file, indexed by
                                 // reading number.
                                 return u"line "_s +
                                        QString::number(s.line[static_cast<std::size_t>(i)]);
                             })
         << QString() << zoneTableLines(r) << toleranceNote();
    printText(out, text.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    return 0;
}

std::optional<int> runReduceCommand(int argc, char** argv) {
    QStringList args;
    // Decoded with the local encoding, and printText encodes back with it.
    for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    return runReduceCommand(args, stdout, stderr);
}

void printText(std::FILE* f, const QString& s) {
    const QByteArray b = s.toLocal8Bit();
    // The bytes are written as they are, with no newline added.
    std::fwrite(b.constData(), 1, static_cast<std::size_t>(b.size()), f);
}

std::optional<double> commandNumber(const QString& s) {
    bool ok = false;
    const double v = s.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

bool commandOptionValue(const QStringList& args, qsizetype& i, const QString& name, QString& v) {
    if (args[i] == name) {
        // A name at the end of args has no value: false, with i unchanged.
        if (i + 1 >= args.size()) return false;
        v = args[++i];
        return true;
    }
    // The "--name=value" form: "--conic=-0.5" gives "-0.5", and "--reduce=" gives an empty value,
    // which the caller refuses.
    v = args[i].mid(name.size() + 1);
    return true;
}
