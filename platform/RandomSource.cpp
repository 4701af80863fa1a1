/*
 * Seeds a Mersenne Twister from a 64-bit value and maps each 32-bit draw to a float in [0, 1).
 */
#include "platform/RandomSource.h"

namespace platform {

float unitFloatFromBits(std::uint32_t bits) {
    return static_cast<float>(bits >> 8) * 0x1p-24f;
}

void MersenneRandomSource::seed(std::uint64_t value) {
    // Both 32-bit halves feed the seed.
    std::seed_seq sequence{static_cast<std::uint32_t>(value),
                           static_cast<std::uint32_t>(value >> 32)};
    engine_.seed(sequence);
}

float MersenneRandomSource::next() {
    return unitFloatFromBits(static_cast<std::uint32_t>(engine_()));
}

} // namespace platform
