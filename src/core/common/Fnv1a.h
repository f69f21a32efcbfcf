#pragma once
#include <cstdint>
#include <string_view>

// 64-bit FNV-1a: fast and plenty to tell two versions of a file apart. Not for anything an
// adversary chooses.
inline std::uint64_t Fnv1a_64(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}
