#include "update/VersionCheck.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "common/TrimBlanks.h"
#include "shell/ProductIdentity.h"
#include "update/CurlLibrary.h"

namespace {

constexpr size_t Body_Limit = 64 * 1024;
constexpr const char *Accept_Header =
    "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";

// Appends to the body; a body past the limit ends the transfer as a failure.
size_t Append_Body(char *data, size_t size, size_t count, void *user) {
  auto *body = static_cast<std::string *>(user);
  const size_t bytes = size * count;
  if (body->size() + bytes > Body_Limit)
    return 0;
  body->append(data, bytes);
  return bytes;
}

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
  const Curl_Library *library = Curl();
  if (!library)
    return {};
  const Curl_Library &curl = *library;
  CURL *handle = curl.easy_init();
  if (!handle)
    return {};
  std::string body;
  curl_slist *headers = curl.slist_append(nullptr, Accept_Header);
  const std::string url = server.Base_Url + Version_Query_Target();
  curl.easy_setopt(handle, CURLOPT_URL, url.c_str());
  curl.easy_setopt(handle, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
  curl.easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
  // Plain HTTP only; no redirects, no cookie engine.
  curl.easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http");
  curl.easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
  curl.easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
  curl.easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl.easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(server.Time_Limit.count()));
  curl.easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Append_Body);
  curl.easy_setopt(handle, CURLOPT_WRITEDATA, &body);
  const CURLcode result = curl.easy_perform(handle);
  curl.easy_cleanup(handle);
  curl.slist_free_all(headers);
  if (result != CURLE_OK)
    return {};
  return body;
}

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
