/*
 * Builds the tester's main window and registers it with the window manager. A static table gives
 * the menu bar, and each item gets a control id through ui::named. Helper functions build the
 * panels: the image with its scroll bars, the zone read-outs, the record buttons, the switches,
 * the X/Y jog and the step-out check. A scroll area holds the panels, and three timers are added.
 * Read-outs are fixed to the size of their widest expected text in the current language. A refresh
 * step then keeps the ticks of the on/off menu items in step with the tester's state.
 */
#include "core/windows/main_window.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "core/frame_buffer.h"
#include "core/tester.h"
#include "platform/program_folder.h"
#include "ui/frame_view.h"
#include "ui/help_menu.h"
#include "ui/language.h"
#include "ui/plot_export.h"
#include "ui/widgets.h"
#include "ui/window_manager.h"

using namespace Qt::StringLiterals;

namespace {

// One item of a drop-down or of the bar: its control id and its caption as UTF-8 Japanese, made
// into a QString only when the menu is built.
struct MenuItem {
    ControlId item;
    const char* caption;
};

// The menu items that switch something on and off carry a tick that shows
// whether it is on.
struct Switch {
    // The item whose tick this entry drives.
    ControlId item;
    // Reads the tester's state and says whether the item is on; it must not change the tester.
    bool (*on)(const Tester&);
};
// One entry per on/off item (eleven). Several tick when a stop flag is zero, e.g. CameraOnOff is
// ticked while f_stop == 0. FrameTimerOnOff reads the enabled state of the FrameTimer control
// rather than a state field.
const Switch kSwitches[] = {
    {MainWindow::CameraOnOff, [](const Tester& t) { return t.st.f_stop == 0; }},
    {MainWindow::ClipboardOnOff, [](const Tester& t) { return t.st.C_stop == 0; }},
    {MainWindow::FrameTimerOnOff,
     [](const Tester& t) { return t.ui[MainWindow::FrameTimer].enabled; }},
    {MainWindow::BorderOnOff, [](const Tester& t) { return t.st.border_flg != 0; }},
    {MainWindow::GraphZoneMarksOnOff, [](const Tester& t) { return t.zones.zone2_flg != 0; }},
    {MainWindow::ScreenGrabOnOff, [](const Tester& t) { return t.st.G_CUT_F != 0; }},
    {MainWindow::XyWindowOnOff, [](const Tester& t) { return t.st.disp_xy == 1; }},
    {MainWindow::ZoneDiffChartOnOff, [](const Tester& t) { return t.st.disp_kdf != 0; }},
    {MainWindow::InternalDataOnOff, [](const Tester& t) { return t.st.WORK_INF_FLG == 1; }},
    // Ticked while LYRNEX talks to the tester.
    {MainWindow::LinkOnOff, [](const Tester& t) { return t.st.test_mode == 0; }},
    {MainWindow::CompositeOnOff, [](const Tester& t) { return t.capture.cmp_onoff == 1; }},
};

// Linear search of kSwitches; buildMenus uses it to decide which actions are checkable, so an item
// missing here gets no tick even if its state changes.
bool isSwitch(ControlId item) {
    for (const Switch& s : kSwitches)
        if (s.item == item) return true;
    return false;
}

// The refresh step: for every switch it works out 1 or 0 from the tester and writes checked only
// when that differs, so an unchanged tick is not written again on each refresh.
void showSwitches(Tester& t) {
    for (const Switch& s : kSwitches) {
        const int on = s.on(t) ? 1 : 0;
        // The comparison reads through the const operator[], so a tick that is already right is
        // not touched.
        if (std::as_const(t.ui)[s.item].checked != on) t.ui[s.item].checked = on;
    }
}

// An entry of the menu bar: a drop-down menu (its object name is no control,
// its items are) or a command of its own.
struct Menu {
    // The drop-down's object name, set on the QMenu; it names no control.
    const char* name;
    // The title shown on the bar, in Japanese.
    const char* caption;
    // The items in top-to-bottom order.
    std::vector<MenuItem> items;
};
// Each entry in the table sets exactly one of the two. buildMenus checks command first and
// otherwise dereferences menu, so an entry needs one of them.
struct BarEntry {
    std::optional<Menu> menu;
    std::optional<MenuItem> command;
};

// Built once on first call; its order is the bar's order from left to right, and the language and
// help menus are added after it.
const std::vector<BarEntry>& menuBar() {
    using namespace MainWindow;
    static const std::vector<BarEntry> entries = {
        {Menu{"SET",
              "設定",
              {{MotorSettingsMenu, "モーター設定"},
               {CameraSizeMenu, "CCD画像サイズ"},
               {CameraQualityMenu, "CCD画質調整"},
               {MotorSpeedsMenu, "モーター速度設定"},
               {MotorAccelMenu, "モーター加速データ"},
               {ZoneSettingsMenu, "測定ゾーン設定"},
               {CompositeSettingsMenu, "平均化"},
               {BacklashMenu, "バックラッシュ補正"},
               {AutoMeasureMenu, "自動測定"}}},
         {}},
        {Menu{"CAPDATA",
              "表示更新",
              {{FrameIntervalMenu, "表示更新レート"},
               {CameraOnOff, "ＣＣＤ入力（ｏｎ／ｏｆｆ)"},
               {ClipboardOnOff, "クロップボード取込(on/off)"},
               {FrameTimerOnOff, "表示更新(on/off)"},
               {BorderOnOff, "鏡境界＆ゾーン位置表示(on/off)"},
               {GraphZoneMarksOnOff, "輝度グラフ上ゾーン位置表示(on/off)"},
               {ScreenGrabOnOff, "画面より画像入力(on/off)"}}},
         {}},
        {Menu{"DISP",
              "表示",
              {{RecordListMenu, "ゾーン測定結果"},
               {XyWindowOnOff, "XY移動"},
               {CompositeWindowMenu, "コンポジット画像表示"},
               {ZoneDiffChartOnOff, "ゾーン輝度差"},
               {InternalDataOnOff, "内部データ表示"},
               {PositionStampMenu, "ＸＹ座標＆日付（下、上、なし）"},
               {GrabPositionMenu, "画像取込位置設定"},
               {HistoryMenu, "履歴"}}},
         {}},
        {Menu{"ポート",
              "テスター通信",
              {{OpenPortMenu, "ＣＯＭポートオ-プン"},
               {LinkOnOff, "通信モード変更（通信の有無）"},
               {FreeCommandMenu, "任意コマンド送信"}}},
         {}},
        {{}, MenuItem{CompositeOnOff, "画像ｺﾝﾎﾟｼﾞｯﾄon/off"}},
        {Menu{"DATA_SAVE",
              "データ保存",
              {{SaveWorkbookMenu, "測定値(EXCEL)"},
               {SaveListMenu, "測定値(LIST)"},
               {RunSixtestsMenu, "鏡面精度計算(sixtests)"},
               {FigureMenu, "面精度"},
               {SixtestsKindMenu, "sixtests(dos/win)選択"},
               {SaveImageMenu, "元画像"},
               {SaveCompositeMenu, "コンポジット画像"},
               {OpenSessionMenu, "セッションを開く"},
               {CloseSessionMenu, "セッションを閉じる"}}},
         {}},
        {{}, MenuItem{CameraDialogMenu, "画質"}},
        {Menu{"SIMULATOR", "シミュレータ", {{SimulatorRotationMenu, "鏡を45°回す"}}}, std::nullopt},
        {{}, MenuItem{QuitMenu, "終了"}},
    };
    return entries;
}

// Walks the table. A command becomes an action directly on the bar, and a menu becomes a drop-down
// with one action per item. Each action is made checkable only when it is in kSwitches.
void buildMenus(QMainWindow* w) {
    QMenuBar* bar = w->menuBar();
    for (const BarEntry& e : menuBar()) {
        if (e.command) {
            auto* a =
                ui::named(bar->addAction(QString::fromUtf8(e.command->caption)), e.command->item);
            a->setCheckable(isSwitch(e.command->item));
            continue;
        }
        QMenu* menu = bar->addMenu(QString::fromUtf8(e.menu->caption));
        // The drop-down carries the menu's name; its title is no control.
        menu->setObjectName(QString::fromUtf8(e.menu->name));
        for (const MenuItem& it : e.menu->items) {
            QAction* a = ui::named(menu->addAction(QString::fromUtf8(it.caption)), it.item);
            a->setCheckable(isSwitch(it.item));
        }
    }
}

// A read-out has the fixed size of its widest expected text: the window keeps
// its layout as the values change on every frame, and a new text costs no new
// layout of the window (a label of fixed size asks for none). A text wider
// still widens it (the binder).
QLabel* fixedReadout(QLabel* l, const QString& widest) {
    // Keeps the current text so the label keeps showing it after the measuring.
    const QString text = l->text();
    // Measures the widest text as the operator will read it, e.g. the English of 一方向位置決めあり, which
    // can be wider than the Japanese.
    l->setText(lang::shown(widest));
    const QSize size = l->sizeHint();
    l->setText(text);
    // Four pixels of slack on the width and the measured height. A text of "-000.0" that measures
    // 40 px wide gets a fixed width of 44.
    l->setFixedSize(size.width() + 4, size.height());
    return l;
}

// A label for control id with its alignment, always vertically centred and fixed to `widest`.
// `large` scales the font by 1.25 and makes it bold (10 pt becomes 12.5 pt) before measuring, so
// the fixed size fits the larger type.
QLabel* readout(ControlId id, const char* widest, Qt::Alignment a = Qt::AlignLeft,
                bool large = false) {
    QLabel* l = ui::label(id);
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
QLineEdit* box(ControlId id, int chars, const QString& text = {}) {
    // Width is `chars` times the advance of '0' plus 12 for the frame. With a 7 px '0' and 5 chars
    // that is 47 px.
    QLineEdit* e = ui::textBox(id, text);
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('0')) * chars + 12);
    return e;
}

