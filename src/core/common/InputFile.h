#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// The one way every file the program and the tool read comes in: settings, language files, the
// project files and image files. A file on the user's disk may be anything, so the reader opens
// without blocking, takes only a regular file (a symbolic link to one is fine) and refuses a FIFO,
// a device, a socket, a folder, a link loop or a file larger than its kind allows, with a reason
// the user can read. The limits lie far above any real file of the kind; they keep a stray huge
// file or a link to /dev/zero from eating the memory.

// A kind of input file: its name in reasons and the sizes it may have.
struct Input_Kind {
  const char *Name;
  std::uint64_t Max_Bytes;
  // When set: the reason a file of this size is refused (nothing when the size is allowed).
  // Asked before a byte is read.
  std::optional<std::string> (*Size_Problem)(std::uint64_t size) = nullptr;
};

// Sorvane.xml holds a few short values: well under 1 KiB.
inline constexpr Input_Kind Settings_Input{"settings file", 1u << 20};
// 2800 entries of a line each, UTF-16 at worst: a few hundred KiB.
inline constexpr Input_Kind Language_Input{"language file", 8u << 20};
// ParGen.xml is about 1 KiB, DALI_Access.xml about 10 KiB, a full DALI2_Access.xml (256 rules,
// 250 functions) about 150 KiB.
inline constexpr Input_Kind Project_Input{"project file", 8u << 20};

enum class Input_Status {
  Read,    // Bytes holds the whole file
  Missing, // nothing at that path (a dangling link included)
  Refused, // there, but not a file that can be read as this kind; Reason says why
};

struct Input_File {
  Input_Status Status = Input_Status::Missing;
  std::string Bytes;
  // Why the file was refused, as a clause: "it is a named pipe (FIFO), not a file".
  std::string Reason;
  // A regular file refused only for its size or its permissions: its bytes exist and are kept
  // when the file is replaced.
  bool Regular_File = false;
  // The file opened, then reading it failed (an I/O error): nothing can be said of its bytes,
  // which may well be fine. An error, never a sign of a damaged file.
  bool Read_Failed = false;

  bool Read() const { return Status == Input_Status::Read; }
};

Input_File Read_Input_File(const std::filesystem::path &path, const Input_Kind &kind);

// For tests: makes a read of a file that opened fail with the error the hook returns for its
// path (0: the read goes on), as a disk that fails now and then would.
namespace Input_Seam {
using Hook = std::function<int(const std::filesystem::path &path)>;
void Set_Hook(Hook hook);
} // namespace Input_Seam

// The first `count` bytes of a file, fewer when it is shorter: enough to tell what kind of file
// it is. The same checks as Read_Input_File, without its size limit.
Input_File Read_Input_Start(const std::filesystem::path &path, std::size_t count);

// "Cannot read "path": reason." for a refused file, "... it does not exist." for a missing one.
std::string Input_Problem(const std::filesystem::path &path, const Input_File &file);

// What is at a path, not following a final symbolic link, with one look: the size of a plain
// file, without reading it. For listings that check many files by size.
struct Path_Look {
  enum class Kind { Missing, Plain_File, Other } What = Kind::Missing;
  std::uint64_t Size = 0;
};
Path_Look Look_At_Path(const std::filesystem::path &path);
