// The shape of UTF-8 characters of up to three bytes, which is as long as the telephone's characters get.
#pragma once

/// Each byte after the first carries six bits of the code point under a mark.
constexpr int kUtf8ContinuationBits = 6;
constexpr unsigned kUtf8ContinuationMark = 0x80;
constexpr unsigned kUtf8ContinuationValue = 0x3F;

/// The first byte of a character of two or of three bytes: the mark that starts it, and the bits that hold the mark.
constexpr unsigned kUtf8TwoByteMark = 0xC0, kUtf8TwoByteMask = 0xE0;
constexpr unsigned kUtf8ThreeByteMark = 0xE0, kUtf8ThreeByteMask = 0xF0;

/// The first code points that take two and three bytes; those below the first are ASCII.
constexpr unsigned kUtf8FirstOfTwoBytes = 0x80, kUtf8FirstOfThreeBytes = 0x800;
