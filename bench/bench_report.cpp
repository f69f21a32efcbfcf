// The commissioning report: one maximal project (64 devices, 256 rules, 250 functions, compiled,
// with an update record so the changes since are worked out), and a site of 500 of them.
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "common/AtomicFile.h"
#include "history/UpdateHistory.h"
#include "image/CompileProject.h"
#include "localisation/Language.h"
#include "report/ProjectReport.h"
#include "report/SiteReport.h"
#include "support/core/MaximalProject.h"

namespace fs = std::filesystem;

namespace {

class Temp_Folder {
public:
  Temp_Folder() {
    std::string pattern = (fs::temp_directory_path() / "cf20431-bench-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~Temp_Folder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path &Path() const { return path_; }

private:
  fs::path path_;
};

// A maximal project as a site holds it: compiled, sent once, one value changed since.
void Write_Sent_Project(const fs::path &dir) {
  Write_Maximal_Project(dir);
  ProjectFiles files;
  files.File_ParGen = dir / "ParGen.xml";
  files.File_DALI_Access = dir / "DALI_Access.xml";
  files.File_DALI2_Access = dir / "DALI2_Access.xml";
  Compile_Project(files, dir / "bin");
  Record_Update(dir, {"192.168.0.10", 0, true, "exit status 0"});
  std::string pargen = Maximal_ParGen();
  pargen.replace(pargen.find("<MTCPs_IP4>10<"), 14, "<MTCPs_IP4>11<");
  Write_File_Atomically(dir / "ParGen.xml", pargen);
}

// Reading the project, its checks, images and history, and the page: all the report's work.
void BM_Report_Maximal(benchmark::State &state) {
  Temp_Folder folder;
  Write_Sent_Project(folder.Path());
  const MessageTable &messages = English_Messages();
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string html = Report_Html(Gather_Report_Facts(folder.Path(), messages), messages);
    bytes = html.size();
  }
  state.counters["page_kB"] = static_cast<double>(bytes) / 1000;
}
BENCHMARK(BM_Report_Maximal)->Unit(benchmark::kMillisecond);

// Only the writing of the page from facts already gathered.
void BM_Report_Html_Maximal(benchmark::State &state) {
  Temp_Folder folder;
  Write_Sent_Project(folder.Path());
  const MessageTable &messages = English_Messages();
  const Report_Facts facts = Gather_Report_Facts(folder.Path(), messages);
  for (auto _ : state)
    benchmark::DoNotOptimize(Report_Html(facts, messages));
}
BENCHMARK(BM_Report_Html_Maximal)->Unit(benchmark::kMillisecond);

// A site of 500 maximal projects against the target: twice one project's whole job (report
// made and its page written, atomically as the site writes it) x 500 / cores.
void BM_Site_500(benchmark::State &state) {
  constexpr int Projects = 500;
  Temp_Folder folder;
  const fs::path site = folder.Path() / "PROJECTS", out = folder.Path() / "OUT";
  for (int n = 0; n < Projects; ++n)
    Write_Sent_Project(site / ("Plant " + std::to_string(n)));
  const MessageTable &messages = English_Messages();

  // One project's job, the fastest of several runs.
  double one_ms = 1e9;
  for (int run = 0; run < 15; ++run) {
    const auto start = std::chrono::steady_clock::now();
    const std::string html = Report_Html(Gather_Report_Facts(site / "Plant 0", messages), messages);
    Write_File_Atomically(folder.Path() / "one.html", html);
    one_ms = std::min(
        one_ms, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
  }
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  size_t rows = 0;
  for (auto _ : state) {
    const Site_Report report = Write_Site_Report(site, out, messages);
    rows = report.Rows.size();
    if (!report.All_Written())
      state.SkipWithError("a page or the index was not written");
  }
  state.counters["projects"] = static_cast<double>(rows);
  state.counters["cores"] = cores;
  state.counters["one_project_ms"] = one_ms;
  state.counters["target_ms"] = 2 * one_ms * Projects / cores;
}
BENCHMARK(BM_Site_500)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
