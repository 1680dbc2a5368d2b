#include "ui/language.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include "app/registry.h"
#include "core/display_text.h"
#include "core/windows/all_windows.h"
#include "core/windows/main_window.h"
#include "export/export_rig.h"
#include "support/fakes.h"
#include "ui/qt_ports.h"
#include "ui/window_manager.h"

LYRNEX_TEST_KIND(unit);

using namespace Qt::StringLiterals;
using lang::Language;

TEST(Language, ChosenFromTheLocaleVariablesInTheirOrder) {
    const struct {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        Language expected;
    } cases[] = {
        {"", "", "ja_JP.UTF-8", Language::Japanese},
        {"", "", "ja_JP.eucJP", Language::Japanese},
        {"", "", "ja", Language::Japanese},
        {"", "", "en_US.UTF-8", Language::English},
        {"", "", "en_GB", Language::English},
        {"", "", "C", Language::English},
        {"", "", "C.UTF-8", Language::English},
        {"", "", "POSIX", Language::English},
        {"", "", "", Language::English},
        // No English translation of a language but English: the design's Japanese.
        {"", "", "de_DE.UTF-8", Language::Japanese},
        {"", "", "fr_FR@euro", Language::Japanese},
        // LC_ALL over LC_MESSAGES over LANG.
        {"", "en_US.UTF-8", "ja_JP.UTF-8", Language::English},
        {"", "ja_JP.UTF-8", "en_US.UTF-8", Language::Japanese},
        {"ja_JP.UTF-8", "en_US.UTF-8", "en_US.UTF-8", Language::Japanese},
        {"C", "ja_JP.UTF-8", "ja_JP.UTF-8", Language::English},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lang::fromLocale(QString::fromUtf8(c.lcAll), QString::fromUtf8(c.lcMessages),
                                   QString::fromUtf8(c.lang)),
                  c.expected)
            << c.lcAll << " | " << c.lcMessages << " | " << c.lang;
}

TEST(Language, TheMenuChoiceIsStoredAndWinsOverTheLocale) {
    QTemporaryDir dir;
    const QString prefs = dir.filePath(u"preferences.ini"_s);
    const QByteArray lcAll = qgetenv("LC_ALL");
    qputenv("LC_ALL", "ja_JP.UTF-8");
    EXPECT_EQ(lang::chosen(prefs), Language::Japanese);
    ASSERT_TRUE(lang::store(prefs, Language::English));
    EXPECT_EQ(lang::chosen(prefs), Language::English);
    qputenv("LC_ALL", "en_US.UTF-8");
    ASSERT_TRUE(lang::store(prefs, Language::Japanese));
    EXPECT_EQ(lang::chosen(prefs), Language::Japanese);
    qputenv("LC_ALL", lcAll);
}

namespace {
// English for the test's time; the other tests of the program see Japanese.
struct English {
    English() { EXPECT_TRUE(lang::install(Language::English)); }
    ~English() { lang::install(Language::Japanese); }
};

bool hasJapanese(const QString& s) {
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if ((u >= 0x3000 && u <= 0x9FFF) || (u >= 0xFF00 && u <= 0xFFEF)) return true;
    }
    return false;
}
}  // namespace

