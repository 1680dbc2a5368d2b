#include "link/controller_link.h"

// The serial exchange is being built; moves already call it here.
void HIST_ADD(Tester&) {}
void SEND_EXEC(Tester&) {}
