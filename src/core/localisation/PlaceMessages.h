#pragma once

// Message-table indices of the names of places as DALI Access names them, for every list that
// names a row: the History window's change lines, the import's list, the pictures. A device is
// named by its own row text, 610 + n.
namespace Place_Messages {
inline constexpr int Rules_Row = 2785;
inline constexpr int Functions_Row = 2786;
inline constexpr int Rule_Entry = 2787;
} // namespace Place_Messages
