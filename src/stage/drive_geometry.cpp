#include "stage/drive_geometry.h"

#include <QStringList>

#include "core/operator.h"
#include "core/tester.h"
#include "stage/moves.h"
#include "core/windows/main_window.h"

namespace {

constexpr std::int16_t kDefaultScrew = 3;
constexpr std::int16_t kDefaultSteps = 800;
constexpr std::int16_t kDefaultGear = 1;

// One axis of the drive; a value that gives no resolution is replaced by its
// default and noted in `notes`.
double axisResolution(std::int16_t& screw, std::int16_t& steps, std::int16_t& gear,
                      const QString& axisName, const char* suffix, QStringList& notes) {
    const QString key = QLatin1String(suffix);
    if (!screwPitch(screw)) {
        notes << axisName + QStringLiteral("のネジピッチ PT") + key + QStringLiteral("=") +
                     QString::number(screw) + QStringLiteral(" は使えません。M3 とします。");
        screw = kDefaultScrew;
    }
    if (steps < 1) {
        notes << axisName + QStringLiteral("のステップ／回転 STEP") + key + QStringLiteral("=") +
                     QString::number(steps) + QStringLiteral(" は使えません。800 とします。");
        steps = kDefaultSteps;
    }
    if (gear < 1) {
        notes << axisName + QStringLiteral("のギア比 GIA") + key + QStringLiteral("=") +
                     QString::number(gear) + QStringLiteral(" は使えません。1 とします。");
        gear = kDefaultGear;
    }
    return (*screwPitch(screw) / steps) / gear;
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

void MOT_CALC(Tester& t) {
    TesterState& s = t.st;
    QStringList notes;
    s.MM_PER_PLS_X =
        axisResolution(s.PTX, s.STEPX, s.GIAX, QStringLiteral("左右（Ｘ）"), "X", notes);
    s.MM_PER_PLS_Y =
        axisResolution(s.PTY, s.STEPY, s.GIAY, QStringLiteral("前後（Ｙ）"), "Y", notes);
    if (!notes.isEmpty()) {
        notes << QStringLiteral("モーター設定を確認してください。");
        t.ports.op.message(notes.join(QLatin1Char('\n')), Operator::Icon::Warning);
    }
    G_RES(t);
}

void refreshLabel45(Tester& t) {
    t.ui[MainWindow::Label45].text =
        t.st.BACKF_SB == 1 ? QStringLiteral("一方向位置決めあり") : QString();
}

