/*
 * Runs a callback on a new thread that first moves itself into a new network namespace, brings the
 * loopback device up and makes the namespace ignore ICMP echo requests. The callback runs only
 * when all three steps succeed. On Windows the function always returns false with a fixed reason.
 */
#include "support/core/SilentNamespace.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <thread>

#ifdef _WIN32

bool Run_In_Silent_Namespace(const std::function<void()> &, std::string &why_not) {
  why_not = "Windows has no network namespaces";
  return false;
}

#else

#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

bool Loopback_Up(std::string &why_not) {
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    why_not = std::string("socket: ") + std::strerror(errno);
    return false;
  }
  ifreq request{};
  std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
  // SIOCGIFFLAGS reads the current flags first, so that adding IFF_UP keeps the others. Once a
  // step fails, up stays false and the setting ioctl is skipped.
  bool up = ::ioctl(fd, SIOCGIFFLAGS, &request) == 0;
  request.ifr_flags |= IFF_UP;
  up = up && ::ioctl(fd, SIOCSIFFLAGS, &request) == 0;
  if (!up)
    why_not = std::string("loopback up: ") + std::strerror(errno);
  ::close(fd);
  return up;
}

} // namespace

bool Run_In_Silent_Namespace(const std::function<void()> &work, std::string &why_not) {
  bool ran = false;
  // A namespace belongs to the thread that made it; this thread leaves it by ending.
  std::thread([&] {
    if (::unshare(CLONE_NEWNET) != 0) {
      why_not = std::string("no network namespace: ") + std::strerror(errno);
      return;
    }
    if (!Loopback_Up(why_not))
      return;
    // /proc/sys/net shows the namespace of the thread that looks.
    std::ofstream ignore("/proc/sys/net/ipv4/icmp_echo_ignore_all");
    ignore << "1\n";
    ignore.flush();
    // The flush comes before the check so that a failed write shows on the stream here.
    if (!ignore) {
      why_not = "cannot make the namespace ignore echo requests";
      return;
    }
    ran = true;
    work();
  }).join();
  return ran;
}

#endif
