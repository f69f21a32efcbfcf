#pragma once
#include <string>

// The local date and time now, as "2026-12-12 14:03:12" (the user's time zone, no offset).
std::string Local_Time_Now();
