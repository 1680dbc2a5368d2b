#pragma once

class Tester;

// The command exchange with the stage controller. The outcome of an exchange
// is left in t.st.tout_flg and t.st.open_er.

// Adds t.st.CMD_TEXT to the command history.
void HIST_ADD(Tester& t);
// Sends t.st.CMD_TEXT character by character, each answered by its echo.
void SEND_EXEC(Tester& t);
