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
#include "core/windows/main_window.h"
#include "core/windows/moter.h"
#include "link/controller_link.h"
#include "platform/serial_devices.h"
#include "support/fakes.h"
#include "support/stage_emulator_process.h"

LYRNEX_TEST_KIND(integration);

using namespace Qt::StringLiterals;

namespace {

// The far end of a fresh pseudo-terminal, held open for the test.
class Pty {
public:
    // The path stays empty unless the grant and unlock both succeed, which each test checks before
    // it uses the terminal.
    Pty() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master_ >= 0 && ::grantpt(master_) == 0 && ::unlockpt(master_) == 0)
            path_ = QString::fromLocal8Bit(::ptsname(master_));
    }
    // Only a descriptor that was actually opened is closed.
    ~Pty() {
        if (master_ >= 0) ::close(master_);
    }
    // Copying is refused so that the master descriptor is closed exactly once.
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;
    QString path() const { return path_; }

private:
    int master_ = -1;
    QString path_;
};

// Makes name a symbolic link to target; it fails if name already exists.
bool link(const QString& target, const QString& name) { return QFile::link(target, name); }

// Offers the devices it is given and opens through the real terminal code;
// can be told to refuse every open as the kernel refuses a non-member.
class ListingFactory final : public SerialPortFactory {
public:
    QStringList offered;
    // When set, every open fails before the real code is reached.
    bool denied = false;
    std::unique_ptr<SerialPort> open(const QString& path) override {
        if (denied) return nullptr;
        return real.open(path);
    }
    // EACCES is what the kernel reports to a non-member, so the code under test takes its
    // permission-refused path.
    int lastOpenError() const override { return denied ? EACCES : real.lastOpenError(); }
    QStringList devices() const override { return offered; }
    TermiosSerialPortFactory real;
};

}  // namespace

// A fake device directory: several tty names link to a live pseudo-terminal, and the rest are
// traps that must be left out.
TEST(SerialDevices, ByIdFirstThenUsbAcmAndBuiltInPortsThatAnswer) {
    Pty pty;
    ASSERT_FALSE(pty.path().isEmpty());
    QTemporaryDir dev;
    const QDir d(dev.path());
    ASSERT_TRUE(d.mkpath(u"serial/by-id"_s));
    for (const char* n : {"ttyUSB10", "ttyUSB2", "ttyUSB0", "ttyACM0", "ttyS0", "ttyUSBx"})
        ASSERT_TRUE(link(pty.path(), d.filePath(QString::fromUtf8(n))));
    // One by-id link resolves to a live device and the other dangles, pointing at a ttyUSB9 that
    // does not exist.
    ASSERT_TRUE(link(u"../../ttyUSB0"_s, d.filePath(u"serial/by-id/usb-FTDI_FT232R-if00-port0"_s)));
    ASSERT_TRUE(link(u"../../ttyUSB9"_s, d.filePath(u"serial/by-id/usb-gone-if00-port0"_s)));
    // These are left out: ttyS1 is a character device but no terminal, ttyS2 dangles, ttyUSB3 is a
    // plain file and ttyUSBx has no number.
    ASSERT_TRUE(link(u"/dev/null"_s, d.filePath(u"ttyS1"_s)));
    ASSERT_TRUE(link(d.filePath(u"missing"_s), d.filePath(u"ttyS2"_s)));
    QFile plain(d.filePath(u"ttyUSB3"_s));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();

    const QString root = dev.path() + QLatin1Char('/');
    // By-id entries come first, then ttyUSB sorted by number (0, 2, 10 rather than text order),
    // then ttyACM and ttyS; ttyUSB0 appears both through its by-id link and by itself.
    EXPECT_EQ(listSerialDevices(dev.path()),
              (QStringList{root + u"serial/by-id/usb-FTDI_FT232R-if00-port0"_s, root + u"ttyUSB0"_s,
                           root + u"ttyUSB2"_s, root + u"ttyUSB10"_s, root + u"ttyACM0"_s,
                           root + u"ttyS0"_s}));
    // A directory that does not exist gives an empty list.
    EXPECT_TRUE(listSerialDevices(d.filePath(u"nothing"_s)).isEmpty());
}

class PortChoice : public ::testing::Test {
protected:
    // Two devices are offered: a by-id path that does not exist at index 0, and the emulator's
    // terminal at index 1.
    void SetUp() override {
        ASSERT_TRUE(emu.start({u"--fast"_s}));
        factory.offered = {u"/dev/serial/by-id/usb-none"_s, emu.path()};
        registerAllEvents(t);
    }
    Ports ports() {
        Ports r = p.ports();
        r.serial = &factory;
        return r;
    }
    Form& moter() { return t.ui[MOTER::window]; }

    // The members are built in the order they are declared, so emu, factory and p already exist
    // when t is built from ports().
    StageEmulatorProcess emu;
    ListingFactory factory;
    FakePorts p;
    Tester t{ports()};
};