TEST(Language, ShownTextsAreTranslatedWholeByNumbersByPatternsAndByLines) {
    EXPECT_EQ(lang::shown(u"はい(&Y)"_s), u"はい(&Y)"_s) << "Japanese until English is installed";
    English en;
    const struct {
        QString japanese;
        QString english;
    } cases[] = {
        {u"はい(&Y)"_s, u"&Yes"_s},
        {u"  はい(&Y) "_s, u"  &Yes "_s},
        {u"LYRNEX 12.5"_s, u"LYRNEX 12.5"_s},
        {u"言語の設定を保存できません: /tmp/x"_s, u"Cannot save the language setting: /tmp/x"_s},
        {u"はい(&Y)\nいいえ(&N)"_s, u"&Yes\n&No"_s},
        {u"はい(&Y)\r\nいいえ(&N)\r"_s, u"&Yes\r\n&No\r"_s},
        // A read-out of numbers.
        {u"z=1 pix=130  zone=86.7%  r=92.9mm  中=134  左= 00.0   右= -1.5   差=00.0"_s,
         u"z=1 pix=130  zone=86.7%  r=92.9mm  C=134  L= 00.0   R= -1.5   D=00.0"_s},
        {u"ナイフをYに -0.001 mm 動かす"_s, u"Move the knife -0.001 mm along Y"_s},
        // Parts of a message put together with a name.
        {u"COM7が使えません"_s, u"COM7 cannot be used"_s},
        // Patterns whose parts are shown in turn.
        {u"左右（Ｘ）のギア比の「x1」は使えません。前の値 3 のままです。"_s,
         u"gear ratio of left-right (X): \"x1\" cannot be used. The value stays 3."_s},
        {u"「焦点距離（鏡中心)mm」は正の数値を入力して下さい。"_s,
         u"Enter a positive number for \"Focal length (centre) mm\"."_s},
        // Full-width signs and digits of an untranslated text made plain.
        {u"未知（１２）"_s, u"未知(12)"_s},
        // No translation: shown as it is.
        {u"未知の文"_s, u"未知の文"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lang::shown(c.japanese), c.english) << c.japanese.toStdString();
    // A window's own context (its tr()) finds the one translation too.
    EXPECT_EQ(QCoreApplication::translate("SomeWindow", "はい(&Y)"), u"&Yes"_s);
    // The captions the core paints into its plots follow the windows.
    EXPECT_EQ(displayText(u"半径 (mm)"_s), u"Radius (mm)"_s);
}

LYRNEX_TEST_KIND(gui);

namespace {

// Texts that stay as they are in English: the name of the Japanese language
// in its own menu item, and the units and signs of the read-outs.
const QSet<QString> kKeptTexts = {
    u"日本語"_s,
};

struct VisibleTexts {
    QStringList found;  // "WINDOW: text"
    void add(const char* window, const QString& what, const QString& s) {
        if (!hasJapanese(s) || kKeptTexts.contains(s)) return;
        QString line = s;
        line.replace(u'\n', u"\\n"_s);
        found << QLatin1String(window) + u" "_s + what + u": "_s + line;
    }
};

void collect(VisibleTexts& v, const char* window, QWidget* root) {
    v.add(window, u"title"_s, root->windowTitle());
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    for (QWidget* w : std::as_const(widgets)) {
        if (!w->isVisibleTo(root) && !qobject_cast<QMenu*>(w)) continue;
        v.add(window, u"tool tip"_s, w->toolTip());
        if (auto* l = qobject_cast<QLabel*>(w)) v.add(window, u"label"_s, l->text());
        if (auto* b = qobject_cast<QAbstractButton*>(w)) v.add(window, u"button"_s, b->text());
        if (auto* g = qobject_cast<QGroupBox*>(w)) v.add(window, u"group"_s, g->title());
        if (auto* m = qobject_cast<QMenu*>(w)) v.add(window, u"menu"_s, m->title());
        if (auto* co = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < co->count(); ++i) v.add(window, u"list"_s, co->itemText(i));
            v.add(window, u"list hint"_s, co->placeholderText());
        }
    }
    for (QAction* a : root->findChildren<QAction*>()) {
        if (!a->isVisible()) continue;
        v.add(window, u"menu item"_s, a->text());
        v.add(window, u"menu tip"_s, a->toolTip());
    }
}

}  // namespace

// Every window built in English and every button and menu item clicked once
// (each window then holds the texts its handlers give it, and the messages of
// those clicks are what a message box would show): no text the operator sees
// is left in Japanese, but for the few kept above, and every push button says
// what it does in a tool tip.
TEST(Language, EveryWindowAndItsMessagesAreInEnglish) {
    English en;
    QTemporaryDir folder;
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(folder.path());
    FakePorts p;
    p.op.answers.assign(200, false);
    Tester t(p.ports());
    t.st.program_folder = folder.path();
    registerAllEvents(t);
    WindowManager wm(t);
    registerWindows(wm);
    for (const WindowDecl* w : declaredWindows()) ASSERT_NE(wm.build(*w), nullptr) << w->name;
    for (const WindowDecl* w : declaredWindows())
        for (int i = 0; i < w->count; ++i) {
            const ControlId c{w, i};
            if (c == MainWindow::QuitMenu || !t.events.has(c, Event::Click)) continue;
            t.events.fire(c, Event::Click);
        }
    for (const WindowDecl* w : declaredWindows()) t.ui[*w].shown = true;
    wm.refreshAll();

    VisibleTexts v;
    QStringList noTip;
    for (const WindowDecl* w : declaredWindows()) {
        QWidget* root = wm.window(*w);
        collect(v, w->name, root);
        for (auto* b : root->findChildren<QPushButton*>())
            if (b->isVisibleTo(root) && b->toolTip().isEmpty())
                noTip << QLatin1String(w->name) + u"."_s + b->objectName();
    }
    for (const auto& m : p.op.shown) v.add("message", u"box"_s, lang::shown(m.text));
    v.found.removeDuplicates();
    EXPECT_TRUE(v.found.isEmpty()) << v.found.join(u'\n').toStdString();
    EXPECT_TRUE(noTip.isEmpty()) << noTip.join(u' ').toStdString();
    // The language menu is found in either language.
    auto* main = qobject_cast<QMainWindow*>(wm.window(MainWindow::window));
    QStringList top;
    for (QAction* a : main->menuBar()->actions()) top << a->text();
    EXPECT_TRUE(top.contains(u"Language"_s)) << top.join(u' ').toStdString();
    QDir::setCurrent(cwd);
}

