#include "export/check_folder.h"

#include <QDir>
#include <QFileInfo>

#include "app/operator.h"
#include "app/tester.h"

QString dataFilePrefix(const Tester& t) {
    const Form* main = t.ui.find(QStringLiteral("MainWindow"));
    const Control* text1 = main ? main->find(QStringLiteral("Text1")) : nullptr;
    const QString prefix = text1 ? text1->text : QString();
    return prefix.isEmpty() ? prefix : QDir(t.st.program_folder).filePath(prefix);
}

bool CHECK_FOLDER(Tester& t) {
    const Form* main = t.ui.find(QStringLiteral("MainWindow"));
    const Control* text1 = main ? main->find(QStringLiteral("Text1")) : nullptr;
    const QString prefix = text1 ? text1->text : QString();
    const QString folder = prefix.left(prefix.lastIndexOf(QLatin1Char('/')) + 1);
    if (!folder.isEmpty() && QFileInfo(QDir(t.st.program_folder).filePath(folder)).isDir())
        return true;
    t.ports.op->message(QStringLiteral("フォルダが存在しません。データは保存できません。") +
                        folder);
    return false;
}
