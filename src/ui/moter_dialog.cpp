#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

#include "core/tester.h"
#include "core/windows/moter.h"
#include "ui/widgets.h"

using namespace Qt::StringLiterals;

namespace {

// The option buttons follow the core's model, which also clears them all for
// a screw code that is none of theirs; Qt's own exclusivity would forbid that.
QRadioButton* option(ControlId id, const char* caption) {
    QRadioButton* b = ui::option(id, QString::fromUtf8(caption));
    b->setAutoExclusive(false);
    return b;
}

QGroupBox* axisGroup(const char* title, const ControlId (&options)[3], ControlId steps,
                     ControlId gear) {
    auto* box = new QGroupBox(QString::fromUtf8(title));
    auto* g = new QGridLayout(box);
    g->addWidget(new QLabel(u"ネジピッチ"_s), 0, 0);
    auto* row = new QHBoxLayout;
    const char* captions[3] = {"M3", "M5", "M6"};
    for (int i = 0; i < 3; ++i) row->addWidget(option(options[i], captions[i]));
    g->addLayout(row, 0, 1);
    g->addWidget(new QLabel(u"ステップ／回転"_s), 1, 0);
    g->addWidget(ui::textBox(steps), 1, 1);
    g->addWidget(new QLabel(u"ギア比"_s), 2, 0);
    g->addWidget(ui::textBox(gear), 2, 1);
    return box;
}

}  // namespace

// "モーター設定": drive geometry of both axes and the serial port.
QWidget* buildMoterDialog(Tester&) {
    auto* w = new QWidget(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                                       Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    w->setWindowTitle(u"モーター設定"_s);
    auto* v = new QVBoxLayout(w);
    v->setSizeConstraint(QLayout::SetFixedSize);
    const ControlId xs[3] = {MOTER::PitchXM3, MOTER::PitchXM5, MOTER::PitchXM6};
    const ControlId ys[3] = {MOTER::PitchYM3, MOTER::PitchYM5, MOTER::PitchYM6};
    v->addWidget(axisGroup("左右（Ｘ）", xs, MOTER::StepsPerTurnX, MOTER::GearX));
    v->addWidget(axisGroup("前後（Ｙ）", ys, MOTER::StepsPerTurnY, MOTER::GearY));

    auto* port = new QGridLayout;
    port->addWidget(new QLabel(u"COMポート"_s), 0, 0);
    port->addWidget(ui::textBox(MOTER::PortName), 0, 1);
    // Where the port name leads on this machine, and the devices present:
    // choosing one makes it the port name's device.
    auto* device = new QHBoxLayout;
    device->addWidget(ui::label(MOTER::PortDevice), 1);
    QComboBox* devices = ui::comboBox(MOTER::PortList);
    devices->setMinimumContentsLength(28);
    devices->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    devices->setPlaceholderText(u"装置を選ぶ"_s);
    device->addWidget(devices);
    device->addWidget(ui::button(MOTER::PortRescan, u"再検索"_s));
    port->addLayout(device, 0, 2);
    port->addWidget(new QLabel(u"通信速度(bpi)"_s), 1, 0);
    port->addWidget(ui::textBox(MOTER::BaudRate), 1, 1);
    port->addWidget(new QLabel(u"オープン"_s), 2, 0);
    auto* open = new QHBoxLayout;
    open->addWidget(option(MOTER::OpenAuto, "自動"));
    open->addWidget(option(MOTER::OpenManual, "手動"));
    port->addLayout(open, 2, 1);
    v->addLayout(port);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ui::button(MOTER::Apply, u"設定変更"_s));
    buttons->addWidget(ui::button(MOTER::Cancel, u"取消"_s));
    v->addLayout(buttons);
    return w;
}