// A grid of two columns, X at 0 and Y at 1. Row 0 holds the axis captions, rows 1 to 8 the jog
// buttons, 9 the positions, 10 the return buttons, 11 the origin reset across both columns and 12
// the note. The arrays xs, ys and steps share one order, so index i pairs a button with its
// caption.
QWidget* jogPanel() {
    auto* frame = new QGroupBox;
    auto* g = new QGridLayout(frame);
    g->setSpacing(2);
    using namespace MainWindow;
    const ControlId xs[] = {JogXPlus1mm,  JogXPlus100um, JogXPlus10um,   JogXPlus1um,
                            JogXMinus1um, JogXMinus10um, JogXMinus100um, JogXMinus1mm};
    const ControlId ys[] = {JogYPlus1mm,  JogYPlus100um, JogYPlus10um,   JogYPlus1um,
                            JogYMinus1um, JogYMinus10um, JogYMinus100um, JogYMinus1mm};
    const char* steps[] = {"+1.00",  "+0.10", "+0.01", "+0.001",
                           "-0.001", "-0.01", "-0.10", "-1.00"};
    g->addWidget(ui::label(MainWindow::JogXCaption, u"Ｘ"_s), 0, 0, Qt::AlignHCenter);
    g->addWidget(ui::label(MainWindow::JogYCaption, u"Ｙ"_s), 0, 1, Qt::AlignHCenter);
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
    g->addWidget(readout(MainWindow::KnifeX, "-000.000mm", Qt::AlignHCenter), 9, 0);
    g->addWidget(readout(MainWindow::KnifeY, "-000.000mm", Qt::AlignHCenter), 9, 1);
    g->addWidget(ui::button(MainWindow::ReturnX, u"原点戻"_s), 10, 0);
    g->addWidget(ui::button(MainWindow::ReturnY, u"原点戻"_s), 10, 1);
    g->addWidget(ui::button(MainWindow::ResetOrigin, u"原点ﾘｾｯﾄ"_s), 11, 0, 1, 2);
    g->addWidget(readout(MainWindow::OneDirectionNote, "一方向位置決めあり", Qt::AlignHCenter), 12,
                 0, 1, 2);
    return frame;
}

