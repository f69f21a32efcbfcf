#pragma once
#include <cstring>
#include <string_view>

#include "FuzzSupport.h"
#include "image/ImageDecode.h"
#include "image/ImageLayout.h"
#include "image/ImageSerialise.h"

// Invariants of decoding, shared by the image and the compile targets.

inline uint32_t U32_At(const uint8_t *at) {
  return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
         static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
}

// Every rule descriptor of a rule table decodes into its fields and packs back to itself.
inline void Check_Rule_Descriptors(const uint8_t *table) {
  namespace L = Image_Layout;
  for (size_t k = 0; k < L::Rule_Count; ++k) {
    const uint8_t *entry = table + k * L::Rule_Size;
    FUZZ_CHECK(Rule_Descriptor(Decode_Rule(entry)) == U32_At(entry));
  }
}

// Whether the stored checksum of a parameter block is the sum of its bytes.
inline bool Checksum_Right(const uint8_t *block) {
  return Parameter_Checksum(Decode_Parameters(block)) ==
         U32_At(block + Image_Layout::Param::Checksum);
}
