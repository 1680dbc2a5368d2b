/*
 * Turns each axis's screw code, steps per turn and gear ratio into millimetres of stage travel per
 * pulse. checkAxis replaces each unusable value in the settings with its default and adds a note;
 * MOT_CALC runs it for both axes, stores the two sizes, warns once with every note and resets the
 * origin. pulseSizeX and pulseSizeY read the stored sizes, falling back to resolution, which
 * applies the same defaults without touching the settings.
 */
#include "stage/drive_geometry.h"

#include <QStringList>

#include "core/operator.h"
#include "core/tester.h"
#include "core/windows/main_window.h"
#include "stage/moves.h"

using namespace Qt::StringLiterals;

namespace {

constexpr std::int16_t kDefaultScrew = 3;
constexpr std::int16_t kDefaultSteps = 800;
constexpr std::int16_t kDefaultGear = 1;

double resolution(std::int16_t screw, std::int16_t steps, std::int16_t gear) {
    // An unknown screw code takes the pitch of code 3; the dereference holds because screwPitch(3)
    // always returns 0.5.
    const double pitch = screwPitch(screw).value_or(*screwPitch(kDefaultScrew));
    // Example: code 3, 800 steps and gear 1 give 0.5 / 800 = 0.000625 mm per pulse; gear 2 halves
    // that to 0.0003125.
    return (pitch / (steps < 1 ? kDefaultSteps : steps)) / (gear < 1 ? kDefaultGear : gear);
}

// One axis of the drive; a value that gives no resolution is replaced by its
// default and noted in `notes`.
void checkAxis(std::int16_t& screw, std::int16_t& steps, std::int16_t& gear,
               const QString& axisName, const char* suffix, QStringList& notes) {
    const QString key = QLatin1String(suffix);
    if (!screwPitch(screw)) {
        notes << axisName + u"のネジピッチ PT"_s + key + u"="_s + QString::number(screw) +
                     u" は使えません。M3 とします。"_s;
        screw = kDefaultScrew;
    }
    if (steps < 1) {
        notes << axisName + u"のステップ／回転 STEP"_s + key + u"="_s + QString::number(steps) +
                     u" は使えません。800 とします。"_s;
        steps = kDefaultSteps;
    }
    if (gear < 1) {
        notes << axisName + u"のギア比 GIA"_s + key + u"="_s + QString::number(gear) +
                     u" は使えません。1 とします。"_s;
        gear = kDefaultGear;
    }
}

}  // namespace

std::optional<double> screwPitch(int code) {
    switch (code) {
        case 3:
            return 0.5;
        case 5:
            return 0.8;
        case 6:
            return 1.0;
        default:
            return std::nullopt;
    }
}

double pulseSizeX(const Tester& t) {
    const TesterState& s = t.st;
    // A stored size above 0 means MOT_CALC has run; before that the size comes from the settings
    // as they stand.
    return t.stage.MM_PER_PLS_X > 0 ? t.stage.MM_PER_PLS_X : resolution(s.PTX, s.STEPX, s.GIAX);
}
double pulseSizeY(const Tester& t) {
    const TesterState& s = t.st;
    return t.stage.MM_PER_PLS_Y > 0 ? t.stage.MM_PER_PLS_Y : resolution(s.PTY, s.STEPY, s.GIAY);
}

void MOT_CALC(Tester& t) {
    TesterState& s = t.st;
    QStringList notes;
    checkAxis(s.PTX, s.STEPX, s.GIAX, u"左右（Ｘ）"_s, "X", notes);
    checkAxis(s.PTY, s.STEPY, s.GIAY, u"前後（Ｙ）"_s, "Y", notes);
    t.stage.MM_PER_PLS_X = resolution(s.PTX, s.STEPX, s.GIAX);
    t.stage.MM_PER_PLS_Y = resolution(s.PTY, s.STEPY, s.GIAY);
    if (!notes.isEmpty()) {
        notes << u"モーター設定を確認してください。"_s;
        t.ports.op.message(notes.join(QLatin1Char('\n')), Operator::Icon::Warning);
    }
    // Zeroing the positions and pulse counts leaves no count made under the old pulse size in the
    // model.
    G_RES(t);
}

void refreshLabel45(Tester& t) {
    t.ui[MainWindow::Label45].text = t.st.BACKF_SB == 1 ? u"一方向位置決めあり"_s : QString();
}
