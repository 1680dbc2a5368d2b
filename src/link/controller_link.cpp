#include "link/controller_link.h"

#include <cstdlib>
#include <memory>

#include "core/operator.h"
#include "core/tester.h"
#include "core/typed_text.h"
#include "core/windows/cmdsend.h"
#include "core/windows/main_window.h"
#include "core/windows/workinf.h"
#include "link/config_commands.h"
#include "link/link_texts.h"
#include "link/port_choice.h"
#include "platform/event_pump.h"
#include "platform/serial_port.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kReplyMaxBytes = 20;
constexpr int kReplyIntervalMs = 50;

void tell(Tester& t, const QString& s, Operator::Icon icon = Operator::Icon::None) {
    t.ports.op.message(s, icon);
}

bool portNameValid(const QString& name) { return name.left(3) == QLatin1String("COM"); }

bool asciiOnly(const QString& s) {
    for (QChar c : s)
        if (c.unicode() > 0x7F) return false;
    return true;
}

// Holds the port for one exchange or one trial open; a second one waits for
// nobody: it is refused while this one lives.
class BusyGuard {
public:
    explicit BusyGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~BusyGuard() { flag_ = false; }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    bool& flag_;
};

// Opens the port and sets its line; nullptr after the operator was told that
// the port cannot be used: the device is missing or busy, or it refuses the
// rate BRATE (the line would run at another speed and the board would read
// garbage).
std::unique_ptr<SerialPort> openPort(Tester& t) {
    TesterState& s = t.st;
    std::unique_ptr<SerialPort> port;
    if (t.ports.serial) port = t.ports.serial->open(serialDevicePath(s.COMX, s.ports_map));
    if (!port) {
        tell(t, cannotUseMessage(t), Operator::Icon::Error);
        return nullptr;
    }
    if (!port->configure(s.BRATE)) {
        port.reset();
        tell(t,
             s.COMX + QString::fromUtf8(linktext::kCannotUse) +
                 QString::fromUtf8(linktext::kRateRefused).arg(s.BRATE),
             Operator::Icon::Error);
        return nullptr;
    }
    return port;
}

QString replyText(const QByteArray& bytes) {
    QString s = QString::fromLatin1(bytes);
    qsizetype end = s.size();
    while (end > 0 && s.at(end - 1) == QLatin1Char(' ')) --end;
    s.truncate(end);
    return s;
}

// The first error mark of a reply with the character before it, whether or
// not the internal data are shown: a sequence of moves must not search on
// after the controller refused a command.
QString firstErrorMark(const QString& reply) {
    QChar prev;
    for (QChar c : reply) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) break;
        if (c == QLatin1Char('@') || c == QLatin1Char('?'))
            return prev.isNull() ? QString(c) : QString(prev) + c;
        prev = c;
    }
    return {};
}

// Whether the reply is the controller's answer to the character sent: its
// echo (the reply up to the first CR or LF, the line end of an earlier reply
// that came late skipped) is the character itself, or holds one of the error
// marks that the error path reports. Anything else comes from a device that is
// not the controller, or from a line that garbles the bytes: what the board
// made of the character is not known.
bool answers(QChar sent, const QString& reply) {
    qsizetype i = 0;
    while (i < reply.size() && (reply[i] == QLatin1Char('\r') || reply[i] == QLatin1Char('\n')))
        ++i;
    qsizetype end = i;
    while (end < reply.size() && reply[end] != QLatin1Char('\r') && reply[end] != QLatin1Char('\n'))
        ++end;
    const QString echo = reply.mid(i, end - i);
    if (echo.contains(QLatin1Char('@')) || echo.contains(QLatin1Char('?'))) return true;
    return echo == QString(sent);
}

// A reply shown to the operator: printable ASCII as it is, every other byte
// as \xNN.
QString shownReply(const QString& reply) {
    QString r;
    for (QChar c : reply) {
        const char16_t u = c.unicode();
        if (u >= 0x20 && u < 0x7F)
            r += c;
        else
            r += u"\\x"_s + QString::number(u, 16).rightJustified(2, u'0').toUpper();
    }
    return r;
}

// The echo is the reply up to its first CR or LF; "@" and "?" in it are the
// controller's error marks, each shown with the character before it.
void scanReply(Tester& t) {
    QString echo;
    QString prev;
    for (QChar c : t.link.RCV_TEXT) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) break;
        if (c == QLatin1Char('@') || c == QLatin1Char('?'))
            tell(t, QString::fromUtf8(linktext::kStageError) + prev + c);
        echo += c;
        prev = c;
    }
    ECHOD(t, echo);
}

}  // namespace

bool linkBusy(const Tester& t) { return t.link.link_busy; }

std::int64_t replyTimeoutMs(QChar c, std::int32_t moveX, std::int32_t moveY) {
    // 64-bit so that the largest move amount cannot overflow the product.
    if (c == QLatin1Char('X')) return 4000 + 6 * std::llabs(static_cast<long long>(moveX));
    if (c == QLatin1Char('Y')) return 4000 + 6 * std::llabs(static_cast<long long>(moveY));
    return 1000;
}

QString commandRefusal(const QString& cmd) {
    if (hasControlCharacter(cmd)) return QString::fromUtf8(linktext::kControlChar);
    if (cmd.size() > kMaxTypedCommand)
        return QString::fromUtf8(linktext::kCommandTooLong).arg(kMaxTypedCommand).arg(cmd.size());
    return {};
}