// The menu stores the choice in the preferences file, for the next start.
TEST(Language, TheLanguageMenuStoresTheChoice) {
    QTemporaryDir config;
    const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    FakePorts p;
    Tester t(p.ports());
    registerAllEvents(t);
    WindowManager wm(t);
    registerWindows(wm);
    auto* main = qobject_cast<QMainWindow*>(wm.build(MainWindow::window));
    QMenu* menu = nullptr;
    for (QAction* a : main->menuBar()->actions())
        if (a->text() == u"言語 / Language"_s) menu = a->menu();
    ASSERT_NE(menu, nullptr);
    QStringList names;
    for (QAction* a : menu->actions()) names << a->text();
    ASSERT_EQ(names, (QStringList{u"日本語"_s, u"English"_s}));
    EXPECT_TRUE(menu->actions()[0]->isChecked()) << "the language in use is ticked";
    menu->actions()[1]->trigger();
    EXPECT_EQ(lang::chosen(config.filePath(u"lyrnex/preferences.ini"_s)), Language::English);
    EXPECT_EQ(lang::current(), Language::Japanese) << "the windows change at the next start";
    bool told = false;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
            told = box->text().contains(u"next start"_s);
            box->close();
        }
    EXPECT_TRUE(told) << "the operator is told when it takes effect";
    if (configHome.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", configHome);
}

namespace {
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

// The files keep their Japanese whatever the language of the windows: three
// records taken and saved with the English buttons and menu are the LIST and
// sixtests files of the Japanese program, byte for byte.
TEST_F(ExportRig, FilesWrittenFromTheEnglishWindowsAreTheJapaneseOnes) {
    English en;
    WindowManager wm(t);
    registerWindows(wm);
    auto* main = qobject_cast<QMainWindow*>(wm.build(MainWindow::window));
    t.main().shown = true;
    wm.refreshAll();
    auto* record = main->findChild<QPushButton*>(QLatin1String(MainWindow::Record.name()));
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->text(), u"Record"_s);
    const struct {
        int zone, pix;
        double x, y, lum;
    } rows[] = {{1, 144, 0.5, 0, 80}, {2, 134, 0.5, -0.0432, 75.5}, {3, 89, -0.25, -0.9876, 60.12}};
    for (const auto& r : rows) {
        t.st.pos_zone = static_cast<std::int16_t>(r.zone);
        t.st.pos_zone_p = static_cast<std::int16_t>(r.pix);
        t.st.POS_X_MM = r.x;
        t.st.POS_Y_MM = r.y;
        t.st.lum_c = r.lum;
        t.st.lum_l = r.lum - 1.04;
        t.st.lum_r = r.lum + 0.26;
        t.st.lum_d = 1.3;
        record->click();
    }
    auto* saveList = main->findChild<QAction*>(QLatin1String(MainWindow::SaveListMenu.name()));
    ASSERT_NE(saveList, nullptr);
    EXPECT_EQ(saveList->text(), u"Results (LIST)"_s);
    saveList->trigger();
    const QString golden = QStringLiteral(LYRNEX_TEST_DATA "/export/");
    EXPECT_EQ(fileBytes(dir.filePath(u"data/M03.TXT"_s)), fileBytes(golden + u"list_three.TXT"_s));
    EXPECT_EQ(fileBytes(t.st.program_folder + u"/sixtests_win.txt"_s),
              fileBytes(golden + u"sixtests_win_three.txt"_s));
}

// The message boxes of the operator port show the English of the core's
// Japanese message, buttons included.
TEST(Language, MessageBoxesAreInEnglish) {
    English en;
    QtOperator op;
    QString text, yes, no;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        text = box->text();
        yes = box->button(QMessageBox::Yes)->text();
        no = box->button(QMessageBox::No)->text();
        box->button(QMessageBox::No)->click();
    });
    EXPECT_FALSE(op.ask(u"記録をクリアしてもいいですか？"_s));
    EXPECT_EQ(text, u"Clear the records?"_s);
    EXPECT_EQ(yes, u"&Yes"_s);
    EXPECT_EQ(no, u"&No"_s);
}
