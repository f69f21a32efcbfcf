// Probing the serial devices of the platform.
#include "common/SerialPorts.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {
constexpr int Highest_Port = 256;

#ifdef _WIN32
bool Port_Exists(int n) {
  const std::wstring name = L"\\\\.\\COM" + std::to_wstring(n);
  HANDLE handle = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              0, nullptr);
  if (handle != INVALID_HANDLE_VALUE) {
    CloseHandle(handle);
    return true;
  }
  return GetLastError() == ERROR_ACCESS_DENIED;
}
#else
bool Port_Exists(int n) {
  const std::string name = "/dev/ttyS" + std::to_string(n - 1);
  // Non-blocking, so a port waiting for carrier does not hold the caller; no controlling tty.
  const int fd = ::open(name.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
    return true;
  }
  // The device is there but taken or forbidden to us.
  return errno == EACCES || errno == EBUSY || errno == EPERM;
}
#endif
} // namespace

std::vector<std::string> List_COM_Ports() {
  std::vector<std::string> ports;
  for (int n = 1; n <= Highest_Port; ++n)
    if (Port_Exists(n))
      ports.push_back(std::to_string(n));
  return ports;
}
