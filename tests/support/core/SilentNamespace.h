#pragma once
#include <functional>
#include <string>

// Runs `work` on a thread of its own inside a fresh network namespace that holds only the
// loopback device, up, and answers no echo request: a device on 127.0.0.1 that is silent. The
// namespace goes away with the thread. Returns false, with the reason, when the system does not
// allow a new network namespace; `work` has not run then.
bool Run_In_Silent_Namespace(const std::function<void()> &work, std::string &why_not);
