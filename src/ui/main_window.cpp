#include "core/windows/main_window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/frame_buffer.h"
#include "core/tester.h"
#include "ui/frame_view.h"
#include "ui/widgets.h"
#include "ui/window_manager.h"

using namespace Qt::StringLiterals;

namespace {

struct MenuItem {
    const char* name;
    const char* caption;
};

// The menu items that switch something on and off carry a tick that shows
// whether it is on.
struct Switch {
    ControlId item;
    bool (*on)(const Tester&);
};
const Switch kSwitches[] = {
    {MainWindow::CCD_IN, [](const Tester& t) { return t.st.f_stop == 0; }},
    {MainWindow::CLIP_BORD, [](const Tester& t) { return t.st.C_stop == 0; }},
    {MainWindow::RF_graph, [](const Tester& t) { return t.ui[MainWindow::Timer1].enabled; }},
    {MainWindow::border, [](const Tester& t) { return t.st.border_flg != 0; }},
    {MainWindow::ZONE2, [](const Tester& t) { return t.zones.zone2_flg != 0; }},
    {MainWindow::IMG_CUT_S, [](const Tester& t) { return t.st.G_CUT_F != 0; }},
    {MainWindow::XYMENU, [](const Tester& t) { return t.st.disp_xy == 1; }},
    {MainWindow::zone_diff, [](const Tester& t) { return t.st.disp_kdf != 0; }},
    {MainWindow::WORK_INF_DISP, [](const Tester& t) { return t.st.WORK_INF_FLG == 1; }},
    // Ticked while LYRNEX talks to the tester.
    {MainWindow::test_mode_chg, [](const Tester& t) { return t.st.test_mode == 0; }},
    {MainWindow::CMPO_ONNOFF, [](const Tester& t) { return t.capture.cmp_onoff == 1; }},
};

bool isSwitch(const QString& name) {
    for (const Switch& s : kSwitches)
        if (name == QLatin1String(s.item.name())) return true;
    return false;
}

void showSwitches(Tester& t) {
    for (const Switch& s : kSwitches) {
        const int on = s.on(t) ? 1 : 0;
        if (std::as_const(t.ui)[s.item].checked != on) t.ui[s.item].checked = on;
    }
}

struct Menu {
    const char* name;
    const char* caption;
    std::vector<MenuItem> items;  // empty: the top-level entry is itself a command
};

const std::vector<Menu>& menuBar() {
    static const std::vector<Menu> menus = {
        {"SET",
         "設定",
         {{"MOTERZ", "モーター設定"},
          {"CAPSIZE", "CCD画像サイズ"},
          {"IMAGE__AJST", "CCD画質調整"},
          {"MOT_MINMAX", "モーター速度設定"},
          {"MOT_ACCEL", "モーター加速データ"},
          {"M_ZONE", "測定ゾーン設定"},
          {"smoothing", "平均化"},
          {"BACKLH", "バックラッシュ補正"},
          {"AUTOEX", "自動測定"}}},
        {"CAPDATA",
         "表示更新",
         {{"rifratef", "表示更新レート"},
          {"CCD_IN", "ＣＣＤ入力（ｏｎ／ｏｆｆ)"},
          {"CLIP_BORD", "クロップボード取込(on/off)"},
          {"RF_graph", "表示更新(on/off)"},
          {"border", "鏡境界＆ゾーン位置表示(on/off)"},
          {"ZONE2", "輝度グラフ上ゾーン位置表示(on/off)"},
          {"IMG_CUT_S", "画面より画像入力(on/off)"}}},
        {"DISP",
         "表示",
         {{"ZONE_DISPAA", "ゾーン測定結果"},
          {"XYMENU", "XY移動"},
          {"CMOIMG_OUT", "コンポジット画像表示"},
          {"zone_diff", "ゾーン輝度差"},
          {"WORK_INF_DISP", "内部データ表示"},
          {"IMG_D_XY", "ＸＹ座標＆日付（下、上、なし）"},
          {"IMGSET", "画像取込位置設定"}}},
        {"ポート",
         "テスター通信",
         {{"com_open_man", "ＣＯＭポートオ-プン"},
          {"test_mode_chg", "通信モード変更（通信の有無）"},
          {"CMDSEND_EX", "任意コマンド送信"}}},
        {"CMPO_ONNOFF", "画像ｺﾝﾎﾟｼﾞｯﾄon/off", {}},
        {"DATA_SAVE",
         "データ保存",
         {{"SAVE_ZONE", "測定値(EXCEL)"},
          {"SAVE_LIST", "測定値(LIST)"},
          {"sixtests_go", "鏡面精度計算(sixtests)"},
          {"MENSEIDO", "面精度"},
          {"sixtests_cng", "sixtests(dos/win)選択"},
          {"IMAGE", "元画像"},
          {"save_cmpimg", "コンポジット画像"}}},
        {"CCD_AJ", "画質", {}},
        {"END_PGM", "終了", {}},
    };
    return menus;
}

void buildMenus(QMainWindow* w) {
    QMenuBar* bar = w->menuBar();
    for (const Menu& m : menuBar()) {
        if (m.items.empty()) {
            auto* a = bar->addAction(QString::fromUtf8(m.caption));
            a->setObjectName(QString::fromUtf8(m.name));
            a->setCheckable(isSwitch(a->objectName()));
            continue;
        }
        QMenu* menu = bar->addMenu(QString::fromUtf8(m.caption));
        // The drop-down carries the menu's name; its title is no control.
        menu->setObjectName(QString::fromUtf8(m.name));
        for (const MenuItem& it : m.items) {
            QAction* a = menu->addAction(QString::fromUtf8(it.caption));
            a->setObjectName(QString::fromUtf8(it.name));
            a->setCheckable(isSwitch(a->objectName()));
        }
    }
}

// A read-out has the fixed size of its widest expected text: the window keeps
// its layout as the values change on every frame, and a new text costs no new
// layout of the window (a label of fixed size asks for none). A text wider
// still widens it (the binder).
QLabel* fixedReadout(QLabel* l, const QString& widest) {
    const QString text = l->text();
    l->setText(widest);
    const QSize size = l->sizeHint();
    l->setText(text);
    l->setFixedSize(size.width() + 4, size.height());
    return l;
}

QLabel* readout(const char* name, const char* widest, Qt::Alignment a = Qt::AlignLeft,
                bool large = false) {
    QLabel* l = ui::label(name);
    if (large) {
        QFont f = l->font();
        f.setPointSizeF(f.pointSizeF() * 1.25);
        f.setBold(true);
        l->setFont(f);
    }
    l->setAlignment(a | Qt::AlignVCenter);
    return fixedReadout(l, QString::fromUtf8(widest));
}

// A number box as wide as the text it normally holds.
QLineEdit* box(const char* name, int chars, const QString& text = {}) {
    QLineEdit* e = ui::textBox(name, text);
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('0')) * chars + 12);
    return e;
}

