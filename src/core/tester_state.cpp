#include "core/tester_state.h"

#include "core/settings_table.h"

TesterState::TesterState() {
    applySettingDefaults(*this);
    df_coef = DFW / 10000000.0;
}
