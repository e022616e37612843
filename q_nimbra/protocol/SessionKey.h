// The session-key generator: one 32-bit linear congruential state shared by
// the whole process, seeded once from the system's random source.
#pragma once

#include <cstdint>
#include <string>

// Four bytes of the system's random source as a seed (the monotonic clock
// when the source fails).
uint32_t SessionKeySeedFromSystem();
// Seeds the state from the system's random source. Runs by itself before
// the first key; later calls do nothing.
void SeedSessionKeyRandom();
// Sets the state directly and marks it seeded (tests).
void SeedSessionKey(uint32_t seed);
// Advances the state one step and returns the new state.
uint32_t NextSessionKeyState();
// A fresh 16-character key from the Base64 alphabet.
std::string MakeSessionKey();
// The random login number of a fresh normal login, below 200000000.
uint32_t DrawLoginNumber();
