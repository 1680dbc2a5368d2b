#include "ui/help_menu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTextBrowser>

#include "app/registry.h"
#include "core/settings_table.h"
#include "core/windows/main_window.h"
#include "support/fakes.h"
#include "ui/window_manager.h"

LYRNEX_TEST_KIND(gui);

using namespace Qt::StringLiterals;

namespace {

struct HelpMenu : ::testing::Test {
    FakePorts p;
    Tester t{p.ports()};
    WindowManager wm{t};
    QMainWindow* w = nullptr;
    QMenu* menu = nullptr;

    void SetUp() override {
        registerAllEvents(t);
        registerWindows(wm);
        t.st.program_folder = u"/tmp/ein Ordner/LYRNEX"_s;
        w = qobject_cast<QMainWindow*>(wm.build(MainWindow::window));
        ASSERT_NE(w, nullptr);
        menu = w->menuBar()->findChild<QMenu*>(u"lyrnexHelpMenu"_s);
        ASSERT_NE(menu, nullptr);
    }

    // Chooses the item of that caption and returns the text of the window it opens.
    QString open(const QString& item, const QString& window) {
        for (QAction* a : menu->actions())
            if (a->text() == item) a->trigger();
        auto* d = w->findChild<QDialog*>(window);
        if (!d || !d->isVisible()) return {};
        auto* text = d->findChild<QTextBrowser*>();
        return text ? text->toPlainText() : QString();
    }
};

}  // namespace

TEST_F(HelpMenu, IsTheLastMenuOfTheBar) {
    EXPECT_EQ(w->menuBar()->actions().last()->menu(), menu);
    EXPECT_EQ(menu->title(), u"ヘルプ"_s);
}

// The guide walks through a measurement and names the keys as the jog filter
// takes them.
TEST_F(HelpMenu, GuideNamesTheWorkflowTheKeysAndTheSimulator) {
    const QString guide = open(u"使い方"_s, u"lyrnexHelpGuide"_s);
    for (const QString& part :
         {u"鏡の中心"_s, u"ゾーン"_s, u"記録"_s, u"自動測定開始"_s, u"面精度"_s, u"Ctrl＋矢印"_s,
          u"Alt＋矢印"_s, u"10 倍"_s, u"1/10"_s, u"scripts/run.sh"_s, u"[SIMULATOR]"_s})
        EXPECT_TRUE(guide.contains(part)) << part.toStdString();
}

// The list of keys comes from the settings table: every key, under its section.
TEST_F(HelpMenu, SettingsKeysListEveryKeyOfTheTable) {
    const QString keys = open(u"設定ファイルのキー"_s, u"lyrnexHelpSettings"_s);
    ASSERT_FALSE(keys.isEmpty());
    for (const Setting& s : settingsTable()) {
        const QString row =
            u"["_s + QString::fromUtf8(s.section) + u"]\n"_s + QString::fromUtf8(s.key) + u"\n"_s;
        EXPECT_TRUE(keys.contains(row)) << s.section << " " << s.key;
    }
}

TEST_F(HelpMenu, AboutShowsVersionLicenceAndTheProgramFolderInUse) {
    const QString about = open(u"LYRNEX について"_s, u"lyrnexHelpAbout"_s);
    EXPECT_TRUE(about.contains(u"LYRNEX "_s + QString::fromUtf8(lyrnexVersion())))
        << about.toStdString();
    EXPECT_NE(QString::fromUtf8(lyrnexVersion()), u"unknown"_s);
    EXPECT_TRUE(about.contains(u"ライセンス"_s));
    EXPECT_TRUE(about.contains(u"/tmp/ein Ordner/LYRNEX"_s));
    // Asked again, the same window comes to the front.
    open(u"LYRNEX について"_s, u"lyrnexHelpAbout"_s);
    EXPECT_EQ(w->findChildren<QDialog*>(u"lyrnexHelpAbout"_s).size(), 1);
}
