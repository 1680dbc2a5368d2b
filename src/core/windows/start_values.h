#pragma once

class Forms;

// The state every window's controls start with, before start-up reads the
// settings: what the operator finds ticked, filled in or hidden. Captions and
// layout stay with the window's widgets.
void setControlStartValues(Forms& ui);
