#pragma once

class Tester;

// The caption of the main window, before the operating system's name.
inline constexpr const char* kCaptionPrefix = "LYRNEX  Ver 2.8M7   OS:";

// Start-up of the main window: from the settings to the enabled frame timer.
// Returns false when the program must end at once (the refusals).
bool StartUp(Tester& t);

// Writes the settings back and closes every window.
void ShutDown(Tester& t);

// END_PGM, test_mode_chg and the main window's close box.
void registerStartupEvents(Tester& t);
