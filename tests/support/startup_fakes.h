/*
 * Gives start-up tests a Tester on the recording fakes, plus an instance lock that reports
 * whatever `running` holds and an end request that only counts calls. StartupRig places the
 * program folder in a fresh temporary directory, optionally one subfolder down. It registers the
 * start-up handlers and reads and writes LYRNEX.ini there.
 */
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/startup.h"
#include "platform/instance_lock.h"
#include "platform/process_end.h"
#include "support/fakes.h"

class FakeInstanceLock final : public InstanceLock {
public:
    bool running = false;
    bool anotherRunning() override { return running; }
};

class FakeProcessEnd final : public ProcessEnd {
public:
    int requests = 0;
    void requestEnd() override { ++requests; }
};

// A tester on a fresh program folder of its own, wired to recording fakes,
// with the handlers of start-up registered.
struct StartupRig {
    FakePorts p;
    FakeInstanceLock lock;
    FakeProcessEnd end;
    QTemporaryDir tmp;
    // This relies on t being declared after p, lock and end, so ports() hands the Tester members
    // that already exist.
    Tester t{ports()};

    explicit StartupRig(const QString& subFolder = {}) {
        QString folder = tmp.path();
        if (!subFolder.isEmpty()) {
            QDir(folder).mkpath(subFolder);
            folder += QLatin1Char('/') + subFolder;
        }
        t.st.program_folder = folder;
        registerStartupEvents(t);
    }
    Ports ports() {
        Ports r = p.ports();
        r.instance = &lock;
        r.end = &end;
        return r;
    }
    QString folder() const { return t.st.program_folder; }
    QString ini() const { return folder() + QStringLiteral("/LYRNEX.ini"); }
    void writeIni(const QByteArray& bytes) const {
        QFile f(ini());
        if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    }
    QByteArray readIni() const {
        QFile f(ini());
        // A missing or unreadable file reads as empty bytes.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool start() { return StartUp(t); }
};
