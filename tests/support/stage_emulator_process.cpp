/*
 * Runs the stage emulator as a child process that logs received bytes and its state to files in
 * its own temporary folder. The process prints the pseudo-terminal path as its first line. start()
 * stops any earlier run first, and stop() clears the path. attach() then points a Tester's port at
 * that path.
 */
#include "support/stage_emulator_process.h"

#include <QFile>

#include "core/tester.h"

using namespace Qt::StringLiterals;

namespace {
QString emulatorProgram() { return QStringLiteral(LYRNEX_BINARY_DIR "/stage_emulator"); }
}  // namespace

bool StageEmulatorProcess::start(const QStringList& options) {
    stop();
    if (!dir_.isValid()) return false;
    QStringList args = options;
    args << u"--log"_s << dir_.filePath(u"received.bin"_s) << u"--state"_s
         << dir_.filePath(u"state.txt"_s) << u"--die-with-parent"_s;
    proc_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    proc_.start(emulatorProgram(), args);
    if (!proc_.waitForStarted(5000)) return false;
    // Reads until a whole first line has arrived. Each wait allows up to 5 s, and a wait that
    // times out stops the child and makes start() fail.
    while (!proc_.canReadLine()) {
        if (!proc_.waitForReadyRead(5000)) {
            stop();
            return false;
        }
    }
    path_ = QString::fromLocal8Bit(proc_.readLine()).trimmed();
    return !path_.isEmpty();
}

void StageEmulatorProcess::stop() {
    if (proc_.state() != QProcess::NotRunning) {
        proc_.terminate();
        // The process is asked to terminate first and is killed only if it is still running after
        // 3 s.
        if (!proc_.waitForFinished(3000)) {
            proc_.kill();
            proc_.waitForFinished(3000);
        }
    }
    path_.clear();
}

QByteArray StageEmulatorProcess::receivedBytes() const {
    QFile f(dir_.filePath(u"received.bin"_s));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

QString StageEmulatorProcess::state() const {
    QFile f(dir_.filePath(u"state.txt"_s));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(f.readAll()).trimmed();
}

void StageEmulatorProcess::attach(Tester& t, const QString& portName) const {
    t.st.COMX = portName;
    t.st.ports_map[portName] = path_;
    t.st.COM_INIT = 1;
}
