#include <gtest/gtest.h>

#include "common/AtomicFile.h"
#include "dali/DaliFilesSave.h"
#include "dali/FunctionTable.h"
#include "dali/RuleTable.h"
#include "shell/ProjectFiles.h"
#include "support/core/TempDir.h"

namespace {

// Quotes grow sixfold as XML: a save whose DALI2_Access.xml the readers would refuse writes
// neither file and names the one that is too large.
TEST(DaliFilesSave, NeverWritesAFileTheReadersRefuse) {
  TempDir project;
  ProjectFiles files;
  files.File_DALI_Access = project.Write("DALI_Access.xml", "old devices");
  files.File_DALI2_Access = project.Write("DALI2_Access.xml", "old rules");
  Function_Table functions;
  Rule_Table rules;
  rules.Cells().Set_Text(Rule_Table::Col_Dev_Sen, 1, "Sensor");
  rules.Cells().Set_Text(Rule_Table::Col_Mnemonic, 1, std::string(3u << 19, '"'));

  const auto failure = Save_DALI_Files(files, Device_Records{}, functions, rules);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->File, files.File_DALI2_Access);
  EXPECT_TRUE(failure->All_Old);
  EXPECT_EQ(failure->Reason.find("the file would be "), 0u) << failure->Reason;
  EXPECT_NE(failure->Reason.find("more than the 8388608 a project file may have"),
            std::string::npos)
      << failure->Reason;
  EXPECT_EQ(Read_Whole_File(files.File_DALI_Access), "old devices");
  EXPECT_EQ(Read_Whole_File(files.File_DALI2_Access), "old rules");
}

} // namespace
