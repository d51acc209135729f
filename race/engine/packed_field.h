#pragma once
// One 16-bit field of every runner (positions or lanes) side by side, so a
// scan over the whole field compares eight runners at once. A scan answers with
// a set of runners, bit k for runner k.

#include <array>
#include <cstdint>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace marvane::race {

using RunnerSet = uint32_t;

// Runners 1..14.
inline constexpr RunnerSet kAllRunners = 0x7ffe;

// How many runners a set holds: bits counted in pairs, fours, then bytes.
constexpr int CountOf(RunnerSet set) {
  set = set - ((set >> 1) & 0x5555);
  set = (set & 0x3333) + ((set >> 2) & 0x3333);
  set = (set + (set >> 4)) & 0x0f0f;
  return static_cast<int>((set + (set >> 8)) & 0x1f);
}

// Slot k for runner k; slots 0 and 15 are never looked at.
struct PackedField {
  alignas(16) std::array<int16_t, 16> values{};

  // The runners whose value is above `bound`.
  RunnerSet Above(int64_t bound) const {
    if (bound >= std::numeric_limits<int16_t>::max()) return 0;
    if (bound < std::numeric_limits<int16_t>::min()) return kAllRunners;
    const auto b = static_cast<int16_t>(bound);
#if defined(__SSE2__)
    const __m128i limit = _mm_set1_epi16(b);
    const __m128i low = _mm_cmpgt_epi16(_mm_load_si128(reinterpret_cast<const __m128i*>(values.data())), limit);
    const __m128i high = _mm_cmpgt_epi16(_mm_load_si128(reinterpret_cast<const __m128i*>(values.data() + 8)), limit);
    return static_cast<RunnerSet>(_mm_movemask_epi8(_mm_packs_epi16(low, high))) & kAllRunners;
#else
    RunnerSet set = 0;
    for (size_t k = 0; k < values.size(); ++k) set |= static_cast<RunnerSet>(values[k] > b) << k;
    return set & kAllRunners;
#endif
  }
  // The runners whose value lies in (low, high].
  RunnerSet Within(int64_t low, int64_t high) const { return Above(low) & ~Above(high); }
};

// The engine's packed copies of every runner's Position and Lane. They are
// current only while a tick runs, in which the engine writes both fields
// through them; outside a tick the scans pack the fields afresh.
struct PackedRunners {
  PackedField Positions;
  PackedField Lanes;
  bool Current = false;
};

}  // namespace marvane::race
