/*
 * Checks ProcessStarter.start on small shell scripts. The program is looked up first in the given
 * folder and then on the PATH. It runs with that folder as its working directory, and each
 * argument reaches it as exactly one argument, with no shell interpretation.
 */
#include "platform/program_starter.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

LYRNEX_TEST_KIND(unit);

using namespace Qt::StringLiterals;

namespace {

// The script runs on its own, so this polls every 20 ms, for up to 10 s, until the output ends
// with a newline, which shows printf has finished. It returns empty on timeout.
QByteArray waitForFile(const QString& path) {
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray b = f.readAll();
            if (b.endsWith('\n')) return b;
        }
        QThread::msleep(20);
    }
    return {};
}

void writeScript(const QString& path, const QByteArray& body) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n" + body);
    f.close();
    // Without the owner's execute bit the script could not be started.
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

TEST(ProcessStarter, ProgramInFolder_StartsThereWithArgumentsUntouchedByAShell) {
    QTemporaryDir dir;
    writeScript(dir.filePath(u"sixtests.exe"_s),
                "printf '%s|%s|%s\\n' \"$(pwd)\" \"$#\" \"$1\" > out.txt\n");
    ProcessStarter s;
    // If a shell parsed this, the semicolon would start a second command that creates "hacked".
    const QString arg = u"sixtests_win.txt; touch hacked"_s;
    ASSERT_TRUE(s.start(u"sixtests.exe"_s, {arg}, dir.path()));
    const QByteArray out = waitForFile(dir.filePath(u"out.txt"_s));
    // The expected output is the canonical path of the folder, one argument, and that argument
    // unchanged.
    EXPECT_EQ(out, QDir(dir.path()).canonicalPath().toUtf8() + "|1|" + arg.toUtf8() + "\n");
    EXPECT_FALSE(QFile::exists(dir.filePath(u"hacked"_s)));
}

TEST(ProcessStarter, ProgramNowhere_ReportsFailure_ProgramOnPathStarts) {
    QTemporaryDir dir;
    ProcessStarter s;
    // The first program is neither in the folder nor on the PATH; "true" is found on the PATH.
    EXPECT_FALSE(s.start(u"SIXGO.bat"_s, {}, dir.path()));
    EXPECT_TRUE(s.start(u"true"_s, {}, dir.path()));
}

}  // namespace
