#pragma once

// What the operator reads about the link to the stage controller.
namespace linktext {

inline constexpr const char* kNotOpened = "COMﾎﾟｰﾄのｵｰﾌﾟﾝが完了していません。";
inline constexpr const char* kBadPortName = "COMx の指定形式が正しくありません。";
inline constexpr const char* kCannotUse = "が使えません";
// After kCannotUse when the device refuses the rate BRATE (%1).
inline constexpr const char* kRateRefused = "（通信速度 %1 bps に設定できません）";
inline constexpr const char* kNoReply = " 受信ダイムアウト発生";
inline constexpr const char* kStageError = " ＸＹステージエラー ： ";
// A reply that is not the echo of the character sent (%1), shown as %2.
inline constexpr const char* kNotEcho =
    " ＸＹステージエラー ： 「%1」の応答「%2」がエコーではありません。"
    "マイコンが接続されているか、通信速度を確認して下さい。";
inline constexpr const char* kAlreadyOpened = "COMﾎﾟｰﾄはすでにｵｰﾌﾟﾝ操作されています。";
inline constexpr const char* kOpenDone = "ｵｰﾌﾟﾝ:済";
inline constexpr const char* kOpenNotYet = "ｵｰﾌﾟﾝ:未";
inline constexpr const char* kHandleNo = "ハンドル番号 ";
inline constexpr const char* kSendCheck = "送信チェック ";
inline constexpr const char* kSendCount = "送信数       ";
inline constexpr const char* kRecvCheck = "受信チェック ";
inline constexpr const char* kRecvCount = "受信数       ";
inline constexpr const char* kExchangeInfo = "送受信の情報";

// A command holds ASCII only: anything else would reach the controller as
// bytes of no meaning to it, possibly into one of its registers.
inline constexpr const char* kNotAscii = "半角文字以外はコマンドに使えません。";

// A typed command (free command, opening commands) that cannot be sent.
inline constexpr const char* kControlChar = "制御文字（改行、タブなど）はコマンドに使えません。";
inline constexpr const char* kCommandTooLong =
    "コマンドは%1文字以内にして下さい（入力は%2文字）。マイコンは１文字ずつ応答します。";

}  // namespace linktext
