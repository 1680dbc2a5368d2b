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
    // Where the measurement files go (the LIST files, workbooks, images,
    // AUTOLOG.TXT, the sixtests inputs): the program folder, except for the
    // installed program in the user's folder, whose files go to a folder the
    // user sees (`documentsFolder`), not into the hidden configuration.
    QString dataFolder;
    // The user's own folder of an installed program is in use.
    bool userFolder = false;
};

// `args` are the program's arguments after Qt has taken its own. An empty
// `userFolder` means the program is not installed. `documentsFolder` is the
// data folder of the installed program (made when first written, not here).
ProgramFolder resolveProgramFolder(const QStringList& args, const QString& executableDir,
                                   const QString& userFolder = {},
                                   const QString& documentsFolder = {});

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

// The user's documents folder as the desktop names it: XDG_DOCUMENTS_DIR of
// `userDirs` (the text of user-dirs.dirs: lines XDG_DOCUMENTS_DIR="$HOME/Documents",
// the value quoted or not, "$HOME" or "${HOME}" standing for `home`, the last
// line winning), else the environment's XDG_DOCUMENTS_DIR `environment`, else
// `home`/Documents. A value that is not an absolute folder is passed over.
QString documentsFolderFrom(const QByteArray& userDirs, const QString& home,
                            const QString& environment = {});

// documentsFolderFrom() on $XDG_CONFIG_HOME/user-dirs.dirs (~/.config when
// the variable is unset or not absolute), no file counting as empty.
QString userDocumentsFolder();

// Where the installed program's measurement files go: LYRNEX in the user's
// documents folder.
QString installedDataFolder();

// $XDG_DATA_HOME/lyrnex; ~/.local/share/lyrnex when the variable is unset,
// empty or not an absolute path.
QString userDataFolder();
