#pragma once

#include <QIcon>

// LYRNEX's own icon, in the sizes a title bar, a task bar and a window list ask for.
QIcon lyrnexIcon();

// Every window of the program shows the icon (set once on the application).
void installLyrnexIcon();
