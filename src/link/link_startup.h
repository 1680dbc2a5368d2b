#pragma once

class Tester;

// The link's part of start-up, one function per step of the start-up order.

// Step 12: the send/receive read-out shows "送受信の情報"; RCV_TEXT emptied.
void StartUpLinkReadouts(Tester& t);
// Step 13, after the origin resets: echo slot 0, COM_INIT 0, Label27 = COMX + "ｵｰﾌﾟﾝ:未".
void StartUpLinkState(Tester& t);
// Step 14: COM_START when test_mode is 0 and com_open is 1.
void StartUpComStart(Tester& t);
// Step 18: the command history's current position is 1.
void StartUpCommandHistory(Tester& t);

// The menu item com_open_man.
void registerLinkEvents(Tester& t);
