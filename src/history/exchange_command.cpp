/*
 * Handles the command-line export and report before the tester starts, and returns nothing when no
 * argument after the program name asks for --report or --export. The arguments are parsed into a
 * file, a kind, a target and the figure options. The target must not exist yet. The figure is then
 * loaded with loadMeasuredFigure, turned into bytes (wft, rz text, CSV or a PDF report) and
 * written with writeFileAtomically, and the absolute path is printed. Exit codes are 2 for a
 * misuse (via usage), 1 for a missing, unloadable or unwritable file, and 0 on success.
 */
#include "history/exchange_command.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <memory>

#include "history/figure_exchange.h"
#include "history/figure_report.h"
#include "history/figure_source.h"
#include "platform/atomic_file.h"
#include "reduce/reduce_command.h"

using namespace Qt::StringLiterals;

namespace {

// Printed after the reason of every misuse.
const char* const kUsage =
    "usage: lyrnex --reduce FILE --export wft|rz|csv OUT [--wavelength NM] [--conic K]\n"
    "              [--obstruction MM]\n"
    "  FILE  a sixtests input written by LYRNEX or a sweep's file (<prefix>NN_SCAN.TXT)\n"
    "  wft   the wavefront map of the interferogram-analysis program (256 x 256, waves)\n"
    "  rz    the surface error against radius: r in mm, z in nm, under a # header\n"
    "  csv   the readings the figure comes from\n"
    "  OUT   the file to write; an existing file is never replaced\n"
    "       lyrnex --report FILE [OUT] [--wavelength NM] [--conic K] [--obstruction MM]\n"
    "  the one-page PDF report of FILE, written to OUT (FILE's name with _report.pdf\n"
    "  beside it when not given); the shadowgram is the first zone's image saved beside\n"
    "  FILE, when there is one\n";

// Returns 2, which keeps misuses apart from the 1 that file failures return.
int usage(std::FILE* err, const QString& why) {
    printText(err, u"lyrnex: "_s + why + QLatin1Char('\n'));
    std::fputs(kUsage, err);
    return 2;
}

// Matches both the bare option and the "name=value" form: "--conic=-1" matches --conic, but
// "--conical" does not.
bool isOption(const QString& a, const QString& name) {
    return a == name || a.startsWith(name + u'=');
}

// Lines are joined with LF and end with a final newline, so an empty list gives a single "\n".
QByteArray textBytes(const QStringList& lines) { return (lines.join(u'\n') + u'\n').toUtf8(); }

// The report's default name: FILE's name up to its first dot, "_report.pdf",
// in FILE's folder.
QString reportPath(const QString& file) {
    // baseName stops at the first dot, so "mirror.run1.txt" gives "mirror_report.pdf" in the same
    // folder.
    const QFileInfo info(file);
    return info.dir().filePath(info.baseName() + u"_report.pdf"_s);
}

int writeReport(const QString& path, QString target, const FigureOptions& opt, std::FILE* out,
                std::FILE* err) {
    if (target.isEmpty()) target = reportPath(path);
    // The target is checked before the figure is loaded, so an existing file costs no loading.
    if (QFileInfo::exists(target)) {
        printText(err, u"lyrnex: %1 already exists; it is not replaced\n"_s.arg(target));
        return 1;
    }
    FigureLoad load = loadMeasuredFigure(path, opt);
    if (!load.figure) {
        printText(err, u"lyrnex: "_s + load.error + u'\n');
        return 1;
    }
    MeasuredFigure& m = *load.figure;
    // The report's text and plot need fonts: an application without a display.
    std::unique_ptr<QGuiApplication> app;
    // The report's fonts need a GUI application. One is made only when none exists, and it is
    // destroyed when the function returns. argc and argv are static because QGuiApplication keeps
    // referring to them while it lives.
    if (!QCoreApplication::instance()) {
        // The offscreen platform is used unless the environment already names a platform.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "lyrnex";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    // A figure without an image path takes the first zone's image saved beside FILE, when there is
    // one.
    if (m.image_path.isEmpty()) {
        const QFileInfo info(path);
        m.image_path = firstZoneImagePath(info.absolutePath(), info.baseName());
    }
    const QByteArray pdf = figureReportPdf(m, reportShadowgram(m));
    // An empty PDF counts as a failure to write.
    if (pdf.isEmpty() || !writeFileAtomically(target, pdf)) {
        printText(err, u"lyrnex: cannot write %1\n"_s.arg(target));
        return 1;
    }
    printText(out, u"lyrnex: wrote %1\n"_s.arg(QFileInfo(target).absoluteFilePath()));
    return 0;
}

}  // namespace

std::optional<int> runExchangeCommand(const QStringList& args, std::FILE* out, std::FILE* err) {
    // Skips the program name; the min keeps an empty list from stepping past its end.
    const auto from = args.begin() + std::min<qsizetype>(1, args.size());
    // The mode is fixed before parsing. When --report appears, any --reduce or --export falls into
    // the unknown-argument branch.
    const bool report =
        std::any_of(from, args.end(), [](const QString& a) { return isOption(a, u"--report"_s); });
    const bool asked = report || std::any_of(from, args.end(), [](const QString& a) {
                           return isOption(a, u"--export"_s);
                       });
    if (!asked) return std::nullopt;

    QString path, kind, target;
    FigureOptions opt;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        auto value = [&](const QString& name, QString& v) {
            return commandOptionValue(args, i, name, v);
        };
        QString v;
        if (report && isOption(a, u"--report"_s)) {
            if (!value(u"--report"_s, v) || v.isEmpty())
                return usage(err, u"--report needs a file"_s);
            path = v;
            // The optional OUT is the next argument unless it starts with "--".
            if (i + 1 < args.size() && !args[i + 1].startsWith(u"--"_s)) target = args[++i];
        } else if (!report && isOption(a, u"--reduce"_s)) {
            if (!value(u"--reduce"_s, v) || v.isEmpty())
                return usage(err, u"--reduce needs a file"_s);
            // A second --reduce is refused, even though the message speaks of --export.
            if (!path.isEmpty()) return usage(err, u"--export takes one file"_s);
            path = v;
        } else if (!report && isOption(a, u"--export"_s)) {
            // The argument after the kind is always taken as the target, even when it starts with
            // "--".
            if (!value(u"--export"_s, v) || i + 1 >= args.size())
                return usage(err, u"--export needs a kind (wft, rz or csv) and a file"_s);
            kind = v;
            target = args[++i];
        } else if (isOption(a, u"--wavelength"_s)) {
            if (!value(u"--wavelength"_s, v))
                return usage(err, u"--wavelength needs a number of nm"_s);
            opt.wavelength_nm = commandNumber(v);
            // The negated comparison refuses zero, negatives and NaN alike.
            if (!opt.wavelength_nm || !(*opt.wavelength_nm > 0))
                return usage(err,
                             u"--wavelength needs a positive number of nm, not \""_s + v + u'"');
        } else if (isOption(a, u"--conic"_s)) {
            if (!value(u"--conic"_s, v)) return usage(err, u"--conic needs a number"_s);
            opt.conic = commandNumber(v);
            if (!opt.conic) return usage(err, u"--conic needs a number, not \""_s + v + u'"');
        } else if (isOption(a, u"--obstruction"_s)) {
            if (!value(u"--obstruction"_s, v))
                return usage(err, u"--obstruction needs a diameter in mm"_s);
            opt.obstruction_mm = commandNumber(v);
            // Zero is allowed here, unlike for the wavelength.
            if (!opt.obstruction_mm || *opt.obstruction_mm < 0)
                return usage(
                    err, u"--obstruction needs a diameter of 0 mm or more, not \""_s + v + u'"');
        } else {
            // Any other argument ends the parse, including a bare file name given without its
            // option.
            return usage(
                err,
                u"unknown argument with %1: "_s.arg(report ? u"--report"_s : u"--export"_s) + a);
        }
    }
    // writeReport does its own checks of the target and the file; path is always set here, because
    // reaching report mode means the loop met --report and required its file.
    if (report) return writeReport(path, target, opt, out, err);
    if (path.isEmpty()) return usage(err, u"--export needs --reduce FILE"_s);
    // The kind is checked only after parsing, so a wrong kind is reported even when the file or
    // target is also missing.
    if (kind != u"wft"_s && kind != u"rz"_s && kind != u"csv"_s)
        return usage(err, u"--export takes wft, rz or csv, not \""_s + kind + u'"');
    if (target.isEmpty()) return usage(err, u"--export needs a file to write"_s);
    if (QFileInfo::exists(target)) {
        printText(err, u"lyrnex: %1 already exists; it is not replaced\n"_s.arg(target));
        return 1;
    }

    const FigureLoad load = loadMeasuredFigure(path, opt);
    if (!load.figure) {
        printText(err, u"lyrnex: "_s + load.error + u'\n');
        return 1;
    }
    const MeasuredFigure& m = *load.figure;
    // csv is the last choice, since the kind was already limited to the three names.
    const QByteArray bytes = kind == u"wft"_s  ? wftFileBytes(m)
                             : kind == u"rz"_s ? textBytes(rzFileLines(m))
                                               : textBytes(readingsCsvLines(m));
    if (!writeFileAtomically(target, bytes)) {
        printText(err, u"lyrnex: cannot write %1\n"_s.arg(target));
        return 1;
    }
    printText(out, u"lyrnex: wrote %1\n"_s.arg(QFileInfo(target).absoluteFilePath()));
    return 0;
}

std::optional<int> runExchangeCommand(int argc, char** argv) {
    QStringList args;
    // Arguments are decoded with the locale's 8-bit encoding.
    for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    return runExchangeCommand(args, stdout, stderr);
}
