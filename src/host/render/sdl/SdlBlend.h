// Copies and fills of 32-bit pixels written straight into a surface, for the software renderer: SDL's
// own blitters blend one pixel at a time (3 to 15 ns a pixel with a colour or alpha modulation),
// these several pixels at a time, skipping transparent runs and copying opaque ones.
// The arithmetic is SDL's own, so a picture drawn here and one drawn by SDL agree to the last bit
// (divisions round down):
//   modulated source  s' = s * mod / 255 (each channel, alpha with the alpha modulation)
//   blend             d  = s'c * s'a / 255 + (255 - s'a) * d / 255
//   blend, unmodulated   = sc * sa / 256 + (255 - sa) * d / 256; sa 255 takes s, sa 0 keeps d
//   fill, blended        = c * a / 255 + (255 - a) * d / 255
//   replace           d  = s'
// Pixels are four bytes with the alpha byte (or the unused one) last in memory; the colour bytes of
// source and target lie in the same order, so the modulation is given in that order too.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace host::sdl::blend {

enum class Mode { Replace, Blend };

// A modulation or fill colour in the pixels' byte order: three colour bytes, then alpha.
using Bytes4 = std::array<std::uint8_t, 4>;

// Draws a w x h block of source pixels onto the target's block of the same size. Rows are pitch
// bytes apart in each.
void copy(std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch, int w, int h, const Bytes4& mod,
          Mode mode);
// Fills a w x h block of the target with one colour (its alpha byte is the blend's alpha).
void fill(std::uint8_t* dst, int dstPitch, int w, int h, const Bytes4& colour, Mode mode);

// The same one pixel at a time, without vectors: the reference the vector paths are tested against
// (and what copy() and fill() do on a processor without them).
void copyOnePixelAtATime(std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch, int w, int h,
                         const Bytes4& mod, Mode mode);
void fillOnePixelAtATime(std::uint8_t* dst, int dstPitch, int w, int h, const Bytes4& colour);

// The code path copy() and fill() take: "avx2", "sse2" or "portable", the fastest this processor has
// unless usePath() chose another it has (tests compare them); false when it has not that one.
const char* path();
bool usePath(const std::string& name);

}  // namespace host::sdl::blend
