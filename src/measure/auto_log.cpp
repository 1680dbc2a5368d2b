/*
 * Formats the lines of the automatic-measurement log and writes them through AutoLog, which owns
 * one QFile. Each line is encoded in code page 932 and flushed at once. The first short write or
 * failed flush closes the file and calls onFailure. Later writes then return without effect,
 * because the file is no longer open.
 */
#include "measure/auto_log.h"

#include "core/cp932.h"
#include "core/numfmt.h"
#include "core/tester_state.h"

using namespace Qt::StringLiterals;

namespace autolog {

QString stepLine(int zone, int step, const TesterState& s) {
    return u"  z= "_s + QString::number(zone) + u" CN="_s + QString::number(step) + u",FT_Y="_s +
           fmt(s.POS_Y_MM, "0.00") + u",FT_X="_s + fmt(s.POS_X_MM, "0.000") + u",ZV_DIFFU="_s +
           fmt(s.lum_fd, "0.00") + u",ZVLU="_s + fmt(s.lum_fl, "0.0") + u",ZVRU="_s +
           fmt(s.lum_fr, "0.0");
}

QString levelLine(int level, int direction) {
    return QString(68, QLatin1Char(' ')) + u"LVL= "_s + QString::number(level) + u",YD="_s +
           QString::number(direction);
}

QString okLine() { return u"     ***** OKOKOK *****"_s; }

QString noNullLine() { return u"     ----- NGNGNG ----- ヌル未検出（ステップ上限）"_s; }

QString countLine(int count) { return u"輝度測定回数"_s + QString::number(count) + u"回"_s; }

}  // namespace autolog

bool AutoLog::open(const QString& path) {
    // Closing first lets one AutoLog be reopened on a new path, and clearing failed_ starts that
    // file unmarked.
    close();
    failed_ = false;
    file_.setFileName(path);
    return file_.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

void AutoLog::write(const QString& line) {
    if (!file_.isOpen()) return;
    const QByteArray bytes = cp932::encodeLines({line});
    // Success needs every byte written and the flush to succeed.
    if (file_.write(bytes) == bytes.size() && file_.flush()) return;
    failed_ = true;
    file_.close();
    if (onFailure) onFailure();
}

void AutoLog::close() {
    if (file_.isOpen()) file_.close();
}
