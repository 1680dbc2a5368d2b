// The automatic measurement against the stage controller's emulator on a
// pseudo-terminal: a failed exchange stops the run at that step.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/registry.h"
#include "core/cp932.h"
#include "core/windows/graph.h"
#include "core/windows/main_window.h"
#include "measure/auto_log.h"
#include "measure/auto_measure.h"
#include "stage/drive_geometry.h"
#include "stage/moves.h"
#include "support/fakes.h"
#include "support/stage_emulator_process.h"
#include "zones/mirror_geometry.h"
#include "zones/zone_table.h"

LYRNEX_TEST_KIND(integration);

using namespace Qt::StringLiterals;

namespace {

// Readings no frame changes (NSAMP = 0) and no tolerance: every step is one
// -0.01 mm jog, one character once the count and direction are held.
class AutoLink : public ::testing::Test {
protected:
    void start(const QStringList& options) {
        old_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        ASSERT_TRUE(emu.start(options));
        Ports ports = p.ports();
        ports.serial = emu.serialFactory();
        t = std::make_unique<Tester>(ports);
        emu.attach(*t);
        registerAllEvents(*t);
        SetupMirrorBars(*t);
        ResetZoneTable(*t);
        MOT_CALC(*t);
        G_RES(*t);
        TesterState& s = t->st;
        s.f_stop = s.C_stop = 1;
        s.NSAMP = 0;
        s.OKERR = 0;
        s.lum_fl = s.lum_fr = 80;
        s.lum_fd = 0;
        t->main()[MainWindow::Timer1].enabled = true;
        t->main()[MainWindow::Text1].text = dir_.filePath(u"m"_s);
    }
    void TearDown() override {
        if (!old_.isEmpty()) QDir::setCurrent(old_);
    }
    QStringList logLines() const {
        QFile f(dir_.filePath(u"AUTOLOG.TXT"_s));
        if (!f.open(QIODevice::ReadOnly)) return {};
        QStringList l = cp932::decode(f.readAll()).split(u"\r\n"_s);
        l.removeAll(QString());
        return l;
    }

    QTemporaryDir dir_;
    QString old_;
    StageEmulatorProcess emu;
    FakePorts p;
    std::unique_ptr<Tester> t;
};

}  // namespace

// Zone 1 is 40 steps of 44 characters ("C16FY", then "Y" alone); after its
// origin reset zone 2 begins with "C16Y", whose "6" gets no reply. The first
// zone's record stays, the log ends with the reason, the link's message is
// the only one, and nothing more is sent.
TEST_F(AutoLink, TimeOutInSecondZone_StopsThereKeepingTheFirstRecord) {
    start({u"--fast"_s, u"--silent-after"_s, u"46"_s});
    t->st.n_zone = 3;
    EXPECT_EQ(auto_Click(*t), AutoOutcome::LinkFailure);
    EXPECT_EQ(p.op.texts(), QStringList{u" 受信ダイムアウト発生"_s});
    EXPECT_EQ(t->st.records.n_kiroku, 1);
    const QStringList log = logLines();
    ASSERT_GE(log.size(), 3);
    // Zone 1 ran its 40 steps without a null, and says so.
    EXPECT_TRUE(log[log.size() - 3].startsWith(u"  z= 1 CN=40,"_s));
    EXPECT_EQ(log[log.size() - 2], autolog::noNullLine());
    EXPECT_EQ(log.last(), u"通信エラーのため自動測定を中止しました。　輝度測定回数41回"_s);
    EXPECT_EQ(emu.receivedBytes().size(), 47);
    EXPECT_EQ(t->st.tout_flg, 0);
    EXPECT_FALSE(t->ui[graph::window].shown);
}

// The controller answers a move with an error mark: the run stops at the
// first jog and says what the controller answered.
TEST_F(AutoLink, ErrorReply_StopsAtTheFirstJog) {
    start({u"--fast"_s, u"--error"_s, u"@"_s});
    t->st.n_zone = 2;
    EXPECT_EQ(auto_Click(*t), AutoOutcome::LinkFailure);
    EXPECT_EQ(p.op.texts(), QStringList{u" ＸＹステージエラー ： Y@"_s});
    EXPECT_EQ(t->st.records.n_kiroku, 0);
    EXPECT_EQ(logLines().last(), u"通信エラーのため自動測定を中止しました。　輝度測定回数1回"_s);
}

// A port that was never opened: told once by the link, and the run stops.
TEST_F(AutoLink, PortNotOpened_StopsAtTheFirstJog) {
    start({u"--fast"_s});
    t->st.COM_INIT = 0;
    t->st.n_zone = 2;
    EXPECT_EQ(auto_Click(*t), AutoOutcome::LinkFailure);
    EXPECT_EQ(p.op.texts(), QStringList{u"COMﾎﾟｰﾄのｵｰﾌﾟﾝが完了していません。"_s});
    EXPECT_TRUE(emu.receivedBytes().isEmpty());
}
