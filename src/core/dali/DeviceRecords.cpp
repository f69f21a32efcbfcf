/*
 * Keeps a stored recall text only if it is exactly one of the two recall texts.
 */
#include "dali/DeviceRecords.h"

std::string Check_ReCall_Level(std::string_view ReCall_Level) {
  if (ReCall_Level == Recall_Min_Max || ReCall_Level == Recall_Old_Value)
    return std::string(ReCall_Level);
  return Recall_None;
}
