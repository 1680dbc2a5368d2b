#pragma once

class Tester;

// The graph window "ナイフ位置グラフ" and its delayed first drawing.

// Loads and shows the graph window when it is not loaded: the picture starts
// blank, ER_SCL = 400 and the 600 ms delay timer starts; the fourth tick draws
// the knife positions. Showing a window already loaded changes nothing.
void ShowKnifeGraph(Tester& t);

// The record table changed: a graph already drawn is drawn again, as it was
// last drawn, so that it never shows records that are gone.
void KnifeGraphFollowRecords(Tester& t);

// Unloads the graph window: it closes and its picture is lost.
void CloseKnifeGraph(Tester& t);

// The main window's "測定量グラフ" (stop): closes the graph window if it is open
// and shows it anew, which restarts the delayed drawing.
void stop_Click(Tester& t);

void registerGraphEvents(Tester& t);