QWidget* jogPanel() {
    auto* frame = new QGroupBox;
    auto* g = new QGridLayout(frame);
    g->setSpacing(2);
    const char* xs[] = {"XP1P", "XP10", "XP01", "XP001", "XM001", "XM01", "XM10", "XM1P"};
    const char* ys[] = {"YP1P", "YP10", "YP01", "YP001", "YM001", "YM01", "YM10", "YM1P"};
    const char* steps[] = {"+1.00",  "+0.10", "+0.01", "+0.001",
                           "-0.001", "-0.01", "-0.10", "-1.00"};
    g->addWidget(ui::label("Label7", u"Ｘ"_s), 0, 0, Qt::AlignHCenter);
    g->addWidget(ui::label("Label8", u"Ｙ"_s), 0, 1, Qt::AlignHCenter);
    for (int i = 0; i < 8; ++i) {
        QPushButton* x = ui::button(xs[i], QString::fromUtf8(steps[i]));
        QPushButton* y = ui::button(ys[i], QString::fromUtf8(steps[i]));
        // The finest steps carry their captions in a smaller type.
        if (i == 3 || i == 4) {
            for (QPushButton* b : {x, y}) {
                QFont f = b->font();
                f.setPointSizeF(f.pointSizeF() * 0.85);
                b->setFont(f);
            }
        }
        g->addWidget(x, i + 1, 0);
        g->addWidget(y, i + 1, 1);
    }
    g->addWidget(readout("Label18", "-000.000mm", Qt::AlignHCenter), 9, 0);
    g->addWidget(readout("Label17", "-000.000mm", Qt::AlignHCenter), 9, 1);
    g->addWidget(ui::button("Zero_Rtn_X", u"原点戻"_s), 10, 0);
    g->addWidget(ui::button("Zero_Rtn_Y", u"原点戻"_s), 10, 1);
    g->addWidget(ui::button("G_RES", u"原点ﾘｾｯﾄ"_s), 11, 0, 1, 2);
    g->addWidget(readout("Label45", "一方向位置決めあり", Qt::AlignHCenter), 12, 0, 1, 2);
    return frame;
}

