#pragma once
// Results of fixed operations on fixed operands, as text: what the golden
// file holds and what each build must reproduce byte for byte. For every
// operand pattern, the first pairs one line each (both operands and every
// result), then one line with a digest of the results of many more pairs.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "extended/extended_bits.h"
#include "operand_patterns.h"

namespace zk::test {

inline constexpr int GoldenLinesPerPattern = 40;
inline constexpr int GoldenDigestPairs = 100000;

// FNV-1a over 64-bit words.
class Digest {
public:
    void add(std::uint64_t word) {
        for (int i = 0; i < 8; ++i) {
            state_ ^= (word >> (8 * i)) & 0xFF;
            state_ *= 0x100000001B3u;
        }
    }
    void add(ExtendedBits b) {
        add(b.significand);
        add(b.signAndExponent);
    }
    std::uint64_t value() const { return state_; }

private:
    std::uint64_t state_ = 0xCBF29CE484222325u;
};

template <typename T>
void addResults(Digest& d, const OperandPair& p) {
    const T a = T::fromBits(p.a);
    const T b = T::fromBits(p.b);
    d.add((a + b).bits());
    d.add((a - b).bits());
    d.add((a * b).bits());
    d.add((a / b).bits());
    const auto order = a <=> b;
    d.add(order < 0 ? 1u : order > 0 ? 2u : order == 0 ? 3u : 4u);
    d.add(a.trunc().bits());
    d.add(a.floor().bits());
    d.add(a.roundHalfAwayFromZero().bits());
    d.add(static_cast<std::uint64_t>(a.toInt64()));
    d.add(a.toReal6Bits());
    d.add(T::fromReal6Bits(p.b.significand >> 16).bits());
}

template <typename T>
std::vector<std::string> goldenLines() {
    std::vector<std::string> lines;
    char text[64];
    for (const OperandPattern& pattern : operandPatterns()) {
        std::mt19937_64 random(2026);
        for (int i = 0; i < GoldenLinesPerPattern; ++i) {
            const OperandPair p = pattern.draw(random);
            Digest d;
            addResults<T>(d, p);
            std::snprintf(text, sizeof text, " %016llx", static_cast<unsigned long long>(d.value()));
            lines.push_back(std::string(pattern.name) + ": " + hexOf(p.a) + " " + hexOf(p.b) + text);
        }
        Digest all;
        for (int i = 0; i < GoldenDigestPairs; ++i) addResults<T>(all, pattern.draw(random));
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(all.value()));
        lines.push_back(std::string(pattern.name) + ": digest of " + std::to_string(GoldenDigestPairs) + " pairs " + text);
    }
    return lines;
}

}  // namespace zk::test
