#pragma once

class Tester;
struct FigurePicture;

// The history's handlers: the report of the figure window 面精度 (`figure`:
// the window's last reduction, which the report shows as the window does).
void registerHistoryEvents(Tester& t, const FigurePicture& figure);
