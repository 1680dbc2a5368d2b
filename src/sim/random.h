#pragma once

#include <cstdint>

namespace sim {

// SplitMix64: the simulator's one source of random bits, reproducible from a
// seed (the camera's noise and the air's shimmer).
inline std::uint64_t splitmix(std::uint64_t& s) {
    std::uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace sim
