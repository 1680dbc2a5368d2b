// The serial port as a Linux user meets it: which devices are offered, the
// port name's device chosen in MOTER, and the permission refusal explained.
#include "link/port_choice.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdlib>

#include "app/registry.h"
#include "link/controller_link.h"
#include "platform/serial_devices.h"
#include "support/fakes.h"
#include "support/stage_emulator_process.h"
#include "core/windows/moter.h"
#include "core/windows/main_window.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The far end of a fresh pseudo-terminal, held open for the test.
class Pty {
public:
    Pty() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master_ >= 0 && ::grantpt(master_) == 0 && ::unlockpt(master_) == 0)
            path_ = QString::fromLocal8Bit(::ptsname(master_));
    }
    ~Pty() {
        if (master_ >= 0) ::close(master_);
    }
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;
    QString path() const { return path_; }

private:
    int master_ = -1;
    QString path_;
};

bool link(const QString& target, const QString& name) { return QFile::link(target, name); }

// Offers the devices it is given and opens through the real terminal code;
// can be told to refuse every open as the kernel refuses a non-member.
class ListingFactory final : public SerialPortFactory {
public:
    QStringList offered;
    bool denied = false;
    std::unique_ptr<SerialPort> open(const QString& path) override {
        if (denied) return nullptr;
        return real.open(path);
    }
    int lastOpenError() const override { return denied ? EACCES : real.lastOpenError(); }
    QStringList devices() const override { return offered; }
    TermiosSerialPortFactory real;
};

}  // namespace

TEST(SerialDevices, ByIdFirstThenUsbAcmAndBuiltInPortsThatAnswer) {
    Pty pty;
    ASSERT_FALSE(pty.path().isEmpty());
    QTemporaryDir dev;
    const QDir d(dev.path());
    ASSERT_TRUE(d.mkpath(QStringLiteral("serial/by-id")));
    for (const char* n : {"ttyUSB10", "ttyUSB2", "ttyUSB0", "ttyACM0", "ttyS0", "ttyUSBx"})
        ASSERT_TRUE(link(pty.path(), d.filePath(S(n))));
    ASSERT_TRUE(link(QStringLiteral("../../ttyUSB0"),
                     d.filePath(QStringLiteral("serial/by-id/usb-FTDI_FT232R-if00-port0"))));
    ASSERT_TRUE(link(QStringLiteral("../../ttyUSB9"),
                     d.filePath(QStringLiteral("serial/by-id/usb-gone-if00-port0"))));
    ASSERT_TRUE(link(QStringLiteral("/dev/null"), d.filePath(QStringLiteral("ttyS1"))));
    ASSERT_TRUE(link(d.filePath(QStringLiteral("missing")), d.filePath(QStringLiteral("ttyS2"))));
    QFile plain(d.filePath(QStringLiteral("ttyUSB3")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();

    const QString root = dev.path() + QLatin1Char('/');
    EXPECT_EQ(listSerialDevices(dev.path()),
              (QStringList{root + S("serial/by-id/usb-FTDI_FT232R-if00-port0"), root + S("ttyUSB0"),
                           root + S("ttyUSB2"), root + S("ttyUSB10"), root + S("ttyACM0"),
                           root + S("ttyS0")}));
    EXPECT_TRUE(listSerialDevices(d.filePath(QStringLiteral("nothing"))).isEmpty());
}

class PortChoice : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(emu.start({QStringLiteral("--fast")}));
        factory.offered = {QStringLiteral("/dev/serial/by-id/usb-none"), emu.path()};
        registerAllEvents(t);
    }
    Ports ports() {
        Ports r = p.ports();
        r.serial = &factory;
        return r;
    }
    Form& moter() { return t.ui[MOTER::window]; }

    StageEmulatorProcess emu;
    ListingFactory factory;
    FakePorts p;
    Tester t{ports()};
};

