#pragma once

class Tester;

// Sends the motor speed commands from the settings (MSPEED_X, LSPEED_X,
// MSPEED_Y, LSPEED_Y), then switches the acceleration table off. The opening
// sequence runs it when ST_SP is 1.
void SPEED_CNG_Click(Tester& t);
