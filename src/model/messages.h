// The message table: 314 numbered texts, most of what the user reads.
#pragma once

inline constexpr int messageCount = 314;

// Entry k, 0 to 313; an out-of-range k gives the empty text.
const char* message(int k);