// Left, difference and right of the zone, unfiltered under "元" and filtered
// under "DF後"; the dots beside a value mark the brighter side.
QWidget* readoutPanel() {
    auto* frame = new QGroupBox;
    auto* g = new QGridLayout(frame);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(2);
    g->addWidget(ui::label(MainWindow::RawColumnCaption, u"元"_s), 0, 2, Qt::AlignRight);
    g->addWidget(ui::label(MainWindow::FilteredColumnCaption, u"DF後"_s), 0, 4, Qt::AlignRight);
    g->addWidget(ui::label(MainWindow::LeftRowCaption, u"ｿﾞｰﾝ左"_s), 1, 0);
    g->addWidget(ui::label(MainWindow::DiffRowCaption, u"輝度差"_s), 2, 0);
    g->addWidget(ui::label(MainWindow::RightRowCaption, u"ｿﾞｰﾝ右"_s), 3, 0);
    const Qt::Alignment right = Qt::AlignRight;
    g->addWidget(readout(MainWindow::LeftBrighter, "● "), 1, 1);
    g->addWidget(readout(MainWindow::LeftLum, "-000.0", right, true), 1, 2);
    g->addWidget(readout(MainWindow::LumDiff, "-000.0", right, true), 2, 2);
    g->addWidget(readout(MainWindow::RightBrighter, "● "), 3, 1);
    g->addWidget(readout(MainWindow::RightLum, "-000.0", right, true), 3, 2);
    g->addWidget(readout(MainWindow::FilteredLeftBrighter, "■ "), 1, 3);
    g->addWidget(readout(MainWindow::FilteredLeftLum, "-000.0", right, true), 1, 4);
    g->addWidget(readout(MainWindow::FilteredLumDiff, "-000.0", right, true), 2, 4);
    g->addWidget(readout(MainWindow::FilteredRightBrighter, "■ "), 3, 3);
    g->addWidget(readout(MainWindow::FilteredRightLum, "-000.0", right, true), 3, 4);
    g->addWidget(readout(MainWindow::GoSign, "GO", right, true), 4, 2);
    g->addWidget(readout(MainWindow::FilteredGoSign, "GO", right, true), 4, 4);
    g->addWidget(readout(MainWindow::ProfileSpread, "最大輝度差:-160.0"), 5, 0, 1, 5);
    g->addWidget(readout(MainWindow::CentreLumDiff, "中心輝度差:-000.0"), 6, 0, 1, 5);
    g->addWidget(readout(MainWindow::LeftSlope, "輝度傾（左側）: -00.00"), 7, 0, 1, 5);
    g->setColumnStretch(5, 1);
    // Hidden from the start (the core's start values) and never shown.
    for (ControlId n : {MainWindow::HiddenLabel13, MainWindow::HiddenLabel14})
        g->addWidget(ui::label(n), 4, 5);
    return frame;
}

