// DALI2_Access.xml: whatever the file holds, loading fills the tables or gives a problem; the
// save-time checks of both tables run on them; saving then loading again gives the same cells.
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
  const auto file = Scratch_Dir() / "DALI2_Access.xml";
  Remove_File(Scratch_Dir() / "DALI2_Access.xml.unreadable");
  Put_File(file, Bytes(data, size));
  Function_Table functions;
  Rule_Table rules;
  const auto problem = Load_DALI2_Access(file, functions, rules);
  int N = 0;
  (void)Check_Functions(functions, '.', English_Messages(), N, Check_Scope::All);
  (void)Check_Rules(rules, N, English_Messages(), Check_Scope::All);

  FUZZ_CHECK(!Save_DALI2_Access(file, functions, rules));
  Function_Table functions_again;
  Rule_Table rules_again;
  FUZZ_CHECK(!Load_DALI2_Access(file, functions_again, rules_again));
  // What was saved: the rows up to the first one without its first column.
  const int function_rows = functions.Function_List_Length();
  const int rule_rows = rules.Rule_List_Length();
  FUZZ_CHECK(functions_again.Function_List_Length() == function_rows);
  FUZZ_CHECK(rules_again.Rule_List_Length() == rule_rows);
  FUZZ_CHECK(Same_Cells(functions.Cells(), functions_again.Cells(), function_rows,
                        Function_Table::Col_Count));
  FUZZ_CHECK(Same_Cells(rules.Cells(), rules_again.Cells(), rule_rows, Rule_Table::Col_Count));
  if (problem)
    FUZZ_CHECK(function_rows == 0 && rule_rows == 0);
  return 0;
}