TEST_F(PortChoice, ChoosingADevice_MapsThePortNameAndTheNextExchangeUsesIt) {
    t.st.COMX = QStringLiteral("COM2");
    t.st.ports_map[QStringLiteral("com2")] = QStringLiteral("/nonexistent/ttyUSB9");
    t.st.ports_map[QStringLiteral("COM5")] = QStringLiteral("/dev/ttyUSB5");
    ASSERT_TRUE(t.events.fire(MainWindow::MOTERZ, Event::Click));
    EXPECT_EQ(moter()[MOTER::PortDevice].text, S("→ /nonexistent/ttyUSB9（見つかりません）"));
    EXPECT_EQ(moter()[MOTER::PortList].items, factory.offered);
    EXPECT_EQ(moter()[MOTER::PortList].listIndex, -1);

    moter()[MOTER::PortList].listIndex = 1;
    ASSERT_TRUE(t.events.fire(MOTER::PortList, Event::Click));
    EXPECT_EQ(moter()[MOTER::PortDevice].text, S("→ ") + emu.path());
    EXPECT_EQ(t.st.ports_map.value(QStringLiteral("COM2")), emu.path());
    EXPECT_FALSE(t.st.ports_map.contains(QStringLiteral("com2")));
    EXPECT_EQ(t.st.ports_map.value(QStringLiteral("COM5")), S("/dev/ttyUSB5"));
    EXPECT_EQ(t.st.ports_changed, QStringList{QStringLiteral("COM2")});

    // Typing another port name shows where that one leads.
    moter()[MOTER::Text7].text = QStringLiteral("COM5");
    ASSERT_TRUE(t.events.fire(MOTER::Text7, Event::Change));
    EXPECT_EQ(moter()[MOTER::PortDevice].text.left(14), S("→ /dev/ttyUSB5"));
    EXPECT_EQ(moter()[MOTER::PortList].listIndex, -1);

    t.st.COM_INIT = 1;
    SEND_CMD1(t, QStringLiteral("C1E"));
    EXPECT_EQ(emu.receivedBytes(), QByteArray("C1E"));
    EXPECT_TRUE(p.op.shown.empty()) << p.op.texts().join(u'|').toStdString();
}

TEST_F(PortChoice, PortNameOutsideCom1ToCom9_GetsNoDevice) {
    ASSERT_TRUE(t.events.fire(MainWindow::MOTERZ, Event::Click));
    for (const char* name : {"COM10", "com1", "COM0", "X"}) {
        SCOPED_TRACE(name);
        p.op.clear();
        moter()[MOTER::Text7].text = S(name);
        moter()[MOTER::PortList].listIndex = 1;
        ASSERT_TRUE(t.events.fire(MOTER::PortList, Event::Click));
        ASSERT_EQ(p.op.shown.size(), 1u);
        EXPECT_TRUE(p.op.shown[0].text.contains(S("COM1 ～ COM9")));
        EXPECT_EQ(moter()[MOTER::PortList].listIndex, -1);
    }
    EXPECT_TRUE(t.st.ports_changed.isEmpty());
    EXPECT_TRUE(t.st.ports_map.isEmpty());
}

// The device refuses this user: the message names the device's group and how
// to join it, in a second line under the port's own message.
TEST_F(PortChoice, PermissionRefused_SecondLineNamesTheGroupToJoin) {
    QTemporaryDir dir;
    const QString device = dir.filePath(QStringLiteral("ttyUSB0"));
    QFile f(device);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const group* g = ::getgrnam("dialout");
    const QString groupName = g ? QStringLiteral("dialout") : deviceGroup(device);
    if (g) {
        ASSERT_EQ(::chown(device.toLocal8Bit().constData(), static_cast<uid_t>(-1), g->gr_gid), 0);
    }
    t.st.ports_map[QStringLiteral("COM1")] = device;
    factory.denied = true;

    SEND_OPEN(t);
    t.st.COM_INIT = 1;
    SEND_CMD1(t, QStringLiteral("C1E"));
    const QString expected = S("COM1が使えません\n") + device +
                             S(" を開く権限がありません。グループ「") + groupName +
                             S("」に加わり（sudo usermod -aG ") + groupName + u' ' +
                             currentUserName() + S("）、ログインし直して下さい。");
    ASSERT_EQ(p.op.shown.size(), 2u);
    for (const auto& shown : p.op.shown) {
        EXPECT_EQ(shown.text, expected);
        EXPECT_EQ(shown.icon, Operator::Icon::Error);
    }
    EXPECT_EQ(t.st.open_er, 1);

    // Any other failure keeps the one line.
    p.op.clear();
    factory.denied = false;
    t.st.ports_map[QStringLiteral("COM1")] = QStringLiteral("/nonexistent/ttyUSB0");
    SEND_CMD1(t, QStringLiteral("C1E"));
    EXPECT_EQ(p.op.texts(), QStringList{S("COM1が使えません")});
}

// The kernel's own refusal: a user outside the device's group opens a
// terminal that only the group may use. Needs root to become that user.
TEST(TermiosSerialPort, OpenRefusedForLackOfPermission_ReportsEacces) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a child as another user";
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody) GTEST_SKIP() << "no user nobody";
    Pty pty;
    ASSERT_FALSE(pty.path().isEmpty());
    const QByteArray path = pty.path().toLocal8Bit();
    ASSERT_EQ(::chown(path.constData(), 0, 0), 0);
    ASSERT_EQ(::chmod(path.constData(), 0660), 0);
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) _exit(2);
        TermiosSerialPortFactory f;
        const bool refused =
            !f.open(QString::fromLocal8Bit(path)) && isPermissionError(f.lastOpenError());
        _exit(refused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
