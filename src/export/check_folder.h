#pragma once

#include <QString>

class Tester;

// The data-file prefix: the text of the main window's Text1, a folder and the
// beginning of a file name. A relative prefix is taken from the program
// folder, the program's working directory.
QString dataFilePrefix(const Tester& t);

// CHECK_FOLDER: whether the folder of the data-file prefix (up to its last
// "/") exists; when it does not, or the prefix names no folder, the operator
// is told and the answer is no.
bool CHECK_FOLDER(Tester& t);
