/*
 * Applies the settings defaults first, because the pixel radius and the zone radius are copied
 * from them.
 */
#include "core/tester_state.h"

#include "core/settings_table.h"

TesterState::TesterState() {
    applySettingDefaults(*this);
    M_R_P = MIRROR_R;
    pos_zone_p = max_zone;
}
