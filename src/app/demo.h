#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QProcess;
class Tester;

// The simulated tester as a user gets it (lyrnex --demo, the desktop entry
// "シミュレーターで開始"): the stage-controller emulator on a pseudo-terminal
// stands in for the stage, the camera "Simulated mirror" for the camera, in a
// demo program folder of the user's own, prepared at its first use for a
// 200 mm f/5 paraboloid with a small zonal error. scripts/run.sh does the same
// from the source tree (its folder prepared by scripts/demo_folder.sh).

// $XDG_DATA_HOME/lyrnex/demo (~/.local/share/lyrnex/demo).
QString demoProgramFolder();

// The demo's LYRNEX.ini for the folder `dir`, line by line: COM1 is the link
// `dir`/stage_controller to the emulator's terminal, the measurement files go
// to `dir`/data.
QStringList demoSettingsLines(const QString& dir);

// Makes `dir` and `dir`/data and writes the demo's LYRNEX.ini there, only when
// the folder has none yet: the changes a user made to its settings survive.
// Empty when it went well, else what failed.
QString prepareDemoFolder(const QString& dir);

// The emulator of an installed program (../lib/lyrnex/stage_emulator beside
// bin/) or of the build folder (beside the executable); empty when neither
// is there.
QString findStageEmulator(const QString& executableDir);

// The running emulator of a demo folder: started on the knife's origin and
// the axes' play of the folder's [SIMULATOR], publishing the knife where the
// simulated camera reads it, the folder's stage_controller linked to its
// terminal. It ends with this object (and with the program, however that
// ends).
class DemoStage {
public:
    DemoStage();
    ~DemoStage();
    DemoStage(const DemoStage&) = delete;
    DemoStage& operator=(const DemoStage&) = delete;

    // Empty when the emulator runs, else what failed.
    QString start(const QString& emulator, const QString& dir);
    // The emulator's pseudo-terminal.
    QString terminal() const { return terminal_; }

private:
    std::unique_ptr<QProcess> process_;
    QString terminal_;
};

// The first start of the installed program on a machine with no camera and
// no stage port: whether the demo is offered. `firstStart`: the user's
// folder had no LYRNEX.ini.
bool demoWanted(bool installedUserFolder, bool firstStart, int cameras, bool portOpen);

// Asks the operator whether to start the simulated tester instead; on Yes it
// starts `executable` --demo and answers true (the caller then ends).
bool OfferDemo(Tester& t, const QString& executable);

// The question of OfferDemo.
extern const char* const kDemoQuestion;

// An installed program whose data-file prefix is empty (a new user) gets the
// data folder as its prefix ("…/Documents/LYRNEX/"), shown in Text1: its
// saves go there at once instead of being refused for a prefix with no
// folder.
void UseDataFolderPrefix(Tester& t);
