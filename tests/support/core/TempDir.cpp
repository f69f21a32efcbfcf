/*
 * Makes a newly named folder under the system temporary folder for one test and removes it, with
 * all it holds, when the object is destroyed. Write puts bytes at a relative name inside it,
 * making the folders on the way.
 */
#include "support/core/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#ifdef _WIN32
#include <random>
#endif

TempDir::TempDir() {
#ifdef _WIN32
  // No mkdtemp: a random name, made with create_directory, which fails when it exists.
  static std::mt19937_64 random{std::random_device{}()};
  // create_directory returns false when the name already exists, so a clash just tries another
  // random name, up to 100 times.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const auto candidate = std::filesystem::temp_directory_path() /
                           ("cf20431-test-" + std::to_string(random() % 1000000000));
    if (std::filesystem::create_directory(candidate)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("no temporary folder");
#else
  std::string pattern = (std::filesystem::temp_directory_path() / "cf20431-test-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place in pattern's buffer, so pattern then holds the name it
  // made.
  if (!::mkdtemp(pattern.data()))
    throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
#endif
}

TempDir::~TempDir() {
  // Every call below takes ec, so the destructor throws nothing and skips whatever it cannot
  // change or remove.
  std::error_code ec;
  // Tests may take write permission away; give it back so everything can go.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    std::filesystem::permissions(
        it->path(), std::filesystem::perms::owner_all,
        std::filesystem::perm_options::add | std::filesystem::perm_options::nofollow, ec);
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::Write(const std::string &name, const std::string &bytes) const {
  const auto file = path_ / name;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
  return file;
}