// Buttons on a 3-column grid; the frame-rate read-out spans columns 1 and 2 beside its ratio
// button.
QWidget* recordPanel() {
    auto* frame = new QGroupBox;
    auto* g = new QGridLayout(frame);
    g->setSpacing(2);
    g->addWidget(ui::button(MainWindow::Record, u"記録"_s), 0, 0);
    g->addWidget(ui::button(MainWindow::CancelRecord, u"取消"_s), 0, 1);
    g->addWidget(ui::button(MainWindow::ClearRecords, u"記録ｸﾘｱ"_s), 0, 2);
    g->addWidget(ui::button(MainWindow::ZoneOut, u"ｿﾞｰﾝ外"_s), 1, 0);
    g->addWidget(ui::button(MainWindow::ZoneIn, u"ｿﾞｰﾝ内"_s), 1, 1);
    g->addWidget(ui::button(MainWindow::SimulatedProfile, u"輝度グラフ"_s), 2, 0);
    g->addWidget(ui::button(MainWindow::ReopenGraph, u"測定量グラフ"_s), 2, 1);
    g->addWidget(ui::button(MainWindow::Manual, u"MAN"_s), 2, 2);
    g->addWidget(ui::button(MainWindow::FrameRateMeter, u"ratio"_s), 3, 0);
    g->addWidget(readout(MainWindow::FrameRate, "00000"), 3, 1, 1, 2);
    return frame;
}

// Each check box sits beside the number box it governs; column 2 stretches so the pair stays at
// the left.
QWidget* switchPanel() {
    auto* frame = new QGroupBox;
    auto* g = new QGridLayout(frame);
    g->setVerticalSpacing(2);
    g->addWidget(ui::checkBox(MainWindow::ZoneAnalysisOn, u"非表示(輝度等）"_s), 0, 0, 1, 2);
    g->addWidget(ui::checkBox(MainWindow::GoSignOn, u"一致サイン   輝度差"_s), 1, 0);
    g->addWidget(box(MainWindow::GoThreshold, 5), 1, 1);
    g->addWidget(ui::checkBox(MainWindow::FilterOn, u"ﾃﾞｼﾞﾀﾙﾌｨﾙﾀｰ"_s), 2, 0);
    g->addWidget(box(MainWindow::FilterCoefficient, 10), 2, 1);
    g->setColumnStretch(2, 1);
    return frame;
}

