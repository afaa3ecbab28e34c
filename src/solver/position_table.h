// The transposition table of a search: the 64-bit keys of the positions
// reached, in a table of bounded size.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vellamor::solver::detail {

constexpr std::uint64_t mix64(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebull;
    x ^= x >> 31;
    return x;
}

// Open addressing over 64-bit position keys; grows up to a byte limit and then
// stops taking new keys (the search stays correct, it may only repeat work).
class PositionTable {
public:
    explicit PositionTable(std::size_t maxBytes)
        : maxSlots_(std::max<std::size_t>(maxBytes / 8, 1024)) {
        slots_.assign(std::min<std::size_t>(1u << 16, floorPow2(maxSlots_)), 0);
    }
    // True when the key is new (and now stored or the table is full).
    bool insert(std::uint64_t key) {
        if (key == 0) key = 1;
        if ((used_ + 1) * 10 > slots_.size() * 7) grow();
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = key & mask;; i = (i + 1) & mask) {
            if (slots_[i] == key) return false;
            if (slots_[i] == 0) {
                if ((used_ + 1) * 20 > slots_.size() * 19) {
                    full_ = true;
                    return true;
                }
                slots_[i] = key;
                ++used_;
                return true;
            }
        }
    }
    std::size_t bytes() const { return slots_.size() * sizeof(std::uint64_t); }
    bool full() const { return full_; }

private:
    static std::size_t floorPow2(std::size_t n) {
        std::size_t p = 1;
        while (p * 2 <= n)
            p *= 2;
        return p;
    }
    void grow() {
        if (slots_.size() * 2 > maxSlots_) return;
        std::vector<std::uint64_t> old(slots_.size() * 2, 0);
        old.swap(slots_);
        const std::size_t mask = slots_.size() - 1;
        for (std::uint64_t k : old) {
            if (k == 0) continue;
            std::size_t i = k & mask;
            while (slots_[i] != 0)
                i = (i + 1) & mask;
            slots_[i] = k;
        }
    }
    std::vector<std::uint64_t> slots_;
    std::size_t maxSlots_;
    std::size_t used_ = 0;
    bool full_ = false;
};

} // namespace vellamor::solver::detail
