#pragma once

// Message-table indices of the Overview window's texts: a block no window of this product shows
// (1400-1409), so a language file translates them like every other text.
namespace Overview_Messages {
inline constexpr int Window_Title = 1400;
inline constexpr int Window_Description = 1401;
inline constexpr int Report_Button = 1402;
inline constexpr int Close_Button = 1403;
inline constexpr int Report_Failed = 1404;
inline constexpr int Open_Link = 1405;
inline constexpr int Tables_Unusable = 1406;
} // namespace Overview_Messages
