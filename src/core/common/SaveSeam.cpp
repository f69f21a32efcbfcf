/*
 * Holds the save seam's hook and stale age in function-local statics, made on first use and shared
 * by every caller.
 */
#include "common/SaveSeam.h"

#include <utility>

namespace Save_Seam {
namespace {

Hook &The_Hook() {
  static Hook hook;
  return hook;
}

int &Stale_Age() {
  static int seconds = 2;
  return seconds;
}

} // namespace

void Set_Hook(Hook hook) {
  The_Hook() = std::move(hook);
}

void Set_Stale_Age_Seconds(int seconds) {
  Stale_Age() = seconds;
}

int Stale_Age_Seconds() {
  return Stale_Age();
}

int Injected_Error(std::string_view call) {
  // With no hook set, every call answers 0.
  return The_Hook() ? The_Hook()(call) : 0;
}

} // namespace Save_Seam
