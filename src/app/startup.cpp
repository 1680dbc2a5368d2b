#include "app/startup.h"

#include "app/tester.h"

bool StartUp(Tester& t) {
    Form& m = t.main();
    m.caption = QString::fromUtf8(kCaptionPrefix) + t.st.os_name;
    m.shown = true;
    return true;
}

void ShutDown(Tester& t) {
    for (const auto& [name, f] : t.ui.all()) t.ui[name].shown = false;
    t.quitRequested = true;
}

void registerStartupEvents(Tester& t) {
    t.events.on("MainWindow", "", Event::Close, [&t] { ShutDown(t); });
}
