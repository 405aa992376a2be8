#ifndef VELBO_PACKAGE_SCRAMBLE_H
#define VELBO_PACKAGE_SCRAMBLE_H

#include <cstddef>
#include <cstdint>

// The 21-byte key that packed blocks may be scrambled with.
constexpr char kScrambleKey[] = "Uqpmhncw cje hozxqtva";
constexpr std::size_t kScrambleKeyLength = sizeof(kScrambleKey) - 1;

// Combines byte i (i >= 1) with key byte (i - 1) mod 21 by exclusive-or; byte 0
// is left alone. Its own inverse: the same call scrambles and unscrambles.
void ScrambleBlock(std::uint8_t* bytes, std::size_t size);

#endif
