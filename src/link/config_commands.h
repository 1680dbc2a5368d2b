#pragma once

class Tester;

// The configuration commands of the stage controller: motor speeds, brake,
// reset, the acceleration table and free maintenance commands, with their
// three dialogs MINMAX ("モーター速度"), ACCEL ("加速データ") and CMDSEND
// ("任意コマンド送信").

// Sends the four speeds that are above 0 ("C" n "H", "L", "h", "l"), then
// "C11A", "C0E", which switches the acceleration table off. A failed exchange
// on one of the two X speeds ends it there (both flags back to 0).
void SPEED_CNG_Click(Tester& t);

// The menu items MOT_MINMAX, MOT_ACCEL and CMDSEND_EX and every control of
// the three dialogs.
void registerConfigEvents(Tester& t);
