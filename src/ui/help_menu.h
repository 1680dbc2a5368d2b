#pragma once

#include <QString>

class QMainWindow;
class Tester;

// The program's version, as the build gives it ("2.8").
const char* lyrnexVersion();

// The ヘルプ menu at the right end of the main window's menu bar: the guide,
// the keys of the settings file and the About box. Its items are the
// window's own, not controls of the core.
void addHelpMenu(QMainWindow* w, Tester& t);

// The texts those items show (HTML), for the windows and the tests.
QString helpGuideHtml();
QString settingsKeysHtml();
QString aboutHtml(const QString& programFolder);
