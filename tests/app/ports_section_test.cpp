// The [PORTS] section after a run in which the operator chose devices in
// MOTER: only those entries change; everything else in it stays as written.
#include <gtest/gtest.h>

#include "app/registry.h"
#include "app/settings.h"
#include "core/windows/main_window.h"
#include "core/windows/moter.h"
#include "platform/serial_port.h"
#include "support/startup_fakes.h"

LYRNEX_TEST_KIND(unit);

using namespace Qt::StringLiterals;

namespace {

class OfferedDevices final : public SerialPortFactory {
public:
    QStringList offered;
    std::unique_ptr<SerialPort> open(const QString&) override { return nullptr; }
    QStringList devices() const override { return offered; }
};

}  // namespace

TEST(PortsSection, DevicesChosenInMoter_WrittenBackRestOfSectionKept) {
    StartupRig rig;
    OfferedDevices devices;
    devices.offered = {u"/dev/serial/by-id/usb-FTDI_FT232R-if00-port0"_s, u"/dev/ttyACM0"_s};
    rig.t.ports.serial = &devices;
    registerAllEvents(rig.t);
    rig.writeIni(
        "[EXEC MODE]\r\ntest_mode=1\r\n"
        "[PORTS]\r\n; the adapters of the shed\r\ncom1 = /dev/ttyUSB0 \r\nCOM4=/dev/ttyACM1\r\n"
        "\r\n[MINE]\r\nx=1\r\n");
    ASSERT_TRUE(rig.start());

    Form& moter = rig.t.ui[MOTER::window];
    auto choose = [&](const char* port, int item) {
        moter[MOTER::Text7].text = QString::fromUtf8(port);
        ASSERT_TRUE(rig.t.events.fire(MOTER::Text7, Event::Change));
        moter[MOTER::PortList].listIndex = item;
        ASSERT_TRUE(rig.t.events.fire(MOTER::PortList, Event::Click));
    };
    ASSERT_TRUE(rig.t.events.fire(MainWindow::MOTERZ, Event::Click));
    choose("COM1", 0);
    choose("COM2", 1);
    choose("COM2", 0);  // the last choice counts
    EXPECT_EQ(serialDevicePath(u"COM2"_s, rig.t.st.ports_map), devices.offered[0]);

    ShutDown(rig.t);
    // A key keeps the spelling the operator gave it.
    const QByteArray file = rig.readIni();
    EXPECT_TRUE(
        file.contains("[PORTS]\r\n; the adapters of the shed\r\n"
                      "com1=/dev/serial/by-id/usb-FTDI_FT232R-if00-port0\r\n"
                      "COM4=/dev/ttyACM1\r\n"
                      "COM2=/dev/serial/by-id/usb-FTDI_FT232R-if00-port0\r\n"
                      "\r\n[MINE]\r\nx=1\r\n"))
        << file.constData();

    // The next start reads the choices back.
    StartupRig again;
    again.writeIni(file);
    ASSERT_TRUE(again.start());
    EXPECT_EQ(again.t.st.ports_map.value(u"COM2"_s), devices.offered[0]);
    EXPECT_EQ(again.t.st.ports_map.value(u"COM4"_s), u"/dev/ttyACM1"_s);
}