// The step-out check: the button and its four parameters with their captions.
QWidget* stepOutPanel() {
    auto* frame = new QGroupBox;
    auto* g = new QGridLayout(frame);
    g->setVerticalSpacing(2);
    g->addWidget(ui::button(MainWindow::StepOutCheck, u"脱調チェック"_s), 0, 0, 1, 2);
    const struct {
        const char* caption;
        ControlId field;
    } rows[] = {{"FX,RX,FY,RY(回転方向）", MainWindow::StepOutDirection},
                {"移動量を1/1000mm単位で", MainWindow::StepOutAmount},
                {"実行回数", MainWindow::StepOutRepeats},
                {"コマンド間隔（ｍｓ）", MainWindow::StepOutInterval}};
    int r = 1;
    for (const auto& row : rows) {
        g->addWidget(new QLabel(QString::fromUtf8(row.caption)), r, 0);
        g->addWidget(box(row.field, 5), r, 1);
        ++r;
    }
    return frame;
}

// The file prefix box has stretch 1 and takes all spare width; the other boxes and the state
// read-outs keep fixed sizes.
QWidget* topRow() {
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(ui::label(MainWindow::RecordNoCaption, u"記録No."_s));
    h->addWidget(box(MainWindow::RecordNo, 5));
    h->addSpacing(8);
    h->addWidget(ui::label(MainWindow::ImageNoCaption, u"画像No."_s));
    h->addWidget(box(MainWindow::ImageNo, 3));
    h->addSpacing(8);
    h->addWidget(ui::label(MainWindow::ImageKindCaption, u"種類"_s));
    h->addWidget(box(MainWindow::ImageKind, 5));
    h->addSpacing(8);
    QLineEdit* prefix = ui::textBox(MainWindow::DataFilePrefix);
    prefix->setMinimumWidth(240);
    h->addWidget(prefix, 1);
    QComboBox* devices = ui::comboBox(MainWindow::CaptureDevices);
    devices->setMinimumWidth(160);
    h->addWidget(devices);
    h->addWidget(readout(MainWindow::CameraState, "CCD:OFF"));
    h->addWidget(readout(MainWindow::ClipboardState, "CB-IN:OFF"));
    h->addWidget(readout(MainWindow::PortState, "COM99ｵｰﾌﾟﾝ:未"));
    return w;
}

