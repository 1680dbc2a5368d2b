#include "link/port_choice.h"

#include "core/operator.h"
#include "core/tester.h"
#include "core/typed_text.h"
#include "core/windows/moter.h"
#include "link/link_texts.h"
#include "platform/serial_devices.h"
#include "platform/serial_port.h"

using namespace Qt::StringLiterals;

namespace {

const char* const kMoter = "MOTER";

// The port names that [PORTS] holds: COM1 ... COM9.
bool mappablePortName(const QString& name) {
    return name.size() == 4 && name.startsWith(QLatin1String("COM")) &&
           name.at(3) >= QLatin1Char('1') && name.at(3) <= QLatin1Char('9');
}

void showDevice(Tester& t) {
    Form& f = t.ui[MOTER::window];
    const QString path = serialDevicePath(f[MOTER::Text7].text, t.st.ports_map);
    QString shown = u"→ "_s;
    if (path.isEmpty()) {
        shown += u"―"_s;
    } else {
        shown += path;
        if (!isCharacterDevice(path)) shown += u"（見つかりません）"_s;
    }
    f[MOTER::PortDevice].text = shown;
    Control& list = f[MOTER::PortList];
    list.listIndex = static_cast<int>(list.items.indexOf(path));
}

void listDevices(Tester& t) {
    Control& list = t.ui[MOTER::PortList];
    list.items = t.ports.serial ? t.ports.serial->devices() : QStringList{};
    showDevice(t);
}

// Choosing a device writes the [PORTS] entry of the port name in Text7; the
// entry goes to LYRNEX.ini at shutdown with the other settings.
void chooseDevice(Tester& t) {
    Form& f = t.ui[MOTER::window];
    const Control& list = f[MOTER::PortList];
    if (list.listIndex < 0 || list.listIndex >= list.items.size()) return;
    const QString name = f[MOTER::Text7].text;
    if (!mappablePortName(name)) {
        t.ports.op.message(u"「"_s + quotedEntry(name) +
                           u"」には装置を割り当てられません。"
                           "COMポートを COM1 ～ COM9 にして下さい。"_s);
        showDevice(t);
        return;
    }
    // One entry per port name, whatever case the file wrote it in.
    for (const QString& key : t.st.ports_map.keys())
        if (key.compare(name, Qt::CaseInsensitive) == 0) t.st.ports_map.remove(key);
    t.st.ports_map.insert(name, list.items.at(list.listIndex));
    if (!t.st.ports_changed.contains(name)) t.st.ports_changed << name;
    showDevice(t);
}

}  // namespace

QString cannotUseMessage(const Tester& t) {
    QString m = t.st.COMX + QString::fromUtf8(linktext::kCannotUse);
    if (!t.ports.serial || !isPermissionError(t.ports.serial->lastOpenError())) return m;
    const QString path = serialDevicePath(t.st.COMX, t.st.ports_map);
    m += QLatin1Char('\n') + path + u" を開く権限がありません。"_s;
    const QString group = deviceGroup(path);
    const int mode = devicePermissions(path);
    if (mode >= 0 && (mode & 060) != 060) {
        // Joining the device's group would not help: the group may not read
        // and write it (a console terminal, root:tty 600). A udev rule opens
        // it to a group the user can join.
        const QString rule = u"SUBSYSTEM==\"tty\", KERNEL==\""_s + deviceKernelName(path) +
                             u"\", GROUP=\"dialout\", MODE=\"0660\""_s;
        m += u"この装置はどのグループにも読み書きが許されていません（権限 "_s +
             QString::number(mode, 8).rightJustified(3, u'0') +
             u"）。udev の規則で許可して下さい："_s + u"/etc/udev/rules.d/99-lyrnex.rules に "_s +
             rule +
             u" と書き、sudo udevadm control --reload-rules && sudo udevadm trigger を実行し、"
             "グループ「dialout」に加わって（sudo usermod -aG dialout "_s +
             currentUserName() + u"）ログインし直して下さい。"_s;
    } else if (!group.isEmpty()) {
        m += u"グループ「"_s + group + u"」に加わり（sudo usermod -aG "_s + group +
             QLatin1Char(' ') + currentUserName() + u"）、ログインし直して下さい。"_s;
    }
    return m;
}

void showPortChoice(Tester& t) { listDevices(t); }

void registerPortChoiceEvents(Tester& t) {
    Events& e = t.events;
    e.on(MOTER::Text7, Event::Change, [&t] { showDevice(t); });
    e.on(MOTER::PortList, Event::Click, [&t] { chooseDevice(t); });
    e.on(MOTER::PortRescan, Event::Click, [&t] { listDevices(t); });
}
