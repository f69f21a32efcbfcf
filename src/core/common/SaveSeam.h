#pragma once
#include <functional>
#include <string_view>

// Test seam: every system call of a save asks the hook first, with the call's name ("mkstemp",
// "write", "fchmod", "fsync", "close", "link", "rename", "unlink", "fsync_dir"). A positive
// answer fails the call with that errno; Short_Write makes a write write one byte only.
namespace Save_Seam {
inline constexpr int Short_Write = -1;
using Hook = std::function<int(std::string_view call)>;
void Set_Hook(Hook hook);
// How old an unlocked temporary file must be before it counts as left behind (2 s by default,
// so a save that has just created its file is never taken for a dead one).
void Set_Stale_Age_Seconds(int seconds);
int Stale_Age_Seconds();
// What the hook answers for a call (0 without a hook), for the calls of a change's recovery.
int Injected_Error(std::string_view call);
} // namespace Save_Seam
