#pragma once

#include <QChar>
#include <QString>
#include <cstdint>

class Tester;

// The command exchange with the stage controller.

// What became of a command sent to the stage controller. The exchange also
// leaves its traces in the state for the read-outs (tout_flg 1 after a
// character got no reply or a reply that is not its echo, open_er 1 when the
// port could not be opened, reply_err the first error mark), but the callers
// act on this value: those flags may be left over from an earlier exchange.
struct LinkOutcome {
    enum class Kind {
        Sent,      // every character went out and was answered
        Refused,   // no byte reached the controller: `why` says why
        TimedOut,  // a character that went out got no reply; the rest was not sent
        Failed,    // a reply was not the echo of its character; the rest was not sent
    };
    enum class Why {
        None,
        NotOpened,    // the port-opening sequence has not opened the port (COM_INIT 0)
        BadPortName,  // the port name is not of the form "COMn"
        Busy,         // another exchange or move holds the port
        NotAscii,     // the command holds a character beyond ASCII
        CannotOpen,   // the device is missing or busy, or refuses the line speed
        NotWritten,   // the first character could not be written and nothing came back
    };

    Kind kind = Kind::Sent;
    Why why = Why::None;
    // The controller's first error mark in its replies with the character
    // before it ("Y@"): it answered, but flagged the command. Empty when none.
    QString errorMark;

    static LinkOutcome refused(Why w) { return {Kind::Refused, w, {}}; }

    // The whole command went out and the controller flagged none of it.
    bool ok() const { return kind == Kind::Sent && errorMark.isEmpty(); }
    // The port or the line let the exchange down once it was under way: the
    // device could not be used, a character could not be written, or got no
    // reply or a wrong one. The operator has been told.
    bool lineFailed() const {
        return kind == Kind::TimedOut || kind == Kind::Failed ||
               (kind == Kind::Refused && (why == Why::CannotOpen || why == Why::NotWritten));
    }
    friend bool operator==(const LinkOutcome&, const LinkOutcome&) = default;
};

// Adds t.st.CMD_TEXT to the command history (17 positions) and its read-out.
void HIST_ADD(Tester& t);

// Sends cmd character by character, each answered by its echo. Does not look
// at test_mode (the callers do) nor at CMD_TEXT (the callers set it for the
// read-outs). A reply that is not the echo of the character sent (nor one of
// the controller's error marks "@", "?") ends the exchange: the operator is
// told and the rest is not sent. keepWindowsAlive: pending window events run
// after each character (another exchange asked for meanwhile is refused, as
// linkBusy() says); cmd is a copy, which they cannot change.
LinkOutcome SEND_EXEC(Tester& t, QString cmd, bool keepWindowsAlive = false);

// The longest command the operator may type (the free command, the two
// opening commands): the controller takes one character at a time and holds
// no line, and 20 characters is what the settings keep of an opening command.
inline constexpr int kMaxTypedCommand = 20;
// Why a typed command cannot go to the controller (control characters, which
// would reach the wire raw, or more than kMaxTypedCommand characters); empty
// when it can.
QString commandRefusal(const QString& cmd);
// CMD_TEXT := cmd; HIST_ADD; SEND_EXEC unless test_mode is set (nothing goes
// out then, and the command counts as sent).
LinkOutcome SEND_CMD1(Tester& t, const QString& cmd);
// Sends the command typed in the free command window unless it is empty or
// refused (commandRefusal, told with a warning), letting window events run
// between its characters.
void CMDSEND_EX_GO(Tester& t);
// Adds an echo text to the ring of 16 echoes and its read-out.
void ECHOD(Tester& t, const QString& ec);
// The send/receive read-out of the internal-data window.
void SEND_INFO(Tester& t);
// Trial open of COMX: sets COM_INIT on success.
void SEND_OPEN(Tester& t);
// The port-opening sequence (start-up and the menu item com_open_man).
void COM_START(Tester& t);

// True while an exchange holds the port (its messages let timers run). A
// second exchange is refused then without a word and without touching the
// flags: a timer tick that would move the stage looks here first and skips the
// tick, so that the position model never runs ahead of the stage.
bool linkBusy(const Tester& t);

// How long the reply to one character may take, in milliseconds: the move
// letters wait for the motion, in proportion to the requested move.
std::int64_t replyTimeoutMs(QChar c, std::int32_t moveX, std::int32_t moveY);
