#pragma once
#include <chrono>
#include <string>
#include <string_view>

// Whether the maker publishes a newer configurator than this one.

// Where the version query goes: the server's base address ("http://host[:port]", no trailing
// slash) and the longest the whole request may take.
struct Version_Server {
  std::string Base_Url;
  std::chrono::milliseconds Time_Limit{5000};
};

// The maker's server, with the longest wait the program accepts.
Version_Server Maker_Version_Server();

// "/home/download/GetversionSW.asp?nomesw=CF20431".
std::string Version_Query_Target();

// The body of the version query: GET over HTTP/1.0 with the browser-like Accept header and no
// cookies, within the time limit, at most 64 KiB. Every failure (no network, unknown host,
// refused connection, HTTP error status, time limit, larger body) gives the empty text.
std::string Fetch_Version_Body(const Version_Server &server);

// The integer form of a version text: the part after the first blank, trimmed, read from its
// 1st, 3rd, 4th and 5th characters ("VER. 1.402" gives 1402); -1 when it is shorter than five
// characters or those are not a decimal number.
int Conv_Version(std::string_view Ver_str);

// True when `body` names a newer version than Current_Version. An empty body and "VER. 0.000"
// (in any letter case) name none.
bool Newer_Version_Published(std::string_view body);

// Sends the query and judges its answer.
bool Check_Version(const Version_Server &server);
