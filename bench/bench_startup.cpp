// Start to main window shown, against a bare Qt dialog program, measured in the same run as whole
// processes: on the offscreen platform and, when a display is set (xvfb-run), under X. The paired
// benchmarks start the two programs by turns and report the median of each and their ratio, so a
// machine shared with other work loads both alike.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace {

const char *const Platforms[] = {"offscreen", "xcb"};

// Sets the platform of the programs started next; false when X was asked for without a display.
bool Use_Platform(benchmark::State &state, const char *platform) {
  if (std::string(platform) == "xcb" && !std::getenv("DISPLAY")) {
    state.SkipWithError("no X display: run under xvfb-run for the figures under X");
    return false;
  }
  setenv("QT_QPA_PLATFORM", platform, 1);
  state.SetLabel(platform);
  return true;
}

// Runs the program once; false when it could not start or failed. `peak_mb`, when given,
// receives the program's peak memory in MB.
bool Run_Once(const char *program, const std::string &argument, double *peak_mb = nullptr) {
  pid_t pid = 0;
  std::string arg0 = program, arg1 = argument;
  char *argv[] = {arg0.data(), arg1.empty() ? nullptr : arg1.data(), nullptr};
  if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0)
    return false;
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (peak_mb)
    *peak_mb = static_cast<double>(usage.ru_maxrss) / 1024.0; // ru_maxrss is in KiB
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string Start_Folder() {
  const auto folder = std::filesystem::temp_directory_path() / "cf20431-bench-start";
  std::filesystem::create_directories(folder);
  return folder.string();
}

void Run_Program(benchmark::State &state, const char *program, const std::string &argument) {
  if (!Use_Platform(state, Platforms[state.range(0)]))
    return;
  for (auto _ : state) {
    double peak_mb = 0;
    const bool ran = Run_Once(program, argument, &peak_mb);
    state.counters["peak_MB"] = peak_mb;
    if (!ran) {
      state.SkipWithError("the program failed");
      return;
    }
  }
}

void BM_Start_Bare_Qt_Dialog(benchmark::State &state) {
  Run_Program(state, CF_BARE_DIALOG_PATH, "");
}
BENCHMARK(BM_Start_Bare_Qt_Dialog)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

void BM_Start_Configurator(benchmark::State &state) {
  Run_Program(state, CF_CONFIGURATOR_START_PATH, Start_Folder());
}
BENCHMARK(BM_Start_Configurator)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Each iteration starts the bare dialog, then the configurator.
void BM_Start_Paired(benchmark::State &state) {
  if (!Use_Platform(state, Platforms[state.range(0)]))
    return;
  const std::string folder = Start_Folder();
  std::vector<double> bare, configurator;
  using Clock = std::chrono::steady_clock;
  const auto ms = [](Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
  };
  for (auto _ : state) {
    const auto t0 = Clock::now();
    const bool bare_ok = Run_Once(CF_BARE_DIALOG_PATH, "");
    const auto t1 = Clock::now();
    const bool configurator_ok = Run_Once(CF_CONFIGURATOR_START_PATH, folder);
    const auto t2 = Clock::now();
    if (!bare_ok || !configurator_ok) {
      state.SkipWithError("a program failed");
      return;
    }
    bare.push_back(ms(t1 - t0));
    configurator.push_back(ms(t2 - t1));
  }
  std::filesystem::remove_all(folder);
  const double bare_median = Median(bare), configurator_median = Median(configurator);
  state.counters["bare_ms"] = bare_median;
  state.counters["configurator_ms"] = configurator_median;
  state.counters["ratio"] = bare_median > 0 ? configurator_median / bare_median : 0;
}
BENCHMARK(BM_Start_Paired)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(21);

// A language file at the reader's 8 MiB limit holding one huge text, chosen in the settings:
// the windows must still start quickly and within their memory.
void BM_Start_Configurator_Huge_Language(benchmark::State &state) {
  const auto folder = std::filesystem::temp_directory_path() / "cf20431-bench-huge-language";
  std::filesystem::create_directories(folder / "LANGUAGE");
  std::ofstream(folder / "Sorvane.xml")
      << "<Conf_Settings><lastlang><language>Huge</language></lastlang></Conf_Settings>";
  const std::string head = "Language file\nSTR0000 = ";
  std::ofstream(folder / "LANGUAGE" / "Huge.lng", std::ios::binary)
      << head << std::string((8u << 20) - head.size() - 1, 'W') << '\n';
  Run_Program(state, CF_CONFIGURATOR_START_PATH, folder.string());
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Start_Configurator_Huge_Language)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

} // namespace