// Left, difference and right of the zone, unfiltered under "元" and filtered
// under "DF後"; the dots beside a value mark the brighter side.
QWidget* readoutPanel() {
    auto* frame = new QGroupBox;
    auto* g = new QGridLayout(frame);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(2);
    g->addWidget(ui::label("Label37", u"元"_s), 0, 2, Qt::AlignRight);
    g->addWidget(ui::label("Label36", u"DF後"_s), 0, 4, Qt::AlignRight);
    g->addWidget(ui::label("Label21", u"ｿﾞｰﾝ左"_s), 1, 0);
    g->addWidget(ui::label("Label22", u"輝度差"_s), 2, 0);
    g->addWidget(ui::label("Label35", u"ｿﾞｰﾝ右"_s), 3, 0);
    const Qt::Alignment right = Qt::AlignRight;
    g->addWidget(readout("Label11", "● "), 1, 1);
    g->addWidget(readout("Label39", "-000.0", right, true), 1, 2);
    g->addWidget(readout("Label12", "-000.0", right, true), 2, 2);
    g->addWidget(readout("Label10", "● "), 3, 1);
    g->addWidget(readout("Label40", "-000.0", right, true), 3, 2);
    g->addWidget(readout("Label32", "■ "), 1, 3);
    g->addWidget(readout("Label28", "-000.0", right, true), 1, 4);
    g->addWidget(readout("Label30", "-000.0", right, true), 2, 4);
    g->addWidget(readout("Label31", "■ "), 3, 3);
    g->addWidget(readout("Label29", "-000.0", right, true), 3, 4);
    g->addWidget(readout("Label47", "GO", right, true), 4, 2);
    g->addWidget(readout("Label48", "GO", right, true), 4, 4);
    g->addWidget(readout("Label38", "最大輝度差:-160.0"), 5, 0, 1, 5);
    g->addWidget(readout("Label6", "中心輝度差:-000.0"), 6, 0, 1, 5);
    g->addWidget(readout("Label23", "輝度傾（左側）: -00.00"), 7, 0, 1, 5);
    g->setColumnStretch(5, 1);
    // Hidden from the start (the core's start values) and never shown.
    for (const char* n : {"Label13", "Label14"}) g->addWidget(ui::label(n), 4, 5);
    return frame;
}

QWidget* recordPanel() {
    auto* frame = new QGroupBox;
    auto* g = new QGridLayout(frame);
    g->setSpacing(2);
    g->addWidget(ui::button("KIROKU", u"記録"_s), 0, 0);
    g->addWidget(ui::button("KIROKU_CAN", u"取消"_s), 0, 1);
    g->addWidget(ui::button("KIROKU_RES", u"記録ｸﾘｱ"_s), 0, 2);
    g->addWidget(ui::button("zone_out", u"ｿﾞｰﾝ外"_s), 1, 0);
    g->addWidget(ui::button("zone_in", u"ｿﾞｰﾝ内"_s), 1, 1);
    g->addWidget(ui::button("kidog", u"輝度グラフ"_s), 2, 0);
    g->addWidget(ui::button("stop", u"測定量グラフ"_s), 2, 1);
    g->addWidget(ui::button("MAN", u"MAN"_s), 2, 2);
    g->addWidget(ui::button("BTN88", u"ratio"_s), 3, 0);
    g->addWidget(readout("Label33", "00000"), 3, 1, 1, 2);
    return frame;
}

QWidget* switchPanel() {
    auto* frame = new QGroupBox;
    auto* g = new QGridLayout(frame);
    g->setVerticalSpacing(2);
    g->addWidget(ui::checkBox("Check1", u"非表示(輝度等）"_s), 0, 0, 1, 2);
    g->addWidget(ui::checkBox("Check2", u"一致サイン   輝度差"_s), 1, 0);
    g->addWidget(box("Text10", 5), 1, 1);
    g->addWidget(ui::checkBox("Check3", u"ﾃﾞｼﾞﾀﾙﾌｨﾙﾀｰ"_s), 2, 0);
    g->addWidget(box("Text9", 10), 2, 1);
    g->setColumnStretch(2, 1);
    return frame;
}

// The step-out check: the button and its four parameters with their captions.
QWidget* stepOutPanel() {
    auto* frame = new QGroupBox;
    auto* g = new QGridLayout(frame);
    g->setVerticalSpacing(2);
    g->addWidget(ui::button("Command1", u"脱調チェック"_s), 0, 0, 1, 2);
    const struct {
        const char* caption;
        const char* field;
    } rows[] = {{"FX,RX,FY,RY(回転方向）", "Text5"},
                {"移動量を1/1000mm単位で", "Text6"},
                {"実行回数", "Text7"},
                {"コマンド間隔（ｍｓ）", "Text8"}};
    int r = 1;
    for (const auto& row : rows) {
        g->addWidget(new QLabel(QString::fromUtf8(row.caption)), r, 0);
        g->addWidget(box(row.field, 5), r, 1);
        ++r;
    }
    return frame;
}

