#pragma once

class QWidget;
class Tester;

// The frame loop's windows. Their texts come from the control model.
QWidget* buildCurpos(Tester& t);        // CURPOS: where the screen is grabbed
QWidget* buildRifrate(Tester& t);       // rifrate: frame interval and preview rate
QWidget* buildVideoSize(Tester& t);     // VIDEOSIZE: the camera's frame size
QWidget* buildVideoQuality(Tester& t);  // VIDEOQUAL: the camera's picture settings
