#pragma once

#include <dirent.h>

// Open file descriptors of this process, for tests that must leave none behind.
inline int openDescriptorCount() {
    DIR* d = opendir("/proc/self/fd");
    if (!d) return -1;
    int n = 0;
    while (readdir(d)) ++n;
    closedir(d);
    return n;
}
