#pragma once

#include <QString>
#include <QStringList>

// The program folder: where LYRNEX.ini and the sixtests files live. Run from
// its build folder it is the folder of the executable; run from an installed
// location, whose folder the user cannot write, it is the user's own folder
// (`userFolder`, created at the first start). `--program-folder DIR` wins
// over both.
struct ProgramFolder {
    QString path;   // absolute, without a trailing "/" (except the root "/")
    QString error;  // set when the command line cannot be used
};

// `args` are the program's arguments after Qt has taken its own. An empty
// `userFolder` means the program is not installed.
ProgramFolder resolveProgramFolder(const QStringList& args, const QString& executableDir,
                                   const QString& userFolder = {});

// Whether the executable in `executableDir` is an installed LYRNEX: the
// installation puts the desktop entry at ../share/applications beside bin/.
bool isInstalledLocation(const QString& executableDir);

// $XDG_CONFIG_HOME/lyrnex; ~/.config/lyrnex when the variable is unset, empty
// or not an absolute path.
QString userProgramFolder();

// The user's own preferences that are not the tester's settings (the layout of
// the workspace, the language of the windows): preferences.ini in
// userProgramFolder(), never LYRNEX.ini.
QString userPreferencesFile();
