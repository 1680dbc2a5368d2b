#pragma once

#include <QString>
#include <QStringList>

// The program folder: where LYRNEX.ini and the sixtests files live. It is the
// folder of the executable unless `--program-folder DIR` names another.
struct ProgramFolder {
    QString path;   // absolute, without a trailing "/" (except the root "/")
    QString error;  // set when the command line cannot be used
};

// `args` are the program's arguments after Qt has taken its own.
ProgramFolder resolveProgramFolder(const QStringList& args, const QString& executableDir);
