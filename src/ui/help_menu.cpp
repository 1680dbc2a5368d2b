/*
 * Builds the help menu and the three HTML texts it shows: a usage guide, a table of the settings
 * file's keys drawn from settingsTable(), and an About text with version, license and program
 * folder. Each menu item opens its text through showText, which keeps one dialog per object name
 * under the main window and brings that dialog back on later requests. The text builders are plain
 * functions that need no window, so they can be called on their own.
 */
#include "ui/help_menu.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMainWindow>
#include <QMenuBar>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <variant>

#include "core/settings_table.h"
#include "core/tester.h"

using namespace Qt::StringLiterals;

#ifndef LYRNEX_VERSION
// Used when the build defines no version, so the About text still has something to show.
#define LYRNEX_VERSION "unknown"
#endif
#ifndef LYRNEX_LICENSE
#define LYRNEX_LICENSE "unknown"
#endif

namespace {

// All help texts are looked up under the one translation context "Help".
QString tr(const char* text) { return QCoreApplication::translate("Help", text); }

// A help text in a window of its own beside the main window; asking again
// brings the same window to the front.
void showText(QWidget* parent, const QString& name, const QString& title, const QString& html,
              QSize size) {
    // The object name is the dialog's key. A dialog closed with its button is only hidden, so the
    // next request finds it here and shows it again, with the text and size it was built with.
    auto* d = parent->findChild<QDialog*>(name, Qt::FindDirectChildrenOnly);
    if (!d) {
        d = new QDialog(parent, Qt::Window);
        d->setObjectName(name);
        d->setWindowTitle(title);
        auto* v = new QVBoxLayout(d);
        auto* text = new QTextBrowser;
        // Clicked links are not handed to the system's browser.
        text->setOpenExternalLinks(false);
        text->setHtml(html);
        v->addWidget(text);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
        QObject::connect(buttons, &QDialogButtonBox::rejected, d, &QDialog::close);
        v->addWidget(buttons);
        d->resize(size);
    }
    d->show();
    d->raise();
    d->activateWindow();
}

QString defaultOf(const Setting& s) {
    // Text settings show their default text, HTML-escaped. Every other setting shows its number
    // with up to 12 significant digits, so 0.001 stays "0.001".
    if (std::holds_alternative<QString TesterState::*>(s.member))
        return QString::fromUtf8(s.defText).toHtmlEscaped();
    return QString::number(s.def, 'g', 12);
}

QString rangeOf(const Setting& s) {
    if (std::holds_alternative<QString TesterState::*>(s.member))
        return s.maxLen > 0 ? tr("%1 文字まで").arg(s.maxLen) : QString();
    // The int64 extremes mark an open end. With both ends open the cell is empty; with one end
    // open that side is left blank, so a lower bound of 0 with no upper bound reads "0 … ".
    constexpr auto lowest = std::numeric_limits<std::int64_t>::min();
    constexpr auto highest = std::numeric_limits<std::int64_t>::max();
    if (s.lo == lowest && s.hi == highest) return {};
    const QString lo = s.lo == lowest ? QString() : QString::number(s.lo);
    const QString hi = s.hi == highest ? QString() : QString::number(s.hi);
    return lo + u" … "_s + hi;
}

}  // namespace

const char* lyrnexVersion() { return LYRNEX_VERSION; }

