#pragma once

#include <cstdint>
#include <random>

namespace platform {

// The program's one random source: single-precision values uniform in [0, 1).
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void seed(std::uint64_t value) = 0;
    // Uniform in [0, 1); never 1.0.
    virtual float next() = 0;
};

// The top 24 bits of a 32-bit draw scaled by 2^-24: every float in [0, 1) with a 24-bit
// mantissa step is reachable, and 1.0 never is, as a plain float conversion could round to it.
float unitFloatFromBits(std::uint32_t bits);

class MersenneRandomSource final : public RandomSource {
public:
    void seed(std::uint64_t value) override;
    float next() override;

private:
    std::mt19937 engine_;
};

} // namespace platform