LinkOutcome SEND_EXEC(Tester& t, QString cmd, bool keepWindowsAlive) {
    using Why = LinkOutcome::Why;
    TesterState& s = t.st;
    if (s.COM_INIT == 0) {
        tell(t, QString::fromUtf8(linktext::kNotOpened));
        return LinkOutcome::refused(Why::NotOpened);
    }
    if (!portNameValid(s.COMX)) {
        tell(t, QString::fromUtf8(linktext::kBadPortName));
        return LinkOutcome::refused(Why::BadPortName);
    }
    if (t.link.link_busy) {
        // Only a timer can get here, while a message of the running exchange
        // is on screen. Nothing is sent and the flags stay those of the running
        // exchange; a timer that moves the stage looks at linkBusy() before it
        // changes the position.
        return LinkOutcome::refused(Why::Busy);
    }
    if (!asciiOnly(cmd)) {
        tell(t, QString::fromUtf8(linktext::kNotAscii));
        return LinkOutcome::refused(Why::NotAscii);
    }
    BusyGuard busy(t.link.link_busy);
    std::unique_ptr<SerialPort> port = openPort(t);
    if (!port) {
        s.open_er = 1;
        return LinkOutcome::refused(Why::CannotOpen);
    }
    t.ui[WORKINF::Label2].text =
        QString::fromUtf8(linktext::kHandleNo) + QString::number(port->handle());
    t.ui[MainWindow::Label27].text = s.COMX + QString::fromUtf8(linktext::kOpenDone);
    s.open_er = 0;
    s.reply_err.clear();

    // The outcome is built from what this exchange saw, not from the state:
    // the window events let run between characters may touch the state.
    QString mark;
    bool anyWritten = false;
    for (QChar c : cmd) {
        const std::int64_t limit = replyTimeoutMs(c, s.MOVE_X, s.MOVE_Y);
        const SerialPort::WriteResult w = port->writeByte(static_cast<char>(c.unicode()));
        t.link.WR_OK = w.ok ? 1 : 0;
        t.link.WR_COUNT = static_cast<std::uint32_t>(w.count);
        if (w.ok && w.count > 0) anyWritten = true;
        const SerialPort::ReadResult r = port->read(kReplyMaxBytes, kReplyIntervalMs, limit);
        t.link.RD_OK = r.ok ? 1 : 0;
        t.link.RD_COUNT = static_cast<std::uint32_t>(r.bytes.size());
        const QString reply = replyText(r.bytes);
        t.link.RCV_TEXT = reply;
        SEND_INFO(t);
        s.tout_flg = 0;
        if (t.link.RD_COUNT == 0) {
            port.reset();
            tell(t, QString::fromUtf8(linktext::kNoReply));
            s.tout_flg = 1;
            if (!anyWritten) return LinkOutcome::refused(Why::NotWritten);
            return {LinkOutcome::Kind::TimedOut, Why::None, mark};
        }
        if (mark.isEmpty()) mark = firstErrorMark(reply);
        s.reply_err = mark;
        if (s.WORK_INF_FLG == 1) scanReply(t);
        if (keepWindowsAlive) t.ports.pump.processEvents();
        if (!answers(c, reply)) {
            // The rest of the command is not sent, as after a time-out, and
            // the caller learns of it the same way.
            port.reset();
            tell(t, QString::fromUtf8(linktext::kNotEcho).arg(QString(c), shownReply(reply)));
            s.tout_flg = 1;
            return {LinkOutcome::Kind::Failed, Why::None, mark};
        }
    }
    return {LinkOutcome::Kind::Sent, Why::None, mark};
}

LinkOutcome SEND_CMD1(Tester& t, const QString& cmd) {
    t.st.CMD_TEXT = cmd;
    HIST_ADD(t);
    if (t.st.test_mode != 0) return {};
    return SEND_EXEC(t, cmd);
}

void CMDSEND_EX_GO(Tester& t) {
    const QString cmd = t.ui[CMDSEND::Text1].text;
    if (cmd.isEmpty() || t.link.link_busy) return;
    if (const QString why = commandRefusal(cmd); !why.isEmpty()) {
        tell(t, why, Operator::Icon::Warning);
        return;
    }
    t.st.CMD_TEXT = cmd;
    HIST_ADD(t);
    // A typed command may take a while, answered character by character: the
    // windows go on being drawn and the operator can go on looking meanwhile.
    if (t.st.test_mode == 0) SEND_EXEC(t, cmd, true);
}

void SEND_OPEN(Tester& t) {
    TesterState& s = t.st;
    if (!portNameValid(s.COMX)) {
        tell(t, QString::fromUtf8(linktext::kBadPortName));
        return;
    }
    if (t.link.link_busy) return;
    BusyGuard busy(t.link.link_busy);
    if (!openPort(t)) return;
    s.COM_INIT = 1;  // the port was closed again as the trial's handle went
}

void COM_START(Tester& t) {
    TesterState& s = t.st;
    if (s.test_mode != 0) return;
    if (s.COM_INIT == 1) {
        tell(t, QString::fromUtf8(linktext::kAlreadyOpened));
        return;
    }
    SEND_OPEN(t);
    if (s.COM_INIT == 0) {
        // The operator is shown the motor settings, where the port is named.
        UpCalls::run(t.up.MOTERZ_Click);
        return;
    }
    // Each runs whatever the one before it returned.
    for (const QString& cmd : {u"C0C0C0"_s, s.STCMD1, s.STCMD2}) {
        if (cmd.isEmpty()) continue;
        s.CMD_TEXT = cmd;
        HIST_ADD(t);
        SEND_EXEC(t, cmd);
    }
    if (s.ST_SP == 1) SPEED_CNG_Click(t);
}