QString helpGuideHtml() {
    return tr(
        "<h2>LYRNEX の使い方</h2>"
        "<h3>1. 鏡の中心を合わせる</h3>"
        "<p>画像の下の「横位置」と右の「縦」で鏡の中心に、「サイズ」で鏡の縁に円を合わせます"
        "（表示更新 → 鏡境界＆ゾーン位置表示 で円とゾーンの位置が出ます）。</p>"
        "<h3>2. ゾーンを決める</h3>"
        "<p>設定 → 測定ゾーン設定 で鏡の直径、焦点距離、目標の円錐定数、ゾーンの数と位置を入れて"
        "「設定」を押します。測るゾーンは「ｿﾞｰﾝ外」「ｿﾞｰﾝ内」で選び、画像の下の輝度グラフに"
        "ゾーンの左右の点が出ます。</p>"
        "<h3>3. 各ゾーンのヌルを探して記録する</h3>"
        "<p><b>手で：</b>ジョグボタンか矢印キーでナイフを動かし、ゾーンの左右の輝度差"
        "（「輝度差」、フィルター後は「DF後」）が 0 に近づいて「GO」が出たら「記録」を押します。"
        "「ｿﾞｰﾝ内」で次のゾーンへ進み、すべてのゾーンで繰り返します。「取消」は最後の記録を消し、"
        "「記録ｸﾘｱ」はすべてを消します。</p>"
        "<p><b>自動で：</b>設定 → 自動測定 で移動量と条件を確かめ「自動測定開始」を押すと、"
        "各ゾーンのヌルを探して記録します。止めるのは「停止」か主ウィンドウの「MAN」です。</p>"
        "<h3>4. 面精度を読む</h3>"
        "<p>データ保存 → 面精度 で記録から鏡の面精度（波面誤差、P-V、RMS、ストレール比）と"
        "その 95 % 区間が出ます。「測定量グラフ」はゾーンごとのナイフ位置と誤差のグラフです。"
        "記録は データ保存 の LIST、EXCEL、sixtests で保存します。</p>"
        "<h3>キー</h3>"
        "<table border=\"1\" cellpadding=\"3\" cellspacing=\"0\">"
        "<tr><td>← →</td><td>ナイフを X（光軸と直角）に −、＋ へ動かす</td></tr>"
        "<tr><td>↑ ↓</td><td>ナイフを Y（光軸に沿って）に −、＋ へ動かす</td></tr>"
        "<tr><td>矢印だけ</td><td>その軸の前回と同じ量（最初は X 0.001 mm、Y 0.01 mm）</td></tr>"
        "<tr><td>Ctrl＋矢印</td><td>量を 10 倍にして動かす（1 mm まで）</td></tr>"
        "<tr><td>Alt＋矢印</td><td>量を 1/10 にして動かす（X 0.001 mm、Y 0.01 mm まで）</td></tr>"
        "</table>"
        "<p>"
        "キーが効くのは主ウィンドウの上だけで、移動の途中に押されたキーの繰り返しは捨てられます。"
        "ジョグボタンと同じく、一方向位置決めが入っていればバックラッシュを取ってから止まります。</"
        "p>"
        "<h3>シミュレーター</h3>"
        "<p>カメラもステージもなくても試せます。ソースからは <tt>bash scripts/run.sh</tt> が"
        "ステージ制御器のエミュレーターと、200 mm f/5 の放物面鏡を写す模擬カメラ"
        "「Simulated mirror」で LYRNEX を始めます。プログラムフォルダーの LYRNEX.ini に "
        "[SIMULATOR] "
        "節があれば模擬カメラが使えます。メニュー シミュレータ → 鏡を45°回す で鏡を回せます。</p>");
}

QString settingsKeysHtml() {
    QString html =
        tr("<h2>設定ファイル LYRNEX.ini のキー</h2>"
           "<p>プログラムフォルダーの LYRNEX.ini（シフト JIS）。範囲外の値は範囲の端か"
           "既定値として読まれます。[PORTS]（COM1…COM9 とデバイス）と [SIMULATOR] の"
           "キーはこの表の外です。</p>");
    // The header row has four columns, matching the four cells that each setting row adds below.
    html += u"<table border=\"1\" cellpadding=\"2\" cellspacing=\"0\"><tr><th>"_s + tr("節") +
            u"</th><th>"_s + tr("キー") + u"</th><th>"_s + tr("既定値") + u"</th><th>"_s +
            tr("範囲") + u"</th></tr>"_s;
    for (const Setting& s : settingsTable()) {
        // Section and key names are escaped because they go into the HTML as they are.
        html += u"<tr><td>["_s + QString::fromUtf8(s.section).toHtmlEscaped() + u"]</td><td>"_s +
                QString::fromUtf8(s.key).toHtmlEscaped() + u"</td><td>"_s + defaultOf(s) +
                u"</td><td>"_s + rangeOf(s) + u"</td></tr>"_s;
    }
    return html + u"</table>"_s;
}

QString aboutHtml(const QString& programFolder) {
    // The program folder is escaped because it is a path that may hold characters HTML reads as
    // markup.
    return tr("<h2>LYRNEX %1</h2>"
              "<p>フーコーテスター（ナイフエッジ試験）の制御と測定</p>"
              "<p>ライセンス: %2</p>"
              "<p>使用中のプログラムフォルダー:<br><tt>%3</tt></p>")
        .arg(QString::fromUtf8(lyrnexVersion()), QString::fromUtf8(LYRNEX_LICENSE),
             programFolder.toHtmlEscaped());
}

void addHelpMenu(QMainWindow* w, Tester& t) {
    QMenu* menu = w->menuBar()->addMenu(tr("ヘルプ"));
    menu->setObjectName(u"lyrnexHelpMenu"_s);
    // Each action is connected with the main window as its context, so the connection ends with
    // the window. The About lambda keeps a reference to t, which must outlive the window.
    QObject::connect(menu->addAction(tr("使い方")), &QAction::triggered, w, [w] {
        showText(w, u"lyrnexHelpGuide"_s, tr("使い方"), helpGuideHtml(), {620, 560});
    });
    QObject::connect(menu->addAction(tr("設定ファイルのキー")), &QAction::triggered, w, [w] {
        showText(w, u"lyrnexHelpSettings"_s, tr("設定ファイルのキー"), settingsKeysHtml(),
                 {560, 560});
    });
    menu->addSeparator();
    QObject::connect(menu->addAction(tr("LYRNEX について")), &QAction::triggered, w, [w, &t] {
        showText(w, u"lyrnexHelpAbout"_s, tr("LYRNEX について"), aboutHtml(t.st.program_folder),
                 {420, 260});
    });
}
