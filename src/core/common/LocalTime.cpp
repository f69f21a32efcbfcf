/*
 * Formats the current local time as "YYYY-MM-DD HH:MM:SS", using the reentrant conversion each
 * platform offers.
 */
#include "common/LocalTime.h"

#include <cstdio>
#include <ctime>

std::string Local_Time_Now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifndef _WIN32
  localtime_r(&now, &local);
#else
  localtime_s(&local, &now);
#endif
  char text[80];
  // tm_year counts from 1900 and tm_mon from 0, so 2026 is stored as 126 and December as 11.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}
