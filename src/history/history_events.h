#pragma once

class Tester;
struct FigurePicture;
struct SessionState;

// The history's handlers: the window 履歴 opened from the menu, the report of
// the figure window 面精度 (`figure`: the window's last reduction, which the
// report shows as the window does; `session`: a reopened session shown in
// place of the live records, whose date and note the report then takes).
void registerHistoryEvents(Tester& t, const FigurePicture& figure, const SessionState& session);
