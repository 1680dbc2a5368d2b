/*
 * Gives a control its one-line tooltip. kTips pairs each ControlId with UTF-8 Japanese text.
 * toolTipFor builds a hash keyed "window.control" from that table once, on its first call, then
 * looks up the names it is given and passes the found text through lang::shown. A control with no
 * row gets an empty string, which Qt treats as having no tooltip. Adding a tip means adding a row,
 * with no other code to change.
 */
#include "ui/tooltips.h"

#include <QHash>

#include "core/windows/accel.h"
#include "core/windows/autog.h"
#include "core/windows/backl.h"
#include "core/windows/cmdsend.h"
#include "core/windows/curpos.h"
#include "core/windows/data.h"
#include "core/windows/graph.h"
#include "core/windows/main_window.h"
#include "core/windows/menseido.h"
#include "core/windows/minmax.h"
#include "core/windows/mirror.h"
#include "core/windows/moter.h"
#include "core/windows/rifrate.h"
#include "core/windows/smooth.h"
#include "core/windows/videoqual.h"
#include "core/windows/videosize.h"
#include "core/windows/workinf.h"
#include "core/windows/xymove.h"
#include "ui/language.h"

using namespace Qt::StringLiterals;

namespace {

// One table row: the control's window name and its own name together form the lookup key.
struct Tip {
    ControlId control;
    // Points at a string literal of static storage, so the hash can keep the bare pointer for the
    // program's life.
    const char* text;  // Japanese; the English is in the translation
};

// What each button does, in one line.
// clang-format off
const Tip kTips[] = {
    // The main window.
    {MainWindow::Record, "今のナイフ位置と輝度をこのゾーンの記録にする"},
    {MainWindow::CancelRecord, "最後の記録を取り消す"},
    {MainWindow::ClearRecords, "記録をすべて消す"},
    {MainWindow::ZoneOut, "一つ外側のゾーンへ移る"},
    {MainWindow::ZoneIn, "一つ内側のゾーンへ移る"},
    {MainWindow::SimulatedProfile, "模擬の輝度プロファイルを入れる・切る"},
    {MainWindow::ReopenGraph, "ナイフ位置グラフを開く"},
    {MainWindow::Manual, "自動で動いているものを止めて手動に戻す"},
    {MainWindow::FrameRateMeter, "10秒間の表示更新の回数を測る"},
    {MainWindow::StepOutCheck, "ナイフを往復させて脱調がないか調べる"},
    {MainWindow::ReturnX, "X軸を原点へ戻す"},
    {MainWindow::ReturnY, "Y軸を原点へ戻す"},
    {MainWindow::ResetOrigin, "今の位置を原点にする"},
    {MainWindow::JogXPlus1mm, "ナイフをXに +1 mm 動かす"},
    {MainWindow::JogXPlus100um, "ナイフをXに +0.1 mm 動かす"},
    {MainWindow::JogXPlus10um, "ナイフをXに +0.01 mm 動かす"},
    {MainWindow::JogXPlus1um, "ナイフをXに +0.001 mm 動かす"},
    {MainWindow::JogXMinus1um, "ナイフをXに -0.001 mm 動かす"},
    {MainWindow::JogXMinus10um, "ナイフをXに -0.01 mm 動かす"},
    {MainWindow::JogXMinus100um, "ナイフをXに -0.1 mm 動かす"},
    {MainWindow::JogXMinus1mm, "ナイフをXに -1 mm 動かす"},
    {MainWindow::JogYPlus1mm, "ナイフをYに +1 mm 動かす"},
    {MainWindow::JogYPlus100um, "ナイフをYに +0.1 mm 動かす"},
    {MainWindow::JogYPlus10um, "ナイフをYに +0.01 mm 動かす"},
    {MainWindow::JogYPlus1um, "ナイフをYに +0.001 mm 動かす"},
    {MainWindow::JogYMinus1um, "ナイフをYに -0.001 mm 動かす"},
    {MainWindow::JogYMinus10um, "ナイフをYに -0.01 mm 動かす"},
    {MainWindow::JogYMinus100um, "ナイフをYに -0.1 mm 動かす"},
    {MainWindow::JogYMinus1mm, "ナイフをYに -1 mm 動かす"},
    {MainWindow::ZoneAnalysisOn, "毎フレームのゾーン解析と輝度表示を入れる・切る"},
    {MainWindow::GoSignOn, "輝度差がしきい値以下のときGOを出す"},
    {MainWindow::FilterOn, "デジタルフィルター後の値を表示する"},
    // XY.
    {XYMOVE::Record, "今のナイフ位置と輝度をこのゾーンの記録にする"},
    {XYMOVE::CancelRecord, "最後の記録を取り消す"},
    {XYMOVE::ZoneOut, "一つ外側のゾーンへ移る"},
    {XYMOVE::ZoneIn, "一つ内側のゾーンへ移る"},
    {XYMOVE::ReturnX, "X軸を原点へ戻す"},
    {XYMOVE::ReturnY, "Y軸を原点へ戻す"},
    {XYMOVE::ResetOrigin, "今の位置を原点にする"},
    {XYMOVE::Close, "このウィンドウを閉じる"},
    {XYMOVE::JogXPlus1mm, "ナイフをXに +1 mm 動かす"},
    {XYMOVE::JogXPlus100um, "ナイフをXに +0.1 mm 動かす"},
    {XYMOVE::JogXPlus10um, "ナイフをXに +0.01 mm 動かす"},
    {XYMOVE::JogXPlus1um, "ナイフをXに +0.001 mm 動かす"},
    {XYMOVE::JogXMinus1um, "ナイフをXに -0.001 mm 動かす"},
    {XYMOVE::JogXMinus10um, "ナイフをXに -0.01 mm 動かす"},
    {XYMOVE::JogXMinus100um, "ナイフをXに -0.1 mm 動かす"},
    {XYMOVE::JogXMinus1mm, "ナイフをXに -1 mm 動かす"},
    {XYMOVE::JogYPlus1mm, "ナイフをYに +1 mm 動かす"},
    {XYMOVE::JogYPlus100um, "ナイフをYに +0.1 mm 動かす"},
    {XYMOVE::JogYPlus10um, "ナイフをYに +0.01 mm 動かす"},
    {XYMOVE::JogYMinus10um, "ナイフをYに -0.01 mm 動かす"},
    {XYMOVE::JogYMinus100um, "ナイフをYに -0.1 mm 動かす"},
    {XYMOVE::JogYMinus1mm, "ナイフをYに -1 mm 動かす"},
    // 自動測定.
    {AUTOG::Apply, "入力した値を設定する"},
    {AUTOG::Start, "全ゾーンの自動測定を始める"},
    {AUTOG::StartTestMode1, "テスターに送らず模擬プロファイルで自動測定を試す"},
    {AUTOG::StartTestMode2, "テスターを動かし模擬プロファイルで自動測定を試す"},
    {AUTOG::Stop, "自動測定をこのステップの後で止める"},
    {AUTOG::Close, "このウィンドウを閉じる"},
    {AUTOG::Scan, "水平直径の全半径をスキャンする"},
    {AUTOG::TestStartSound, "開始の音を鳴らしてみる"},
    {AUTOG::TestEndSound, "終了の音を鳴らしてみる"},
    {AUTOG::Buzzer, "測定の終わりにブザーを鳴らす"},
    {AUTOG::Sound, "測定の始めと終わりに音ファイルを鳴らす"},
    {AUTOG::PreciseNull, "各ゾーンのヌルを細かいピッチで求め直す"},
    // The other windows.
    {BACKL::Apply, "入力した値を設定する"},
    {BACKL::OneDirection, "位置決めを一方向からにしてバックラッシュを除く"},
    {CURPOS::SwitchMode, "画像取込位置の決め方を切り替える"},
    {CURPOS::FixPosition, "今の画像取込位置に固定する"},
    {DATA::ClearRecords, "記録をすべて消す"},
    {DATA::Close, "このウィンドウを閉じる"},
    {graph::KnifePositions, "ゾーンごとのナイフ位置を描く"},
    {graph::Errors, "理想との差を描く"},
    {graph::Both, "ナイフ位置と誤差を両方描く"},
    {graph::ZoomOut, "縦軸を縮小する"},
    {graph::ZoomIn, "縦軸を拡大する"},
    {MENSEIDO::ExportText, "図をPNGに、数値をテキストに書き出す"},
    {MENSEIDO::Close, "このウィンドウを閉じる"},
    {MENSEIDO::ReportPdf, "面精度をPDFのレポートに書き出す"},
    {MENSEIDO::ExportExchange, "面精度を .wft・r,z のテキスト・記録の CSV に書き出す"},
    {MINMAX::Apply, "速度をコントローラーへ送る"},
    {MINMAX::Close, "このウィンドウを閉じる"},
    {MINMAX::SendAtOpen, "ポートを開くとき速度を送る"},
    {MINMAX::Brake, "停止時にブレーキをかける"},
    {MINMAX::SendReset, "送る前にリセットする"},
    {ACCEL::CheckTable, "加速テーブルを調べる"},
    {ACCEL::SendTable, "加速テーブルをコントローラーへ送る"},
    {ACCEL::End, "このウィンドウを閉じる"},
    {ACCEL::Brake, "停止時にブレーキをかける"},
    {ACCEL::SendReset, "送る前にリセットする"},
    {CMDSEND::Send, "入力したコマンドをコントローラーへ送る"},
    {CMDSEND::Register, "ポートを開くときに送るコマンドとして登録する"},
    {CMDSEND::Close, "このウィンドウを閉じる"},
    {MIRROR::Apply, "ゾーンを設定して閉じる"},
    {MIRROR::Recompute, "ゾーンの％を計算し直す"},
    {MIRROR::Cancel, "変更を捨てて閉じる"},
    {MOTER::Apply, "モーター設定を変更する"},
    {MOTER::Cancel, "変更を捨てて閉じる"},
    {MOTER::PortRescan, "シリアルポートを探し直す"},
    {MOTER::PitchXM3, "X軸のねじのピッチ"},
    {MOTER::PitchXM5, "X軸のねじのピッチ"},
    {MOTER::PitchXM6, "X軸のねじのピッチ"},
    {MOTER::PitchYM3, "Y軸のねじのピッチ"},
    {MOTER::PitchYM5, "Y軸のねじのピッチ"},
    {MOTER::PitchYM6, "Y軸のねじのピッチ"},
    {MOTER::OpenAuto, "起動時にポートを開く"},
    {MOTER::OpenManual, "ポートはメニューから開く"},
    {rifrate::Apply, "入力した値を設定する"},
    {rifrate::Close, "このウィンドウを閉じる"},
    {smooth::Apply, "入力した値を設定する"},
    {smooth::Close, "このウィンドウを閉じる"},
    {smooth::Continuous, "コンポジットを続けて作る"},
    {smooth::Single, "コンポジットを一回だけ作る"},
    {VIDEOQUAL::Close, "このウィンドウを閉じる"},
    {VIDEOSIZE::Apply, "選んだ画像サイズにする"},
    {VIDEOSIZE::Close, "このウィンドウを閉じる"},
    {WORKINF::Hide, "このウィンドウを隠す"},
};
// clang-format on

}  // namespace

namespace ui {

// Both arguments must be plain names in the same form the table's ids give, with no dot of their
// own, or the key will not match.
QString toolTipFor(const QString& window, const QString& control) {
    // A function-local static is initialised only once, and thread-safely, so the table is walked
    // on the first call only.
    static const QHash<QString, const char*> byName = [] {
        QHash<QString, const char*> h;
        // QHash::insert replaces an existing key, so if two rows named the same control the later
        // row's text would win.
        for (const Tip& tip : kTips)
            h.insert(
                QLatin1String(tip.control.window->name) + u'.' + QLatin1String(tip.control.name()),
                tip.text);
        // Returned by value into the static; the temporary is moved or copied once.
        return h;
    }();
    // The key is joined exactly as at insertion, window name, '.', control name, so a lookup costs
    // one string join and one hash probe.
    const auto it = byName.constFind(window + u'.' + control);
    // An empty QString tells the caller there is no tip, which Qt shows as none.
    if (it == byName.cend()) return {};
    // The stored bytes are decoded as UTF-8 only on a hit. lang::shown then gives the text for the
    // language in use, which the Tip field notes keeps the English in the translation.
    return lang::shown(QString::fromUtf8(*it));
}

}  // namespace ui
