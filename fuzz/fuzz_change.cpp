// A change of several project files, cut short at any of its system calls, by a failure or by a
// crash, then the recovery that the next opening of the project runs, itself cut short too:
// once the recovery has run to its end, the files are all old or all new, never some of each; a
// change that said it was done left them all new, and one that said nothing changed all old.
//
// The input chooses: how many files (1 to 3), which are there before, which the change removes,
// the call at which the change crashes or fails and how, the call at which the first recovery
// crashes, and the bytes of the files. A crash is an exception thrown from the test seam: the
// stack unwinds past every clean-up of the writer, as a killed program's would never run.
#include <dirent.h>

#include "FuzzSupport.h"
#include "common/ChangeJournal.h"
#include "common/ProjectLock.h"

namespace fs = std::filesystem;

namespace {

struct Crash {};

// Descriptors a crashed change left open (its temporary files, its holds): a dead program's
// are closed by the system.
void Close_Descriptors_From(int first) {
  DIR *dir = ::opendir("/proc/self/fd");
  if (!dir)
    return;
  std::vector<int> open;
  while (const dirent *entry = ::readdir(dir))
    if (const int fd = std::atoi(entry->d_name); fd >= first && fd != ::dirfd(dir))
      open.push_back(fd);
  ::closedir(dir);
  for (const int fd : open)
    ::close(fd);
}

int Lowest_Free_Descriptor() {
  const int fd = ::dup(0);
  ::close(fd);
  return fd;
}

// Byte by byte from the input, zeros once it is used up.
struct Reader {
  std::string_view rest;
  uint8_t Byte() {
    if (rest.empty())
      return 0;
    const auto byte = static_cast<uint8_t>(rest.front());
    rest.remove_prefix(1);
    return byte;
  }
  std::string Text() {
    const size_t length = std::min<size_t>(Byte() % 24, rest.size());
    std::string text(rest.substr(0, length));
    rest.remove_prefix(length);
    return text;
  }
};

const char *const Names[] = {"ParGen.xml", "DALI_Access.xml", "bin/bank.bin"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const int first_free = Lowest_Free_Descriptor();
  Reader in{Bytes(data, size)};
  const size_t count = 1 + in.Byte() % 3;
  const uint8_t present = in.Byte(), removed = in.Byte();
  const int cut_at = in.Byte() % 48, recovery_cut_at = in.Byte() % 16;
  const uint8_t how = in.Byte();
  const fs::path project = Empty_Folder("project");
  fs::create_directories(project / "bin");

  std::vector<std::string> old_bytes(count), new_bytes(count);
  std::vector<File_Save> saves;
  for (size_t i = 0; i < count; ++i) {
    const fs::path file = project / Names[i];
    old_bytes[i] = (present >> i & 1) ? "old " + in.Text() : "(none)";
    if (present >> i & 1)
      Put_File(file, old_bytes[i]);
    const bool remove = removed >> i & 1;
    new_bytes[i] = remove ? "(none)" : "new " + in.Text();
  }
  for (size_t i = 0; i < count; ++i) {
    if (new_bytes[i] == "(none)")
      saves.push_back({project / Names[i], {}, false, {}, true});
    else
      saves.push_back({project / Names[i], new_bytes[i]});
  }
  const auto state = [&] {
    std::vector<std::string> now(count);
    for (size_t i = 0; i < count; ++i)
      now[i] = Bytes_Of(project / Names[i]);
    return now;
  };

  // The change, cut at call `cut_at` (never, for 0) by a crash or a failure.
  int calls = 0;
  Save_Seam::Set_Hook([&](std::string_view) -> int {
    if (++calls != cut_at)
      return 0;
    if (how & 1)
      throw Crash{};
    return (how & 2) ? EIO : ENOSPC;
  });
  bool done = false, told_all_old = false;
  try {
    const auto failure = Write_Project_Files(project, saves);
    done = !failure;
    told_all_old = failure && failure->All_Old;
  } catch (const Crash &) {
    Close_Descriptors_From(first_free);
  }
  // The next opening's recovery, crashed once at one of its calls, then run to its end.
  calls = 0;
  Save_Seam::Set_Hook([&](std::string_view) -> int {
    if (++calls == recovery_cut_at)
      throw Crash{};
    return 0;
  });
  try {
    Finish_Interrupted_Change_Of(project);
  } catch (const Crash &) {
    Close_Descriptors_From(first_free);
  }
  Save_Seam::Set_Hook(nullptr);
  FUZZ_CHECK(!Finish_Interrupted_Change_Of(project));
  FUZZ_CHECK(!fs::exists(project / Change_Journal_Name));

  const std::vector<std::string> after = state();
  FUZZ_CHECK(after == old_bytes || after == new_bytes);
  if (done)
    FUZZ_CHECK(after == new_bytes);
  if (told_all_old)
    FUZZ_CHECK(after == old_bytes);
  return 0;
}
