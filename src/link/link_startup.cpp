/*
 * Clears the link's read-outs, state and command history at start-up, runs the port-opening
 * sequence when the settings ask for it, and wires the menu item that reruns it.
 */
#include "link/link_startup.h"

#include "core/tester.h"
#include "core/windows/main_window.h"
#include "core/windows/workinf.h"
#include "link/controller_link.h"
#include "link/link_texts.h"

void StartUpLinkReadouts(Tester& t) {
    t.ui[WORKINF::Label2].text = QString::fromUtf8(linktext::kExchangeInfo);
    t.link.RCV_TEXT.clear();
}

void StartUpLinkState(Tester& t) {
    t.link.echo_slot = 0;
    t.st.COM_INIT = 0;
    t.ui[MainWindow::Label27].text = t.st.COMX + QString::fromUtf8(linktext::kOpenNotYet);
}

void StartUpComStart(Tester& t) {
    // Comes after StartUpLinkState has set COM_INIT to 0, so COM_START opens the port instead of
    // reporting it already opened.
    if (t.st.test_mode == 0 && t.st.com_open == 1) COM_START(t);
}

void StartUpCommandHistory(Tester& t) { t.link.hist_pos = 1; }

void registerLinkEvents(Tester& t) {
    t.events.on(MainWindow::com_open_man, Event::Click, [&t] { COM_START(t); });
}
