// The blending loops compiled for AVX2 (this file alone is built with it); SdlBlend.cpp calls them
// only on a processor that has it.
#include "host/render/sdl/SdlBlendKernel.h"

namespace host::sdl::blend {

#if defined(__AVX2__)
void copyAvx2(std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch, int w, int h, const Bytes4& mod,
              Mode mode) {
    copyRows<Avx2>(dst, dstPitch, src, srcPitch, w, h, mod, mode);
}

void fillAvx2(std::uint8_t* dst, int dstPitch, int w, int h, const Bytes4& pre, unsigned keep) {
    fillRows<Avx2>(dst, dstPitch, w, h, pre, keep);
}
#endif

}  // namespace host::sdl::blend
