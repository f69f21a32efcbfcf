#pragma once
// The version query is the only user of libcurl, and loading libcurl with the TLS, Kerberos and
// LDAP libraries it pulls in costs every start a few milliseconds; so it is loaded the first
// time a query is made, not when the program starts.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

struct Curl_Library {
  CURL *(*easy_init)();
  CURLcode (*easy_setopt)(CURL *, CURLoption, ...);
  CURLcode (*easy_perform)(CURL *);
  void (*easy_cleanup)(CURL *);
  curl_slist *(*slist_append)(curl_slist *, const char *);
  void (*slist_free_all)(curl_slist *);
};

// libcurl, loaded and initialised once; nullptr when it cannot be loaded (then no query is made).
const Curl_Library *Curl();
