#pragma once

#include <QString>

class Tester;

// The caption of the main window, before the operating system's name.
inline constexpr const char* kCaptionPrefix = "LYRNEX  Ver 2.8M7   OS:";

// The texts of start-up, shutdown and the communication mode.
inline constexpr const char* kAlreadyRunning = " すでに起動されてます。";
inline constexpr const char* kRootRefused =
    "ＬＹＲＮＥＸは，ルートディレクトリでは使用できません。フォルダの配下で使用してください。";
inline constexpr const char* kStopTalking = " テスターと通信を中止します。";
inline constexpr const char* kStartTalking = " テスターと通信する状態に変更します。";
inline constexpr const char* kEndQuestion = "        終了してもいいですか？ ";

// Start-up of the main window, steps 1 to 25: from the refusals through the
// settings to the enabled frame timer. `t.st.program_folder` must be set.
// Returns false when the program must end at once (another instance, a
// program folder at the root); nothing has been read or written then.
bool StartUp(Tester& t);

// Fills os_platform, os_build, os_version and os_name (start-up step 5).
void IdentifyOs(Tester& t);

// Writes the settings back and closes every window; runs once per process.
void ShutDown(Tester& t);

// END_PGM, test_mode_chg and the main window's close box.
void registerStartupEvents(Tester& t);
