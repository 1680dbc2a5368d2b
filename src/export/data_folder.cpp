#include "export/data_folder.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

#include "core/numfmt.h"
#include "core/operator.h"
#include "core/tester.h"
#include "core/windows/main_window.h"

const char* const kNoDataFolder = "フォルダが存在しません。データは保存できません。";

QString dataFilePrefix(const Tester& t) { return t.ui[MainWindow::Text1].text; }

QString dataFolderOf(const QString& prefix) {
    const qsizetype slash = prefix.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : prefix.left(slash + 1);
}

QString dataFolder(const TesterState& s) {
    return s.data_folder.isEmpty() ? s.program_folder : s.data_folder;
}

bool makeDataFolder(const Tester& t) {
    const QString folder = dataFolder(t.st);
    if (QFileInfo(folder).isDir()) return true;
    // Only a data folder of its own is made: a program folder that is gone
    // stays gone, and its writers say so.
    const TesterState& s = t.st;
    if (s.data_folder.isEmpty() ||
        QDir::cleanPath(s.data_folder) == QDir::cleanPath(s.program_folder))
        return false;
    return QDir().mkpath(folder);
}

QString dataFilePath(const Tester& t, const QString& name) {
    return QDir(dataFolder(t.st)).filePath(name);
}

void tellSaved(Tester& t, const QStringList& paths) {
    QStringList full;
    for (const QString& p : paths)
        full << QDir::cleanPath(QDir(dataFolder(t.st)).absoluteFilePath(p));
    t.ports.op.notice(u"保存しました: "_s + full.join(u"、"_s));
}

bool CHECK_FOLDER(Tester& t) {
    const QString folder = dataFolderOf(dataFilePrefix(t));
    // The data folder itself, or a folder in it, is looked for after the data
    // folder is made: the installed program's is made by its first save.
    if (!folder.isEmpty()) {
        const QString base = QDir::cleanPath(QDir(dataFolder(t.st)).absolutePath());
        const QString wanted = QDir::cleanPath(dataFilePath(t, folder));
        if (wanted == base || wanted.startsWith(base + QLatin1Char('/'))) makeDataFolder(t);
    }
    // Without a "/" the prefix names no folder at all; a file of the folder's
    // name is no folder either.
    if (!folder.isEmpty() && QFileInfo(dataFilePath(t, folder)).isDir()) return true;
    t.ports.op.message(QString::fromUtf8(kNoDataFolder) + folder);
    return false;
}

namespace {

// The names in the data folder that start with the prefix's file part.
struct DataFolderNames {
    QString stem;
    QStringList names;
};

DataFolderNames dataFolderNames(const Tester& t) {
    const QString prefix = dataFilePrefix(t);
    const QString folder = dataFolderOf(prefix);
    DataFolderNames out;
    out.stem = prefix.mid(folder.size());
    const QDir dir(dataFilePath(t, folder.isEmpty() ? u"."_s : folder));
    for (const QString& name :
         dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (name.startsWith(out.stem)) out.names << name;
    return out;
}

bool usedIn(const DataFolderNames& d, int number) {
    const QString start = d.stem + fmt(number, "00");
    for (const QString& name : d.names) {
        if (name.size() <= start.size() || !name.startsWith(start)) continue;
        const QChar next = name[start.size()];
        if (next == QLatin1Char('.') || next == QLatin1Char('_')) return true;
    }
    return false;
}

}  // namespace

bool dataNumberInUse(const Tester& t, int number) { return usedIn(dataFolderNames(t), number); }

std::optional<int> nextFreeDataNumber(const Tester& t, int from) {
    const DataFolderNames d = dataFolderNames(t);
    for (int n = from; n <= 32767; ++n)
        if (!usedIn(d, n)) return n;
    return std::nullopt;
}
