#pragma once

#include <QChar>
#include <QString>
#include <cstdint>

class Tester;

// The command exchange with the stage controller. The outcome of an exchange
// is left in t.st.tout_flg and t.st.open_er: both 0 when every character was
// answered, tout_flg 1 when one got no reply (the rest is not sent), open_er 1
// when the port could not be opened (nothing is sent). A reply that is not the
// echo of the character sent (nor one of the controller's error marks "@",
// "?") ends the exchange as a time-out does: the operator is told and
// tout_flg is 1.

// Adds t.st.CMD_TEXT to the command history (17 positions) and its read-out.
void HIST_ADD(Tester& t);
// Sends t.st.CMD_TEXT character by character, each answered by its echo.
// Does not look at test_mode: the callers do. True when every character was
// sent and answered; false when the exchange was refused (port not opened, bad
// port name, another exchange running, not ASCII) or failed part-way.
bool SEND_EXEC(Tester& t);

// SEND_EXEC with the kind of its outcome. Refused: no byte reached the line
// (port not opened, bad port name, the device cannot be opened, another
// exchange running, the first write failed). Failed: the command went out in
// part or whole but a character got no reply, or a reply that is not its echo
// (tout_flg is 1 after both).
enum class Exchange { Done, Refused, Failed };
// keepWindowsAlive: pending window events run after each character (another
// exchange asked for meanwhile is refused, as linkBusy() says).
Exchange exchangeCommand(Tester& t, bool keepWindowsAlive = false);

// The longest command the operator may type (the free command, the two
// opening commands): the controller takes one character at a time and holds
// no line, and 20 characters is what the settings keep of an opening command.
inline constexpr int kMaxTypedCommand = 20;
// Why a typed command cannot go to the controller (control characters, which
// would reach the wire raw, or more than kMaxTypedCommand characters); empty
// when it can.
QString commandRefusal(const QString& cmd);
// CMD_TEXT := cmd; HIST_ADD; SEND_EXEC unless test_mode is set.
void SEND_CMD1(Tester& t, const QString& cmd);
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
