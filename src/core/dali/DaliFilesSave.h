#pragma once
#include <optional>

#include "common/AtomicFile.h"

#include "dali/DeviceRecords.h"

class Function_Table;
class Rule_Table;
struct ProjectFiles;

// Writes DALI_Access.xml and DALI2_Access.xml together: both new, or, when either cannot be
// written, both as they were (the reason then says so). An unreadable file's bytes are kept
// beside it first, as a single save does. A file larger than the readers take is not written:
// nothing is, and the failure names that file in File only ("the file would be N bytes, ...").
std::optional<Files_Save_Failure> Save_DALI_Files(const ProjectFiles &files,
                                                  const Device_Records &devices,
                                                  const Function_Table &functions,
                                                  const Rule_Table &rules);

// Every check of Save_DALI_Files, the size of the files included, writing nothing: what a dry
// run of an import reports, so that its verdict is the write's.
std::optional<Files_Save_Failure> Check_DALI_Files(const ProjectFiles &files,
                                                   const Device_Records &devices,
                                                   const Function_Table &functions,
                                                   const Rule_Table &rules);
