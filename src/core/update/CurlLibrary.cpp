/*
 * Gives libcurl's functions through one table that is filled on the first call to Curl(): linked
 * directly on Windows, found with dlopen and dlsym elsewhere. std::call_once makes concurrent
 * first calls wait for a single load. A failed load is remembered, and every later call returns
 * nullptr.
 */
#include "update/CurlLibrary.h"

#include <mutex>

#ifndef _WIN32
#include <dlfcn.h>
#endif

namespace {

#ifdef _WIN32
// Windows builds link libcurl directly.
bool Load(Curl_Library &curl) {
  curl = {curl_easy_init,    curl_easy_setopt,  curl_easy_perform,
          curl_easy_cleanup, curl_slist_append, curl_slist_free_all};
  return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
}
#else
// Casts the untyped symbol address to the exact pointer type of the table field it fills.
template <typename Function> bool Find(void *library, const char *name, Function &function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

bool Load(Curl_Library &curl) {
  // The versioned library name is tried first, then the plain name.
  void *library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
  if (!library)
    library = dlopen("libcurl.so", RTLD_NOW | RTLD_LOCAL);
  if (!library)
    return false;
  CURLcode (*global_init)(long) = nullptr;
  // The library stays loaded for the rest of the run, as a linked one would.
  return Find(library, "curl_global_init", global_init) &&
         Find(library, "curl_easy_init", curl.easy_init) &&
         Find(library, "curl_easy_setopt", curl.easy_setopt) &&
         Find(library, "curl_easy_perform", curl.easy_perform) &&
         Find(library, "curl_easy_cleanup", curl.easy_cleanup) &&
         Find(library, "curl_slist_append", curl.slist_append) &&
         Find(library, "curl_slist_free_all", curl.slist_free_all) &&
         global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
}
#endif

} // namespace

const Curl_Library *Curl() {
  static Curl_Library curl;
  static bool loaded = false;
  static std::once_flag once;
  std::call_once(once, [] { loaded = Load(curl); });
  return loaded ? &curl : nullptr;
}
