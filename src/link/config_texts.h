/*
 * Holds the UTF-8 texts of the speed, acceleration-table and free-command dialogs. The dialog code
 * converts each with QString::fromUtf8, joins each note array one sentence a line, and builds
 * refusal and check messages from the pieces here. The arrays are sized by the compiler, so a
 * sentence added to one becomes another line with no count to change.
 */
#pragma once

// What the operator reads in the three configuration dialogs (motor speeds,
// acceleration table, free commands) and in their messages.
namespace configtext {

// ---- MINMAX "モーター速度" ----------------------------------------------
inline constexpr const char* kMinmaxCaption = "モーター速度";
// These four also name the box in a refused-entry line: the name, "の「", the typed text, then
// kNotUsable closing the quote.
inline constexpr const char* kMaxX = "Ｘモーター最高速度";
inline constexpr const char* kMinX = "Ｘモーター最低速度";
inline constexpr const char* kMaxY = "Ｙモーター最高速度";
inline constexpr const char* kMinY = "Ｙモーター最低速度";
inline constexpr const char* kUsuallyZero = "（通常ゼロを指定）";
inline constexpr const char* kSendAtOpen = "オープン時に速度コマンドを送信する";
inline constexpr const char* kMinmaxBrake =
    "ブレーキ指定　（最後にブレーキがかかる）マイコンリセット後に有効 ";
inline constexpr const char* kSendReset = "速度変更時にＷ（リセット）コマンドを送信する。";
inline constexpr const char* kChange = "設定変更";
inline constexpr const char* kClose = "閉じる";
inline constexpr const char* kMinmaxUnit =
    "設定する値は０．０２ｍｓ単位のパルス幅で、値を大きくすると回転速度が下がります。";
// Joined with '\n' by lines() into Label5, one array element a line.
inline constexpr const char* kMinmaxNotes[] = {
    "（注）　表示されている値は、マイコンの値を読み出したものではありません。設定した値は、"
    "パソコン側に保存されます。",
    "速度の制御がXY独立して出来ない場合は、Ｙモーターの速度にゼロを指定して下さい。",
    "通常は、最高速度をゼロに設定して下さい。",
    "ゼロの場合コマンドは送信されません。",
    "加速制御をしない場合は、最低速度のみが有効です。",
    "ここで設定した場合、加速データは、無効になります。",
    "マイコンソフトで旧いものはＷ（リセット）コマンドに反応せず、タイムアウトエラーになります。",
    "ブレーキ機能の変更は、リセット後有効になります。",
};
// Shown when any of the four speeds is negative or above 255, by the dialog and by SPEED_CNG_Click
// alike; no speed goes out then.
inline constexpr const char* kSpeedTooHigh = " 速度は２５５以下にして下さい。";

// ---- ACCEL "加速データ" --------------------------------------------------
inline constexpr const char* kAccelCaption = "加速データ";
// The example follows the layout checkAccelTable reads: three digits and a separator per group, a
// blank at a separator place ending the table.
inline constexpr const char* kTableTitle =
    "Ｙモーター加速データ  (0.02ｍｓ単位のパルス幅）　　 ( 3桁固定、最後はスラッシュ 例）　"
    "100/090/080/060/  )    　";
inline constexpr const char* kOffsetTitle = "Xモーター　速度オフセット";
inline constexpr const char* kPlusMinus = "（プラス、マイナス）";
inline constexpr const char* kAccelBrake =
    "ブレーキ指定　　（指定すると最後にブレーキがかかります）";
inline constexpr const char* kCheckData = "データ確認";
inline constexpr const char* kSendTable = "テーブル送信";
inline constexpr const char* kEnd = "終了";
inline constexpr const char* kAccelNotes[] = {
    "マイコンソフトは、Ver 2.0 以降が必要です。",
    "速度はＸ、Ｙともに降順に255以下15までになるように指定します。",
    "データ数は、最大１６。 加速データは、４バイト空白で以降が無効になります。",
    "移動時のパルス数が加速データ数の２倍以上の場合、加速・減速を行い、それ以外の場合は、"
    "最低速度（先頭の速度）で回転します。",
    "変更後は、マイコンを一旦リセットしてください。 （ マイコンソフト　Ver2.1以降は、"
    "リセットコマンド使用可能）",
};
// Added when fewer than two groups were read; any check message sets the error flag, and accelSend
// then sends nothing.
inline constexpr const char* kTooFewEntries = " テーブルのデータ数は、最低２個必要｡";
inline constexpr const char* kSpeedRange = "速度は、２５５から１５までの値｡";
inline constexpr const char* kNotDescending = "データは、降順でなければなりません｡";
// Used for two faults: offset plus an entry outside 15 to 255, and offset plus 128 outside one
// byte (for example an offset of 128 gives 256).
inline constexpr const char* kOffsetRange =
    "Ｘモ－ターの速度は２５５から１５までに(オフセット値不正)｡";
// These four pieces open the lines of the Label3 report, joined with CR LF and a blank line after
// the Y line; each value is padded to three digits and followed by a space.
inline constexpr const char* kReportCount = "データ数＝ ";
inline constexpr const char* kReportY = " Ｙ　：　";
inline constexpr const char* kReportOffset = "Ｘオフセット＝";
inline constexpr const char* kReportX = " Ｘ　：　";

// ---- CMDSEND "任意コマンド送信" ------------------------------------------
inline constexpr const char* kCmdsendCaption = "任意コマンド送信";
inline constexpr const char* kCommand = "コマンド";
inline constexpr const char* kSend = "送信";
inline constexpr const char* kOpeningCommands = "オープン時に送るコマンド";
inline constexpr const char* kRegister = "登録";
inline constexpr const char* kPhaseNotes[] = {
    "マイコンソフトＶｅｒ２．２　以降",         "Xモーターを１相に　：　C１４A１Ｅ",
    "Xモーターを２相に　：　Ｃ１４Ａ２Ｅ",      "Xモーターを１－２相に　：　Ｃ１４Ａ３Ｅ",
    "Ｙモーターを１相に　：　C１５A１Ｅ",       "Ｙモーターを２相に　：　Ｃ１５Ａ２Ｅ",
    "Ｙモーターを１－２相に　：　Ｃ１５Ａ３Ｅ", "他は上記と同様",
};
inline constexpr const char* kMaintenanceNotes[] = {
    "（注）　メンテナンス用す。",
    "測定時は使用しないで下さい。",
    "( C032A  C10E  r )",
    "設定を誤ると制御回路が破壊される場合があります。",
    "変更後は、マイコン一旦をリセットして下さい。",
    "（Ｗコマンドでリセットできます。）",
    "マイコンソフトＶｅｒ２．１以前",
    "Xモーターを１相に　：　CA１Ｅ",
    "Xモーターを２相に　：　ＣＡ２Ｅ",
    "Xモーターを１－２相に　：　ＣＡ３Ｅ",
    "Ｘモーターをバイポーラに ： Ｃ２Ａ１Ｅ",
    "Ｘモーターをユニポーラに ： Ｃ２Ａ２Ｅ",
    "Ｙモーターを１相に　：　C１A１Ｅ",
    "Ｙモーターを２相に　：　Ｃ１Ａ２Ｅ",
    "Ｙモーターを１－２相に　：　Ｃ１Ａ３Ｅ",
    "Ｙモーターをバイポーラに ： Ｃ３Ａ１Ｅ",
    "Ｙモーターをユニポーラに ： Ｃ３Ａ２Ｅ",
};

// ---- typed numbers that are not 16-bit integers --------------------------
// "<box>の「<text>」は使えません。" and, on a line of its own, what stays.
inline constexpr const char* kNotUsable = "」は使えません。";
// tellRefused adds this line and the next after the refused lines, shown together as one warning.
inline constexpr const char* kWholeNumberHint = "−32768 から 32767 までの整数を入力して下さい。";
inline constexpr const char* kNothingChanged = "設定は変更されていません。";

}  // namespace configtext
