// A seeded source of variety for the session. The mapping from the generator's words
// to numbers is our own, so a seed plays the same session on every platform.
#pragma once

#include <cstdint>
#include <random>

namespace telvane {

class Random {
public:
    explicit Random(std::uint32_t seed) : engine_(seed) {}

    // Uniform in [low, high).
    double Uniform(double low, double high) {
        const double unit = static_cast<double>(engine_() >> 8) / static_cast<double>(1u << 24);
        return low + (high - low) * unit;
    }
    // Uniform in [0, count); count > 0.
    int Below(int count) { return static_cast<int>(engine_() % static_cast<std::uint32_t>(count)); }
    bool Chance(double probability) { return Uniform(0.0, 1.0) < probability; }

private:
    std::mt19937 engine_;
};

}  // namespace telvane