TEST_F(PortChoice, ChoosingADevice_MapsThePortNameAndTheNextExchangeUsesIt) {
    t.st.COMX = u"COM2"_s;
    // The lower-case key is still found for COM2: opening the window shows its missing device
    // marked as not found.
    t.st.ports_map[u"com2"_s] = u"/nonexistent/ttyUSB9"_s;
    t.st.ports_map[u"COM5"_s] = u"/dev/ttyUSB5"_s;
    ASSERT_TRUE(t.events.fire(MainWindow::MOTERZ, Event::Click));
    EXPECT_EQ(moter()[MOTER::PortDevice].text, u"→ /nonexistent/ttyUSB9（見つかりません）"_s);
    EXPECT_EQ(moter()[MOTER::PortList].items, factory.offered);
    EXPECT_EQ(moter()[MOTER::PortList].listIndex, -1);

    moter()[MOTER::PortList].listIndex = 1;
    ASSERT_TRUE(t.events.fire(MOTER::PortList, Event::Click));
    // Choosing index 1 maps COM2 to the emulator. The entry with the lower-case key is replaced,
    // COM5 keeps its device, and COM2 is recorded as changed.
    EXPECT_EQ(moter()[MOTER::PortDevice].text, u"→ "_s + emu.path());
    EXPECT_EQ(t.st.ports_map.value(u"COM2"_s), emu.path());
    EXPECT_FALSE(t.st.ports_map.contains(u"com2"_s));
    EXPECT_EQ(t.st.ports_map.value(u"COM5"_s), u"/dev/ttyUSB5"_s);
    EXPECT_EQ(t.st.ports_changed, QStringList{u"COM2"_s});

    // Typing another port name shows where that one leads.
    moter()[MOTER::Text7].text = u"COM5"_s;
    ASSERT_TRUE(t.events.fire(MOTER::Text7, Event::Change));
    // Only the start of the text is compared; what follows the path is not checked here.
    EXPECT_EQ(moter()[MOTER::PortDevice].text.left(14), u"→ /dev/ttyUSB5"_s);
    EXPECT_EQ(moter()[MOTER::PortList].listIndex, -1);

    t.st.COM_INIT = 1;
    // The exchange opens the mapped emulator, which receives exactly the three command bytes, and
    // no message is shown.
    SEND_CMD1(t, u"C1E"_s);
    EXPECT_EQ(emu.receivedBytes(), QByteArray("C1E"));
    EXPECT_TRUE(p.op.shown.empty()) << p.op.texts().join(u'|').toStdString();
}

TEST_F(PortChoice, PortNameOutsideCom1ToCom9_GetsNoDevice) {
    ASSERT_TRUE(t.events.fire(MainWindow::MOTERZ, Event::Click));
    // Lower-case com1, COM0, COM10 and a bare letter are all refused with a message naming the
    // range. The list selection is cleared, and neither the map nor the changed list is touched.
    for (const char* name : {"COM10", "com1", "COM0", "X"}) {
        SCOPED_TRACE(name);
        p.op.clear();
        moter()[MOTER::Text7].text = QString::fromUtf8(name);
        moter()[MOTER::PortList].listIndex = 1;
        ASSERT_TRUE(t.events.fire(MOTER::PortList, Event::Click));
        ASSERT_EQ(p.op.shown.size(), 1u);
        EXPECT_TRUE(p.op.shown[0].text.contains(u"COM1 ～ COM9"_s));
        EXPECT_EQ(moter()[MOTER::PortList].listIndex, -1);
    }
    EXPECT_TRUE(t.st.ports_changed.isEmpty());
    EXPECT_TRUE(t.st.ports_map.isEmpty());
}

// A long port name typed into the box is quoted by its start only.
TEST_F(PortChoice, LongPortName_MessageQuotesItsStartOnly) {
    ASSERT_TRUE(t.events.fire(MainWindow::MOTERZ, Event::Click));
    // Six thousand characters with a newline in the middle: the message stays under 150
    // characters, quotes the start followed by an ellipsis, and shows nothing after the newline.
    moter()[MOTER::Text7].text = QString(3000, u'C') + u"\n"_s + QString(3000, u'D');
    moter()[MOTER::PortList].listIndex = 1;
    ASSERT_TRUE(t.events.fire(MOTER::PortList, Event::Click));
    ASSERT_EQ(p.op.shown.size(), 1u);
    const QString m = p.op.shown[0].text;
    EXPECT_LT(m.size(), 150) << m.toStdString();
    EXPECT_TRUE(m.startsWith(u"「CCCC"_s) && m.contains(u"…」"_s)) << m.toStdString();
    EXPECT_FALSE(m.contains(u'D'));
}