// The image with the mirror's vertical position beside it and the other three
// mirror scroll bars under it, each with its read-outs at its right end.
QLayout* imageBlock(Tester& t) {
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(2);
    auto* image = ui::named(new FrameView(t.frame), MainWindow::Image);
    // The luminance graph is the band under the camera frame.
    addPlotSaving(t, image, u"luminance_graph"_s, [&t] {
        // Looked up under "MainWindow" first; the program's translator falls back to its one
        // shared context when that fails.
        auto tr = [](const char* s) { return QCoreApplication::translate("MainWindow", s); };
        const QImage& all = t.frame.image();
        return PlotSheet{plotTitle(t, tr("輝度グラフ")), tr("画像の横位置 (ピクセル)"),
                         tr("輝度 (階調)"),
                         all.copy(0, FrameBuffer::kFrameHeight, FrameBuffer::kWidth,
                                  FrameBuffer::kHeight - FrameBuffer::kFrameHeight)};
    });
    g->addWidget(image, 0, 0, 1, 2);
    auto* vertical = new QVBoxLayout;
    vertical->setSpacing(2);
    vertical->addWidget(ui::label(MainWindow::MirrorYCaption, u"縦"_s), 0, Qt::AlignHCenter);
    vertical->addWidget(ui::scrollBar(MainWindow::MirrorY, Qt::Vertical), 1, Qt::AlignHCenter);
    g->addLayout(vertical, 0, 2);
    const struct {
        ControlId caption;
        const char* text;
        ControlId bar;
    } bars[] = {{MainWindow::ZoneRadiusCaption, "ゾーン", MainWindow::ZoneRadius},
                {MainWindow::MirrorXCaption, "横位置", MainWindow::MirrorX},
                {MainWindow::MirrorRadiusCaption, "サイズ", MainWindow::MirrorRadius}};
    // Caption and bar together are exactly as wide as the image.
    QLabel* captions[3];
    // The widest caption's size hint decides one width for all three captions, so the bars start
    // at the same x.
    int captionWidth = 0;
    for (int i = 0; i < 3; ++i) {
        captions[i] = ui::label(bars[i].caption, QString::fromUtf8(bars[i].text));
        captionWidth = std::max(captionWidth, captions[i]->sizeHint().width());
    }
    for (int i = 0; i < 3; ++i) {
        captions[i]->setFixedWidth(captionWidth);
        g->addWidget(captions[i], i + 1, 0);
        QScrollBar* bar = ui::scrollBar(bars[i].bar);
        // Caption, spacing and bar add up to kWidth. With a 60 px caption and 4 px spacing, each
        // bar is kWidth − 64.
        bar->setFixedWidth(FrameBuffer::kWidth - captionWidth - g->horizontalSpacing());
        g->addWidget(bar, i + 1, 1);
    }
    // Zone radius in pixels, percent and millimetres; mirror radius in pixels.
    auto* zone = new QHBoxLayout;
    zone->setSpacing(8);
    zone->addWidget(readout(MainWindow::ZoneRadiusPix, "000", Qt::AlignRight));
    zone->addWidget(readout(MainWindow::ZoneRadiusPercent, "000.0%", Qt::AlignRight));
    zone->addWidget(readout(MainWindow::ZoneRadiusMm, "0000.0mm", Qt::AlignRight));
    zone->addStretch(1);
    g->addLayout(zone, 1, 3);
    // The mirror radius read-out goes on the row of the size bar, left-aligned in column 3.
    g->addWidget(readout(MainWindow::MirrorRadiusPix, "000", Qt::AlignRight), 3, 3, Qt::AlignLeft);
    g->setColumnStretch(3, 1);
    return g;
}

// The panel of the main window, whole when there is room for it and scrolled
// when the screen or the docks beside it leave less.
class PanelScroll final : public QScrollArea {
public:
    // widgetResizable lets the panel grow to fill the area when there is more room than it needs.
    explicit PanelScroll(QWidget* panel) {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setWidget(panel);
    }
    // Asks for the panel's own size hint plus margins instead of the scroll area's default, so the
    // window opens large enough to show the panel whole.
    QSize sizeHint() const override { return widget()->sizeHint().grownBy(contentsMargins()); }
};

// Menu order on the bar follows the call order: the table's menus, then the language menu, then
// help.
QWidget* buildMainWindow(Tester& t) {
    auto* w = new QMainWindow;
    buildMenus(w);
    lang::addLanguageMenu(w->menuBar(), userPreferencesFile());
    addHelpMenu(w, t);
    auto* central = new QWidget;
    auto* outer = new QVBoxLayout(central);
    outer->setSpacing(6);
    outer->addWidget(topRow());

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addLayout(imageBlock(t));
    // The zone status line under the mirror scroll bars.
    QLabel* status = ui::label(MainWindow::ZoneStatus);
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
    // The middle column takes the spare width; the left and right columns keep their natural
    // widths.
    body->addLayout(middle, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(jogPanel());
    right->addWidget(stepOutPanel());
    right->addStretch(1);
    body->addLayout(right);
    outer->addLayout(body, 1);
    // The scroll area holds the whole central panel, so a small screen or docks beside it scroll
    // the panel instead of squeezing it.
    w->setCentralWidget(new PanelScroll(central));

    // The frame tick and the step-out check keep their intervals exactly.
    ui::named(new QTimer(w), MainWindow::FrameTimer)->setTimerType(Qt::PreciseTimer);
    // The rate meter timer keeps the default timer type.
    ui::named(new QTimer(w), MainWindow::RateMeterTimer);
    // Parented to the window, so all three timers are deleted with it.
    ui::named(new QTimer(w), MainWindow::StepOutTimer)->setTimerType(Qt::PreciseTimer);
    return w;
}

}  // namespace

// Registers the builder under MainWindow::window and adds showSwitches as a refresh step, so the
// menu ticks follow the tester's state.
void registerMainWindow(WindowManager& wm) {
    wm.add(MainWindow::window, buildMainWindow);
    wm.addRefreshStep(showSwitches);
}
