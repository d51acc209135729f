#pragma once
// Texts and screen positions shown by the client from a race's results and state.

#include <cstdint>
#include <string>

namespace marvane::race {

inline constexpr int16_t kLanguageJapanese = 1;
inline constexpr int32_t kNoRecordGap = 9999;

// The finishing margin of a gap in position units (110 to a length): Japanese
// for language 1, English for any other value.
std::string GetMarginText(int32_t gap, int16_t language);

// The screen x of a position: further along the course is further left, one
// position unit per pixel, with viewBase the camera offset.
int16_t GetScreenX(int32_t position, int32_t viewBase);

}  // namespace marvane::race
