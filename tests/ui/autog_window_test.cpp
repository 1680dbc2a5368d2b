/*
 * GUI tests of the 自動測定 dialog. The fixture builds a Tester and all its windows with the working
 * folder moved to a temporary directory. Its event pump calls back into the test, so the dialog
 * can be inspected in the middle of a run. One test opens the dialog from the menu, runs テストモード１
 * on two samples and checks the progress, the stop button and the result. The other opens it and
 * checks that every visible caption and button has room for its text.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "app/registry.h"
#include "core/windows/autog.h"
#include "core/windows/graph.h"
#include "core/windows/main_window.h"
#include "support/fakes.h"
#include "ui/window_manager.h"
#include "zones/mirror_geometry.h"
#include "zones/zone_table.h"

LYRNEX_TEST_KIND(gui);

using namespace Qt::StringLiterals;

namespace {

// Each processEvents call the program makes during a run invokes `each`. This is the only way a
// test sees the dialog while a run started by a click is still going.
class WatchingPump final : public EventPump {
public:
    std::function<void()> each;
    void processEvents() override {
        if (each) each();
    }
};

struct AutogWindowTest : ::testing::Test {
    QTemporaryDir dir;
    QString old = QDir::currentPath();
    FakePorts p;
    WatchingPump pump;
    std::unique_ptr<Tester> t;
    std::unique_ptr<WindowManager> wm;

    AutogWindowTest() {
        // The working folder is changed for the test's lifetime. The destructor destroys the
        // windows before it restores the folder.
        QDir::setCurrent(dir.path());
        Ports ports{p.op, p.clock, pump, p.os};
        t = std::make_unique<Tester>(ports);
        wm = std::make_unique<WindowManager>(*t);
        registerAllEvents(*t);
        registerWindows(*wm);
        wm->build(MainWindow::window);
        // Routes the Tester's refresh requests to every built window, so that state changes reach
        // the widgets.
        t->refreshView = [this] { wm->refreshAll(); };
        SetupMirrorBars(*t);
        ResetZoneTable(*t);
        t->st.f_stop = t->st.C_stop = 1;
        t->st.DFCHK = 1;
        t->main()[MainWindow::Check1].checked = 1;
        t->main()[MainWindow::Timer1].enabled = true;
        t->main()[MainWindow::Text1].text = dir.filePath(u"m"_s);
        wm->refreshAll();
    }
    ~AutogWindowTest() override {
        wm.reset();
        QDir::setCurrent(old);
    }
    QWidget* autog() const { return wm->window(AUTOG::window); }
    template <typename W>
    W* child(const char* name) const {
        return autog()->findChild<W*>(QString::fromUtf8(name));
    }
};

}  // namespace

// 自動測定 from the menu, a run in テストモード１ from its button: the progress
// shows zone and step while the run goes, the count stands at the end.
TEST_F(AutogWindowTest, MenuOpensDialog_TestModeOneRunShowsProgressAndCount) {
    // With two zones, the progress text later reads "ゾーン 2 / 2".
    t->st.n_zone = 2;
    auto* menu = wm->window(MainWindow::window)->findChild<QAction*>(u"AUTOEX"_s);
    ASSERT_NE(menu, nullptr);
    menu->trigger();
    ASSERT_NE(autog(), nullptr);
    EXPECT_TRUE(autog()->isVisible());
    EXPECT_EQ(autog()->windowTitle(), u"自動測定"_s);
    for (const char* name : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8",
                             "Text9", "Text10"})
        EXPECT_NE(child<QLineEdit>(name), nullptr) << name;
    for (const char* name :
         {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "Label8", "Label9",
          "Label10", "Label11", "Label13", "Label14", "Label15", "Label16"})
        EXPECT_NE(child<QLabel>(name), nullptr) << name;
    EXPECT_NE(child<QGroupBox>("Frame1"), nullptr);
    EXPECT_EQ(child<QCheckBox>("Check1")->text(), u"開始終了時にブザー"_s);
    EXPECT_EQ(child<QLabel>("Label8")->text(),
              u"１０以上は１０単位（１０，２０，３０・・・）で指定する。"_s +
                  QString(18, QLatin1Char(' ')) +
                  u"移動量は、レベル１＞レベル２＞レベル３ になるように指定する"_s);
    // Before any run, Command8, the stop button, is disabled.
    EXPECT_FALSE(child<QPushButton>("Command8")->isEnabled());

    QLineEdit* samples = child<QLineEdit>("Text5");
    // Selecting the text first makes the typed 2 replace it. The run then takes two samples, which
    // shows as NSAMP 2, n_kiroku 2 and a final progress value of 2.
    samples->selectAll();
    QTest::keyClicks(samples, u"2"_s);

    QString seen;
    bool stopOffered = false;
    // On every pump call, this records Label16 the first time the progress bar reads 1, and notes
    // whether Command8 was ever enabled during the run.
    pump.each = [&] {
        if (child<QProgressBar>("ProgressBar1")->value() == 1 && seen.isEmpty())
            seen = child<QLabel>("Label16")->text();
        stopOffered = stopOffered || child<QPushButton>("Command8")->isEnabled();
    };
    // The click returns only after the run has ended. Anything observed during the run comes
    // through pump.each.
    QTest::mouseClick(child<QPushButton>("Command4"), Qt::LeftButton);
    EXPECT_TRUE(seen.startsWith(u"ゾーン 2 / 2（半径 130 ピクセル）　ステップ 1 / 20"_s))
        << seen.toStdString();
    EXPECT_TRUE(stopOffered);
    EXPECT_EQ(t->st.records.n_kiroku, 2);
    EXPECT_TRUE(child<QLabel>("Label10")->text().startsWith(u"輝度測定回数"_s));
    EXPECT_EQ(child<QProgressBar>("ProgressBar1")->value(), 2);
    EXPECT_FALSE(child<QPushButton>("Command8")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("Command2")->isEnabled());
    EXPECT_EQ(t->st.NSAMP, 2);
    EXPECT_TRUE(wm->window(graph::window)->isVisible());

    // Command3 closes the dialog.
    QTest::mouseClick(child<QPushButton>("Command3"), Qt::LeftButton);
    EXPECT_FALSE(autog()->isVisible());
}

// Every caption of the dialog is read whole as it opens: the two-line labels
// (the rule of the levels, the sampling count) get the height of their lines,
// the others their width.
TEST_F(AutogWindowTest, CaptionsShownWhole) {
    wm->window(MainWindow::window)->findChild<QAction*>(u"AUTOEX"_s)->trigger();
    ASSERT_TRUE(autog()->isVisible());
    // Lets the dialog lay itself out before sizes are compared.
    QCoreApplication::processEvents();
    for (QLabel* l : autog()->findChildren<QLabel*>()) {
        if (!l->isVisible() || l->text().isEmpty()) continue;
        const std::string name = l->objectName().toStdString();
        if (l->wordWrap()) {
            // heightForWidth gives the height the wrapped text needs at the label's current width.
            EXPECT_GE(l->height(), l->heightForWidth(l->width())) << name;
            EXPECT_GE(l->height(), 2 * l->fontMetrics().height()) << name;
        } else {
            EXPECT_GE(l->width(), l->sizeHint().width()) << name;
            EXPECT_GE(l->height(), l->sizeHint().height()) << name;
        }
    }
    // Each visible button must be at least as wide as its size hint.
    for (QAbstractButton* b : autog()->findChildren<QAbstractButton*>()) {
        if (!b->isVisible()) continue;
        EXPECT_GE(b->width(), b->sizeHint().width()) << b->objectName().toStdString();
    }
}
