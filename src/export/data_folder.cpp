#include "export/data_folder.h"

#include <QDir>
#include <QFileInfo>

#include "core/operator.h"
#include "core/tester.h"
#include "core/windows/main_window.h"

const char* const kNoDataFolder = "フォルダが存在しません。データは保存できません。";

QString dataFilePrefix(const Tester& t) { return t.ui[MainWindow::Text1].text; }

QString dataFolderOf(const QString& prefix) {
    const qsizetype slash = prefix.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : prefix.left(slash + 1);
}

QString dataFilePath(const Tester& t, const QString& name) {
    return QDir(t.st.program_folder).filePath(name);
}

bool CHECK_FOLDER(Tester& t) {
    const QString folder = dataFolderOf(dataFilePrefix(t));
    // Without a "/" the prefix names no folder at all; a file of the folder's
    // name is no folder either.
    if (!folder.isEmpty() && QFileInfo(dataFilePath(t, folder)).isDir()) return true;
    t.ports.op.message(QString::fromUtf8(kNoDataFolder) + folder);
    return false;
}
