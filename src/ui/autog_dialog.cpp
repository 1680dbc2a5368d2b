#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QWidget>

#include "core/windows/autog.h"
#include "ui/widgets.h"
#include "ui/window_manager.h"

using namespace Qt::StringLiterals;

namespace {

// "自動測定": the three Y levels, the X correction, the tolerance, the frame
// count, the start delay, the settle time and the passes on the left; the start signals in Frame1;
// the precision null and its settings; the buttons, the run's progress and what its passes showed
// at the foot.
QWidget* buildAutog(Tester&) {
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);

    const ControlId levels[][2] = {{AUTOG::Level1Caption, AUTOG::Level1},
                                   {AUTOG::Level2Caption, AUTOG::Level2},
                                   {AUTOG::Level3Caption, AUTOG::Level3}};
    auto* g = new QGridLayout;
    g->addWidget(ui::label(AUTOG::LevelsCaption), 0, 0);
    g->addWidget(ui::label(AUTOG::LevelsUnit), 0, 1);
    for (int i = 0; i < 3; ++i) {
        g->addWidget(ui::label(levels[i][0]), i + 1, 0);
        g->addWidget(ui::textBox(levels[i][1]), i + 1, 1);
    }
    // Two captions of two lines each: the rule of the levels and the sampling count.
    g->addWidget(ui::wrappedLabel(AUTOG::LevelsRule), 4, 0, 1, 2);
    g->addWidget(ui::label(AUTOG::XStepCaption), 5, 0);
    g->addWidget(ui::textBox(AUTOG::XStep), 5, 1);
    g->addWidget(ui::label(AUTOG::XStepUnit), 6, 0, 1, 2);
    g->addWidget(ui::label(AUTOG::ToleranceCaption), 7, 0);
    g->addWidget(ui::textBox(AUTOG::Tolerance), 7, 1);
    g->addWidget(ui::wrappedLabel(AUTOG::SamplesCaption), 8, 0);
    g->addWidget(ui::textBox(AUTOG::Samples), 8, 1);
    g->addWidget(ui::label(AUTOG::StartDelayCaption), 9, 0);
    g->addWidget(ui::textBox(AUTOG::StartDelay), 9, 1);
    g->addWidget(ui::label(AUTOG::SettleCaption), 10, 0);
    g->addWidget(ui::textBox(AUTOG::Settle), 10, 1);
    g->addWidget(ui::label(AUTOG::ScanStepCaption), 11, 0);
    g->addWidget(ui::textBox(AUTOG::ScanStep), 11, 1);
    g->addWidget(ui::label(AUTOG::RotationCaption), 12, 0);
    g->addWidget(ui::textBox(AUTOG::Rotation), 12, 1);
    g->addWidget(ui::label(AUTOG::SetsCaption), 13, 0);
    g->addWidget(ui::textBox(AUTOG::Sets), 13, 1);
    // The maker's note of the work since the last test, for the session files.
    g->addWidget(ui::label(AUTOG::NoteCaption), 14, 0);
    g->addWidget(ui::textBox(AUTOG::Note), 14, 1);
    v->addLayout(g);

    auto* frame = ui::named(new QGroupBox(u"Frame1"_s), AUTOG::SoundGroup);
    auto* fg = new QGridLayout(frame);
    fg->addWidget(ui::checkBox(AUTOG::Buzzer, {}), 0, 0, 1, 2);
    fg->addWidget(ui::checkBox(AUTOG::Sound, {}), 1, 0);
    fg->addWidget(ui::textBox(AUTOG::SoundFolder), 1, 1);
    fg->addWidget(ui::label(AUTOG::StartSoundCaption), 2, 0);
    fg->addWidget(ui::textBox(AUTOG::StartSound), 2, 1);
    fg->addWidget(ui::button(AUTOG::TestStartSound, {}), 2, 2);
    fg->addWidget(ui::label(AUTOG::EndSoundCaption), 3, 0);
    fg->addWidget(ui::textBox(AUTOG::EndSound), 3, 1);
    fg->addWidget(ui::button(AUTOG::TestEndSound, {}), 3, 2);
    v->addWidget(frame);

    // The precision null: off, the search's reading is the zone's null.
    auto* precise = new QGridLayout;
    precise->addWidget(ui::checkBox(AUTOG::PreciseNull, {}), 0, 0, 1, 2);
    const ControlId pn[][2] = {{AUTOG::PreciseSideCaption, AUTOG::PreciseSide},
                               {AUTOG::PrecisePitchCaption, AUTOG::PrecisePitch},
                               {AUTOG::PreciseSetsCaption, AUTOG::PreciseSets}};
    for (int i = 0; i < 3; ++i) {
        precise->addWidget(ui::label(pn[i][0]), i + 1, 0);
        precise->addWidget(ui::textBox(pn[i][1]), i + 1, 1);
    }
    v->addLayout(precise);

    v->addWidget(ui::label(AUTOG::ReadingCount));
    auto* bar = ui::named(new QProgressBar, AUTOG::Progress);
    bar->setTextVisible(false);
    v->addWidget(bar);
    v->addWidget(ui::label(AUTOG::ProgressText));
    v->addWidget(ui::wrappedLabel(AUTOG::SetsResult));

    auto* buttons = new QHBoxLayout;
    for (ControlId b : {AUTOG::Apply, AUTOG::Start, AUTOG::StartTestMode1, AUTOG::StartTestMode2,
                        AUTOG::Scan, AUTOG::Stop, AUTOG::Close})
        buttons->addWidget(ui::button(b, {}));
    v->addLayout(buttons);
    return w;
}

}  // namespace

void registerAutogWindow(WindowManager& wm) { wm.add(AUTOG::window, buildAutog); }
