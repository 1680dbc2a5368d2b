#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>

#include "app/tester.h"
#include "ui/frame_view.h"
#include "ui/widgets.h"
#include "ui/window_manager.h"

using ui::u;

namespace {

struct MenuItem {
    const char* name;
    const char* caption;
};

struct Menu {
    const char* name;
    const char* caption;
    std::vector<MenuItem> items;  // empty: the top-level entry is itself a command
};

const std::vector<Menu>& menuBar() {
    static const std::vector<Menu> menus = {
        {"SET", "設定",
         {{"MOTERZ", "モーター設定"},
          {"CAPSIZE", "CCD画像サイズ"},
          {"IMAGE__AJST", "CCD画質調整"},
          {"MOT_MINMAX", "モーター速度設定"},
          {"MOT_ACCEL", "モーター加速データ"},
          {"M_ZONE", "測定ゾーン設定"},
          {"smoothing", "平均化"},
          {"BACKLH", "バックラッシュ補正"},
          {"AUTOEX", "自動測定"}}},
        {"CAPDATA", "表示更新",
         {{"rifratef", "表示更新レート"},
          {"CCD_IN", "ＣＣＤ入力（ｏｎ／ｏｆｆ)"},
          {"CLIP_BORD", "クロップボード取込(on/off)"},
          {"RF_graph", "表示更新(on/off)"},
          {"border", "鏡境界＆ゾーン位置表示(on/off)"},
          {"ZONE2", "輝度グラフ上ゾーン位置表示(on/off)"},
          {"IMG_CUT_S", "画面より画像入力(on/off)"}}},
        {"DISP", "表示",
         {{"ZONE_DISPAA", "ゾーン測定結果"},
          {"XYMENU", "XY移動"},
          {"CMOIMG_OUT", "コンポジット画像表示"},
          {"zone_diff", "ゾーン輝度差"},
          {"WORK_INF_DISP", "内部データ表示"},
          {"IMG_D_XY", "ＸＹ座標＆日付（下、上、なし）"},
          {"IMGSET", "画像取込位置設定"}}},
        {"ポート", "テスター通信",
         {{"com_open_man", "ＣＯＭポートオ-プン"},
          {"test_mode_chg", "通信モード変更（通信の有無）"},
          {"CMDSEND_EX", "任意コマンド送信"}}},
        {"CMPO_ONNOFF", "画像ｺﾝﾎﾟｼﾞｯﾄon/off", {}},
        {"DATA_SAVE", "データ保存",
         {{"SAVE_ZONE", "測定値(EXCEL)"},
          {"SAVE_LIST", "測定値(LIST)"},
          {"sixtests_go", "鏡面精度計算(sixtests)"},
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
            auto* a = bar->addAction(u(m.caption));
            a->setObjectName(u(m.name));
            continue;
        }
        QMenu* menu = bar->addMenu(u(m.caption));
        menu->setObjectName(u(m.name));
        menu->menuAction()->setObjectName(u(m.name) + QStringLiteral("_menu"));
        for (const MenuItem& it : m.items) {
            QAction* a = menu->addAction(u(it.caption));
            a->setObjectName(u(it.name));
        }
    }
}

QWidget* jogPanel() {
    auto* box = new QGroupBox;
    auto* g = new QGridLayout(box);
    g->setSpacing(2);
    const char* xs[] = {"XP1P", "XP10", "XP01", "XP001", "XM001", "XM01", "XM10", "XM1P"};
    const char* ys[] = {"YP1P", "YP10", "YP01", "YP001", "YM001", "YM01", "YM10", "YM1P"};
    const char* steps[] = {"+1.00", "+0.10", "+0.01", "+0.001", "-0.001", "-0.01", "-0.10", "-1.00"};
    g->addWidget(ui::label("Label7", u("Ｘ")), 0, 0);
    g->addWidget(ui::label("Label8", u("Ｙ")), 0, 1);
    for (int i = 0; i < 8; ++i) {
        g->addWidget(ui::button(xs[i], u(steps[i])), i + 1, 0);
        g->addWidget(ui::button(ys[i], u(steps[i])), i + 1, 1);
    }
    g->addWidget(ui::label("Label18", u("0.000mm")), 9, 0);
    g->addWidget(ui::label("Label17", u("0.000mm")), 9, 1);
    g->addWidget(ui::button("Zero_Rtn_X", u("原点戻")), 10, 0);
    g->addWidget(ui::button("Zero_Rtn_Y", u("原点戻")), 10, 1);
    g->addWidget(ui::button("G_RES", u("原点ﾘｾｯﾄ")), 11, 0, 1, 2);
    g->addWidget(ui::label("Label45"), 12, 0, 1, 2);
    return box;
}

QWidget* readoutPanel() {
    auto* box = new QGroupBox;
    auto* g = new QGridLayout(box);
    g->setSpacing(2);
    int r = 0;
    g->addWidget(ui::label("Label21", u("ｿﾞｰﾝ左")), r, 1);
    g->addWidget(ui::label("Label22", u("輝度差")), r, 2);
    g->addWidget(ui::label("Label35", u("ｿﾞｰﾝ右")), r, 3);
    ++r;
    g->addWidget(ui::label("Label37", u("元")), r, 0);
    g->addWidget(ui::label("Label10"), r, 1);
    g->addWidget(ui::label("Label11"), r, 2);
    g->addWidget(ui::label("Label12"), r, 3);
    ++r;
    g->addWidget(ui::label("Label36", u("DF後")), r, 0);
    g->addWidget(ui::label("Label38"), r, 1);
    g->addWidget(ui::label("Label39"), r, 2);
    g->addWidget(ui::label("Label40"), r, 3);
    ++r;
    const char* more[] = {"Label3",  "Label6",  "Label9",  "Label15", "Label20", "Label23",
                          "Label31", "Label32", "Label34", "Label47", "Label48", "Label13",
                          "Label14"};
    int c = 0;
    for (const char* n : more) {
        QLabel* l = ui::label(n);
        if (QLatin1String(n) == QLatin1String("Label13") || QLatin1String(n) == QLatin1String("Label14"))
            l->hide();
        g->addWidget(l, r, c);
        if (++c == 4) {
            c = 0;
            ++r;
        }
    }
    return box;
}

QWidget* recordPanel() {
    auto* box = new QGroupBox;
    auto* g = new QGridLayout(box);
    g->setSpacing(2);
    g->addWidget(ui::button("KIROKU", u("記録")), 0, 0);
    g->addWidget(ui::button("KIROKU_CAN", u("取消")), 0, 1);
    g->addWidget(ui::button("KIROKU_RES", u("記録ｸﾘｱ")), 0, 2);
    g->addWidget(ui::button("zone_out", u("ｿﾞｰﾝ外")), 1, 0);
    g->addWidget(ui::button("zone_in", u("ｿﾞｰﾝ内")), 1, 1);
    g->addWidget(ui::button("kidog", u("輝度グラフ")), 1, 2);
    g->addWidget(ui::button("stop", u("測定量グラフ")), 2, 0);
    g->addWidget(ui::button("MAN", u("MAN")), 2, 1);
    g->addWidget(ui::button("BTN88", u("ratio")), 2, 2);
    g->addWidget(ui::label("Label33", u("off")), 3, 2);
    auto* check1 = ui::checkBox("Check1", u("非表示(輝度等）"));
    check1->setChecked(true);
    g->addWidget(check1, 3, 0, 1, 2);
    g->addWidget(ui::checkBox("Check2", u("一致サイン   輝度差")), 4, 0, 1, 2);
    g->addWidget(ui::textBox("Text10"), 4, 2);
    g->addWidget(ui::checkBox("Check3", u("ﾃﾞｼﾞﾀﾙﾌｨﾙﾀｰ")), 5, 0, 1, 2);
    g->addWidget(ui::textBox("Text9"), 5, 2);
    g->addWidget(ui::label("Label28"), 6, 0);
    g->addWidget(ui::label("Label29"), 6, 1);
    g->addWidget(ui::label("Label30"), 6, 2);
    return box;
}

QWidget* stepOutPanel() {
    auto* box = new QGroupBox;
    auto* g = new QGridLayout(box);
    g->setSpacing(2);
    g->addWidget(ui::button("Command1", u("脱調チェック")), 0, 0, 1, 4);
    g->addWidget(ui::textBox("Text5"), 1, 0);
    g->addWidget(ui::textBox("Text6"), 1, 1);
    g->addWidget(ui::textBox("Text7"), 1, 2);
    g->addWidget(ui::textBox("Text8"), 1, 3);
    return box;
}

QWidget* topRow() {
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(ui::label("Label16", u("記録No.")));
    h->addWidget(ui::textBox("Text3"));
    h->addWidget(ui::label("Label24", u("画像No.")));
    h->addWidget(ui::textBox("Text2"));
    h->addWidget(ui::label("Label19", u("種類")));
    h->addWidget(ui::textBox("Text4"));
    h->addWidget(ui::textBox("Text1"), 4);
    h->addWidget(ui::comboBox("Combo1"), 2);
    h->addWidget(ui::label("Label25"));
    h->addWidget(ui::label("Label26"));
    h->addWidget(ui::label("Label27"));
    return w;
}

QWidget* mirrorBars() {
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(ui::label("Label1", u("ゾーン")), 0, 0);
    g->addWidget(ui::scrollBar("band"), 0, 1);
    g->addWidget(ui::label("Label2", u("横位置")), 1, 0);
    g->addWidget(ui::scrollBar("Xmirr"), 1, 1);
    g->addWidget(ui::label("Label4", u("サイズ")), 2, 0);
    g->addWidget(ui::scrollBar("Rad"), 2, 1);
    return w;
}

QWidget* buildMainWindow(Tester& t) {
    auto* w = new QMainWindow;
    buildMenus(w);
    auto* central = new QWidget;
    auto* outer = new QVBoxLayout(central);
    outer->addWidget(topRow());

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* image = new QHBoxLayout;
    image->addWidget(ui::named(new FrameView(t.frame), "Picture1"));
    auto* yBar = new QVBoxLayout;
    yBar->addWidget(ui::label("Label5", u("縦")));
    yBar->addWidget(ui::scrollBar("Ymirr", Qt::Vertical), 1);
    image->addLayout(yBar);
    left->addLayout(image);
    left->addWidget(mirrorBars());
    body->addLayout(left);

    auto* right = new QVBoxLayout;
    right->addWidget(readoutPanel());
    right->addWidget(recordPanel());
    right->addStretch(1);
    body->addLayout(right);

    auto* side = new QVBoxLayout;
    side->addWidget(jogPanel());
    side->addWidget(stepOutPanel());
    side->addStretch(1);
    body->addLayout(side);
    outer->addLayout(body);
    w->setCentralWidget(central);

    for (const char* name : {"Timer1", "Timer2", "Timer3"}) ui::named(new QTimer(w), name);
    if (auto* t1 = w->findChild<QTimer*>(QStringLiteral("Timer1"))) t1->setTimerType(Qt::PreciseTimer);
    return w;
}

}  // namespace

void registerMainWindow(WindowManager& wm) { wm.add(QStringLiteral("MainWindow"), buildMainWindow); }
