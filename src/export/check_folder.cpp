/*
 * Reads the data-file prefix from the main window's Text1. It both resolves that prefix against
 * the program folder and checks that the prefix's folder exists before data is saved.
 */
#include "export/check_folder.h"

#include <QDir>
#include <QFileInfo>

#include "app/operator.h"
#include "app/tester.h"

namespace {

// Empty when the main window or its Text1 is not found, which both callers treat as no prefix.
QString text1(const Tester& t) {
    const Form* main = t.ui.find(QStringLiteral("MainWindow"));
    const Control* box = main ? main->find(QStringLiteral("Text1")) : nullptr;
    return box ? box->text : QString();
}

}  // namespace

QString dataFilePrefix(const Tester& t) {
    const QString prefix = text1(t);
    // An empty prefix stays empty rather than becoming the program folder itself.
    return prefix.isEmpty() ? prefix : QDir(t.st.program_folder).filePath(prefix);
}

bool CHECK_FOLDER(Tester& t) {
    const QString prefix = text1(t);
    // Without a "/" the prefix names no folder at all: refused like a missing one.
    const QString folder = prefix.left(prefix.lastIndexOf(QLatin1Char('/')) + 1);
    if (!folder.isEmpty() && QFileInfo(QDir(t.st.program_folder).filePath(folder)).isDir())
        return true;
    t.ports.op->message(QStringLiteral("フォルダが存在しません。データは保存できません。") +
                        folder);
    return false;
}
