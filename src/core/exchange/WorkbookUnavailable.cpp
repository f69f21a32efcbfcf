// A build without the workbook libraries (the Windows cross-build for now): a workbook is
// refused with the reason, and the CSV files still serve.
#include "common/PathText.h"
#include "exchange/WorkbookReader.h"
#include "exchange/WorkbookWriter.h"

namespace {
constexpr const char *Reason = "this build reads and writes no .xlsx workbooks; use a folder of "
                               "CSV files";
} // namespace

Sheet_Texts Read_Workbook(const std::filesystem::path &file,
                          std::vector<Exchange_Problem> &problems) {
  problems.push_back({Utf8_Of(file), 0, 0, Reason});
  return {};
}

Sheet_Texts Parse_Workbook(std::string, const std::string &file_name,
                           std::vector<Exchange_Problem> &problems) {
  problems.push_back({file_name, 0, 0, Reason});
  return {};
}

Workbook_Output Make_Workbook(const Project_Tables &) {
  return {{}, std::string(Reason)};
}

std::optional<std::string> Write_Workbook(const Project_Tables &, const std::filesystem::path &) {
  return std::string(Reason);
}