QWidget* topRow() {
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(ui::label("Label16", u"記録No."_s));
    h->addWidget(box("Text3", 5));
    h->addSpacing(8);
    h->addWidget(ui::label("Label24", u"画像No."_s));
    h->addWidget(box("Text2", 3));
    h->addSpacing(8);
    h->addWidget(ui::label("Label19", u"種類"_s));
    h->addWidget(box("Text4", 5));
    h->addSpacing(8);
    QLineEdit* prefix = ui::textBox("Text1");
    prefix->setMinimumWidth(240);
    h->addWidget(prefix, 1);
    QComboBox* devices = ui::comboBox("Combo1");
    devices->setMinimumWidth(160);
    h->addWidget(devices);
    h->addWidget(readout("Label25", "CCD:OFF"));
    h->addWidget(readout("Label26", "CB-IN:OFF"));
    h->addWidget(readout("Label27", "COM99ｵｰﾌﾟﾝ:未"));
    return w;
}

// The image with the mirror's vertical position beside it and the other three
// mirror scroll bars under it, each with its read-outs at its right end.
QLayout* imageBlock(Tester& t) {
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(2);
    g->addWidget(ui::named(new FrameView(t.frame), "Picture1"), 0, 0, 1, 2);
    auto* vertical = new QVBoxLayout;
    vertical->setSpacing(2);
    vertical->addWidget(ui::label("Label5", u"縦"_s), 0, Qt::AlignHCenter);
    vertical->addWidget(ui::scrollBar("Ymirr", Qt::Vertical), 1, Qt::AlignHCenter);
    g->addLayout(vertical, 0, 2);
    const char* bars[][2] = {{"Label1", "ゾーン"}, {"Label2", "横位置"}, {"Label4", "サイズ"}};
    const char* names[] = {"band", "Xmirr", "Rad"};
    // Caption and bar together are exactly as wide as the image.
    QLabel* captions[3];
    int captionWidth = 0;
    for (int i = 0; i < 3; ++i) {
        captions[i] = ui::label(bars[i][0], QString::fromUtf8(bars[i][1]));
        captionWidth = std::max(captionWidth, captions[i]->sizeHint().width());
    }
    for (int i = 0; i < 3; ++i) {
        captions[i]->setFixedWidth(captionWidth);
        g->addWidget(captions[i], i + 1, 0);
        QScrollBar* bar = ui::scrollBar(names[i]);
        bar->setFixedWidth(FrameBuffer::kWidth - captionWidth - g->horizontalSpacing());
        g->addWidget(bar, i + 1, 1);
    }
    // Zone radius in pixels, percent and millimetres; mirror radius in pixels.
    auto* zone = new QHBoxLayout;
    zone->setSpacing(8);
    zone->addWidget(readout("Label9", "000", Qt::AlignRight));
    zone->addWidget(readout("Label20", "000.0%", Qt::AlignRight));
    zone->addWidget(readout("Label34", "0000.0mm", Qt::AlignRight));
    zone->addStretch(1);
    g->addLayout(zone, 1, 3);
    g->addWidget(readout("Label3", "000", Qt::AlignRight), 3, 3, Qt::AlignLeft);
    g->setColumnStretch(3, 1);
    return g;
}

QWidget* buildMainWindow(Tester& t) {
    auto* w = new QMainWindow;
    buildMenus(w);
    auto* central = new QWidget;
    auto* outer = new QVBoxLayout(central);
    outer->setSpacing(6);
    outer->addWidget(topRow());

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addLayout(imageBlock(t));
    // The zone status line under the mirror scroll bars.
    QLabel* status = ui::label("Label15");
    status->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    left->addWidget(fixedReadout(
        status,
        u"z=00 pix=000  zone=000.0%  r=000.0mm  中=000  左= 000.0   右= 000.0   差=-000.0"_s));
    left->addStretch(1);
    body->addLayout(left);

    auto* middle = new QVBoxLayout;
    middle->addWidget(readoutPanel());
    middle->addWidget(recordPanel());
    middle->addWidget(switchPanel());
    middle->addStretch(1);
    body->addLayout(middle, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(jogPanel());
    right->addWidget(stepOutPanel());
    right->addStretch(1);
    body->addLayout(right);
    outer->addLayout(body, 1);
    w->setCentralWidget(central);

    for (const char* name : {"Timer1", "Timer2", "Timer3"}) ui::named(new QTimer(w), name);
    // The frame tick and the step-out check keep their intervals exactly.
    for (const char* name : {"Timer1", "Timer3"})
        if (auto* tm = w->findChild<QTimer*>(QString::fromUtf8(name)))
            tm->setTimerType(Qt::PreciseTimer);
    return w;
}

}  // namespace

void registerMainWindow(WindowManager& wm) {
    wm.add(MainWindow::window, buildMainWindow);
    wm.addRefreshStep(showSwitches);
}