// The device refuses this user: the message names the device's group and how
// to join it, in a second line under the port's own message.
TEST_F(PortChoice, PermissionRefused_SecondLineNamesTheGroupToJoin) {
    QTemporaryDir dir;
    const QString device = dir.filePath(u"ttyUSB0"_s);
    QFile f(device);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The device's group is dialout when the system has that group, otherwise whatever group the
    // file already has. Mode 0660 lets that group read and write, so joining it is the right hint.
    const group* g = ::getgrnam("dialout");
    const QString groupName = g ? u"dialout"_s : deviceGroup(device);
    if (g) {
        ASSERT_EQ(::chown(device.toLocal8Bit().constData(), static_cast<uid_t>(-1), g->gr_gid), 0);
    }
    ASSERT_EQ(::chmod(device.toLocal8Bit().constData(), 0660), 0);
    t.st.ports_map[u"COM1"_s] = device;
    factory.denied = true;

    // Both the explicit open and the command's own open fail, so the same two-line message is
    // shown twice.
    SEND_OPEN(t);
    t.st.COM_INIT = 1;
    SEND_CMD1(t, u"C1E"_s);
    const QString expected = u"COM1が使えません\n"_s + device +
                             u" を開く権限がありません。グループ「"_s + groupName +
                             u"」に加わり（sudo usermod -aG "_s + groupName + u' ' +
                             currentUserName() + u"）、ログインし直して下さい。"_s;
    ASSERT_EQ(p.op.shown.size(), 2u);
    for (const auto& shown : p.op.shown) {
        EXPECT_EQ(shown.text, expected);
        EXPECT_EQ(shown.icon, Operator::Icon::Error);
    }
    EXPECT_EQ(t.st.open_er, 1);

    // Any other failure keeps the one line.
    p.op.clear();
    factory.denied = false;
    // A missing device fails with an error other than EACCES, so the message has no second line.
    t.st.ports_map[u"COM1"_s] = u"/nonexistent/ttyUSB0"_s;
    SEND_CMD1(t, u"C1E"_s);
    EXPECT_EQ(p.op.texts(), QStringList{u"COM1が使えません"_s});
}

// A device that no group may read and write (a console terminal: root:tty,
// mode 600): joining its group would not help; the hint says so and how a
// udev rule opens it to a group.
TEST_F(PortChoice, PermissionRefused_DeviceOpenToNoGroup_HintIsAUdevRule) {
    QTemporaryDir dir;
    const QString device = dir.filePath(u"ttyS4"_s);
    QFile f(device);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    t.st.ports_map[u"COM1"_s] = device;
    factory.denied = true;
    // In each of these modes the group lacks read, write or both. The message shows the mode in
    // octal and a udev rule for the kernel name ttyS4, and does not tell the user to join the
    // file's group.
    for (int mode : {0600, 0640, 0620}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(::chmod(device.toLocal8Bit().constData(), static_cast<mode_t>(mode)), 0);
        p.op.clear();
        t.st.COM_INIT = 1;
        SEND_CMD1(t, u"C1E"_s);
        ASSERT_EQ(p.op.shown.size(), 1u);
        const QString m = p.op.shown[0].text;
        EXPECT_TRUE(m.startsWith(u"COM1が使えません\n"_s + device + u" を開く権限がありません。"_s))
            << m.toStdString();
        EXPECT_TRUE(m.contains(u"どのグループにも読み書きが許されていません（権限 "_s +
                               QString::number(mode, 8) + u"）"_s))
            << m.toStdString();
        EXPECT_TRUE(m.contains(
            u"SUBSYSTEM==\"tty\", KERNEL==\"ttyS4\", GROUP=\"dialout\", MODE=\"0660\""_s))
            << m.toStdString();
        EXPECT_FALSE(m.contains(u"グループ「"_s + deviceGroup(device) + u"」に加わり"_s));
    }
}

// The kernel's own refusal: a user outside the device's group opens a
// terminal that only the group may use. Needs root to become that user.
TEST(TermiosSerialPort, OpenRefusedForLackOfPermission_ReportsEacces) {
    // Only root can switch a child process to another user.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a child as another user";
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody) GTEST_SKIP() << "no user nobody";
    Pty pty;
    ASSERT_FALSE(pty.path().isEmpty());
    const QByteArray path = pty.path().toLocal8Bit();
    // root:root with mode 0660 leaves nobody outside the only group that may open the terminal.
    ASSERT_EQ(::chown(path.constData(), 0, 0), 0);
    ASSERT_EQ(::chmod(path.constData(), 0660), 0);
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Groups and gid are dropped before uid, because once the uid is nobody the process may no
        // longer change them. Any failure exits with 2.
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) _exit(2);
        TermiosSerialPortFactory f;
        const bool refused =
            !f.open(QString::fromLocal8Bit(path)) && isPermissionError(f.lastOpenError());
        // _exit keeps the child from running the parent's exit handlers and test teardown. Exit 0
        // means the open was refused with a permission error.
        _exit(refused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // Exit status 1 means the open succeeded or failed for some other reason, and 2 means the
    // switch of user failed.
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
