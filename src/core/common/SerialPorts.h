#pragma once
#include <string>
#include <vector>

// The serial ports of this computer as port numbers in ascending order ("1", "2", ...): port n
// is listed when it opens, or when it exists but another program holds it. On POSIX port n is
// the device /dev/ttyS<n-1>.
std::vector<std::string> List_COM_Ports();
