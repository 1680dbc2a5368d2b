#pragma once

#include <QFile>
#include <QString>
#include <functional>

struct TesterState;

// The log of the automatic measurement, "AUTOLOG.TXT": one line per step, per
// level move, per null found, and the count at the end. Each line is on disk
// as soon as it is written, so a run that dies keeps its log so far.
namespace autolog {

inline constexpr const char* kFileName = "AUTOLOG.TXT";

// "  z= 1 CN=3,FT_Y=-0.03,FT_X=0.000,ZV_DIFFU=12.50,ZVLU=60.2,ZVRU=72.7"
QString stepLine(int zone, int step, const TesterState& s);
// 68 blanks, "LVL= 2,YD=-1".
QString levelLine(int level, int direction);
// "     ***** OKOKOK *****"
QString okLine();
// Written for a zone whose null test never passed before its step limit ran
// out; the zone is recorded all the same, where its last step left the knife.
QString noNullLine();
// "輝度測定回数" count "回"; also the caption of AUTOG's Label10.
QString countLine(int count);

}  // namespace autolog

// The log file of one run. A log that cannot be written leaves the run going
// without it: the first failed line closes it and calls onFailure, once.
class AutoLog {
public:
    std::function<void()> onFailure;

    // Creates (replacing) the file; false when it cannot be created.
    bool open(const QString& path);
    // Appends one line in code page 932 with CR LF and hands it to the system;
    // nothing while the file is not open.
    void write(const QString& line);
    void close();
    bool isOpen() const { return file_.isOpen(); }
    // A line could not be written (the disk full, the file gone).
    bool failed() const { return failed_; }

private:
    QFile file_;
    bool failed_ = false;
};
