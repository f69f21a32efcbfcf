// DALI2_Access.xml: whatever the file holds, loading fills the tables or gives a problem; the
// save-time checks of both tables run on them; the saved bytes of the tables load again without
// a problem and give the same cells. A sample of the inputs also goes through the files: loading
// the file gives what the bytes gave, and saving over it writes those bytes and keeps an
// unusable file beside it.
#include "FuzzSupport.h"
#include "dali/Dali2AccessFile.h"
#include "dali/DaliChecks.h"
#include "dali/FunctionTable.h"
#include "dali/RuleTable.h"
#include "localisation/Language.h"
#include "localisation/MessageTable.h"

namespace {

bool Same_Cells(const Grid &a, const Grid &b, int rows, int cols) {
  for (int row = 1; row <= rows; ++row)
    for (int col = 1; col < cols; ++col)
      if (a.Cell(col, row).Text != b.Cell(col, row).Text ||
          a.Cell(col, row).Ticked != b.Cell(col, row).Ticked)
        return false;
  return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string_view input = Bytes(data, size);
  const auto file = Scratch_Dir() / "DALI2_Access.xml";
  const auto kept = Scratch_Dir() / "DALI2_Access.xml.unreadable";
  // Made once: a table of 256 rows costs more to make than to load, and loading resets it.
  static Function_Table functions, functions_again, functions_from_file;
  static Rule_Table rules, rules_again, rules_from_file;
  const auto problem = Parse_DALI2_Access(file, input, functions, rules);
  int N = 0;
  (void)Check_Functions(functions, '.', English_Messages(), N, Check_Scope::All);
  (void)Check_Rules(rules, N, English_Messages(), Check_Scope::All);

  const std::string saved = DALI2_Access_Document(functions, rules);
  FUZZ_CHECK(!Parse_DALI2_Access(file, saved, functions_again, rules_again));
  // What was saved: the rows up to the first one without its first column.
  const int function_rows = functions.Function_List_Length();
  const int rule_rows = rules.Rule_List_Length();
  FUZZ_CHECK(functions_again.Function_List_Length() == function_rows);
  FUZZ_CHECK(rules_again.Rule_List_Length() == rule_rows);
  FUZZ_CHECK(Same_Cells(functions.Cells(), functions_again.Cells(), function_rows,
                        Function_Table::Col_Count));
  FUZZ_CHECK(Same_Cells(rules.Cells(), rules_again.Cells(), rule_rows, Rule_Table::Col_Count));
  FUZZ_CHECK(DALI2_Access_Document(functions_again, rules_again) == saved);
  if (problem)
    FUZZ_CHECK(function_rows == 0 && rule_rows == 0);

  if (!On_Disk_Sample(input))
    return 0;
  Remove_File(kept);
  Put_File(file, input);
  FUZZ_CHECK(Load_DALI2_Access(file, functions_from_file, rules_from_file) == problem);
  FUZZ_CHECK(DALI2_Access_Document(functions_from_file, rules_from_file) == saved);
  FUZZ_CHECK(!Save_DALI2_Access(file, functions, rules));
  FUZZ_CHECK(Bytes_Of(file) == saved);
  FUZZ_CHECK(Bytes_Of(kept) == (problem ? input : "(none)"));
  Remove_File(kept);
  return 0;
}
