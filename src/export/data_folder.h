#pragma once

#include <QString>
#include <optional>

class Tester;
struct TesterState;

// The measurement files lie beside each other under the data-file prefix: the
// text of the main window's Text1, a folder and the start of a file name
// ("/home/op/DATA/M" names the folder /home/op/DATA/ and files M01...).

// The data-file prefix as the operator typed it.
QString dataFilePrefix(const Tester& t);

// The folder of a prefix: everything up to and including its last "/"; the
// empty text when it holds none.
QString dataFolderOf(const QString& prefix);

// The folder the measurement files lie in, which relative data-file names
// are taken from: the program folder, the working folder of the program,
// unless the state names another (the installed program's LYRNEX folder
// among the user's documents).
QString dataFolder(const TesterState& s);

// Makes the data folder when it is missing and is not the program folder (the
// installed program's folder is made by its first save); false when it is
// still missing.
bool makeDataFolder(const Tester& t);

// Where a data file of that name lies: a relative name is taken from the
// data folder.
QString dataFilePath(const Tester& t, const QString& name);

// CHECK_FOLDER: whether the folder of the data-file prefix exists. When it
// does not (or the prefix names no folder), the operator is told so, with the
// folder as typed, and the answer is false. Every data-file writer asks it
// before writing. A prefix in the data folder makes that folder first.
bool CHECK_FOLDER(Tester& t);

// Whether a data file of measurement number `number` already lies in the data
// folder: a file whose name is the prefix's file part, the number with at
// least two digits, then "." or "_" (the LIST file, the workbook, the figure
// text, the images).
bool dataNumberInUse(const Tester& t, int number);

// The first measurement number from `from` on (up to 32767) that no data file
// uses yet; nothing when every one is taken or the folder cannot be listed.
std::optional<int> nextFreeDataNumber(const Tester& t, int from);

// Tells the operator, on the status line, that the files of `paths` were
// saved there: "保存しました: " and the full paths.
void tellSaved(Tester& t, const QStringList& paths);

// "フォルダが存在しません。データは保存できません。", followed by the folder.
extern const char* const kNoDataFolder;
