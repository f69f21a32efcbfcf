/*
 * Asks the maker's web server which configurator version it publishes and compares it with the
 * built-in one. Check_Version chains two steps. Fetch_Version_Body is a blocking libcurl GET that
 * yields the body, or the empty text on any failure. Newer_Version_Published turns both version
 * texts into integers through Conv_Version and compares them. libcurl's global state is set up
 * once per process, before the first request.
 */
#include "update/VersionCheck.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <curl/curl.h>
#include <mutex>

#include "common/TrimBlanks.h"
#include "shell/ProductIdentity.h"

namespace {

// An answer above 65536 bytes is treated as a failure rather than as a version text.
constexpr size_t Body_Limit = 64 * 1024;
constexpr const char *Accept_Header =
    "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";

void Init_Curl_Once() {
  static std::once_flag once;
  // curl_global_init is not thread-safe, so call_once makes concurrent first calls run it exactly
  // once.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Appends to the body; a body past the limit ends the transfer as a failure.
size_t Append_Body(char *data, size_t size, size_t count, void *user) {
  auto *body = static_cast<std::string *>(user);
  const size_t bytes = size * count;
  // Example: 65000 bytes already held plus a 1000-byte chunk gives 66000 > 65536, so 0 is
  // returned. libcurl treats a count other than the chunk size as a write error, so
  // curl_easy_perform fails and the caller gets the empty body.
  if (body->size() + bytes > Body_Limit)
    return 0;
  body->append(data, bytes);
  return bytes;
}

// Used only for the case-free comparison with "VER. 0.000". Each byte goes through unsigned char
// so toupper never sees a negative value.
std::string Upper(std::string_view text) {
  std::string upper(text);
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return upper;
}

} // namespace

Version_Server Maker_Version_Server() {
  return {std::string("http://") + Maker_Web_Host, std::chrono::milliseconds(5000)};
}

std::string Version_Query_Target() {
  return std::string("/home/download/GetversionSW.asp?nomesw=") + Update_SW_Code;
}

std::string Fetch_Version_Body(const Version_Server &server) {
  Init_Curl_Once();
  CURL *curl = curl_easy_init();
  if (!curl)
    return {};
  std::string body;
  curl_slist *headers = curl_slist_append(nullptr, Accept_Header);
  // Base_Url has no trailing slash and the target starts with one, so the two join into a single
  // path.
  const std::string url = server.Base_Url + Version_Query_Target();
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_0);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  // Plain HTTP only; no redirects, no cookie engine.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  // With FAILONERROR, an HTTP status of 400 or above makes curl_easy_perform fail instead of
  // returning the error page as the body.
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  // Keeps libcurl from using signals for its timeouts, which multithreaded programs need.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(server.Time_Limit.count()));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Append_Body);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  const CURLcode result = curl_easy_perform(curl);
  // The handle is cleaned up before the header list it refers to is freed.
  curl_easy_cleanup(curl);
  curl_slist_free_all(headers);
  if (result != CURLE_OK)
    return {};
  return body;
}

// Example: "VER. 1.402" is cut after the first blank to "1.402". Characters 0, 2, 3 and 4 are '1',
// '4', '0', '2', giving 1402. The second character is not checked, and a text without a blank is
// read whole, so "1.402" also gives 1402.
int Conv_Version(std::string_view Ver_str) {
  const size_t blank = Ver_str.find(' ');
  const std::string_view v =
      Trim_Blanks(blank == std::string_view::npos ? Ver_str : Ver_str.substr(blank + 1));
  if (v.size() < 5)
    return -1;
  const char digits[] = {v[0], v[2], v[3], v[4]};
  for (char digit : digits)
    if (digit < '0' || digit > '9')
      return -1;
  int value = 0;
  std::from_chars(digits, digits + 4, value);
  return value;
}

// Both sides must parse; if either gives -1 the answer is false. Example: a current 1400 against a
// published "VER. 1.402" (1402) gives true, and equal numbers give false.
bool Newer_Version_Published(std::string_view body) {
  const std::string_view trimmed = Trim_Blanks(body);
  const std::string upper = Upper(trimmed);
  if (upper.empty() || upper == "VER. 0.000")
    return false;
  const int current = Conv_Version(Current_Version);
  const int published = Conv_Version(trimmed);
  return current != -1 && published != -1 && current < published;
}

bool Check_Version(const Version_Server &server) {
  return Newer_Version_Published(Fetch_Version_Body(server));
}
