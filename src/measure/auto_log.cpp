#include "measure/auto_log.h"

#include "core/cp932.h"
#include "core/numfmt.h"
#include "core/tester_state.h"

namespace autolog {

QString stepLine(int zone, int step, const TesterState& s) {
    return QStringLiteral("  z= ") + QString::number(zone) + QStringLiteral(" CN=") +
           QString::number(step) + QStringLiteral(",FT_Y=") + fmt(s.POS_Y_MM, "0.00") +
           QStringLiteral(",FT_X=") + fmt(s.POS_X_MM, "0.000") + QStringLiteral(",ZV_DIFFU=") +
           fmt(s.lum_fd, "0.00") + QStringLiteral(",ZVLU=") + fmt(s.lum_fl, "0.0") +
           QStringLiteral(",ZVRU=") + fmt(s.lum_fr, "0.0");
}

QString levelLine(int level, int direction) {
    return QString(68, QLatin1Char(' ')) + QStringLiteral("LVL= ") + QString::number(level) +
           QStringLiteral(",YD=") + QString::number(direction);
}

QString okLine() { return QStringLiteral("     ***** OKOKOK *****"); }

QString countLine(int count) {
    return QStringLiteral("輝度測定回数") + QString::number(count) + QStringLiteral("回");
}

}  // namespace autolog

bool AutoLog::open(const QString& path) {
    close();
    failed_ = false;
    file_.setFileName(path);
    return file_.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

void AutoLog::write(const QString& line) {
    if (!file_.isOpen()) return;
    const QByteArray bytes = cp932::encodeLines({line});
    if (file_.write(bytes) == bytes.size() && file_.flush()) return;
    failed_ = true;
    file_.close();
    if (onFailure) onFailure();
}

void AutoLog::close() {
    if (file_.isOpen()) file_.close();
}
