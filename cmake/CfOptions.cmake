# One place for the language standard, warnings and sanitizer switches of every target.
add_library(cf_options INTERFACE)
target_compile_features(cf_options INTERFACE cxx_std_20)
target_compile_options(cf_options INTERFACE -Wall -Wextra)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # g++ 12 at -O3 reports std::string assignments and concatenations inlined from libstdc++ as
  # overlapping copies (GCC bug 105329, fixed in 13); the warning says nothing about our code.
  target_compile_options(cf_options INTERFACE -Wno-restrict)
endif()
if(CF_SANITIZE)
  target_compile_options(cf_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                              -fno-sanitize-recover=undefined)
  target_link_options(cf_options INTERFACE -fsanitize=address,undefined)
endif()
if(CF_BUILD_FUZZ)
  # Coverage for libFuzzer in every library; the fuzz programs link the fuzzer itself.
  target_compile_options(cf_options INTERFACE -fsanitize=fuzzer-no-link)
endif()
