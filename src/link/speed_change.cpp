#include "link/speed_change.h"

// The speed commands arrive with the configuration dialogs; until then the
// opening sequence sends none.
void SPEED_CNG_Click(Tester&) {}
