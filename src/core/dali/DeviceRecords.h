#pragma once
#include <array>
#include <string>
#include <string_view>

// The DALI control gear of the line: one record per short address 0..63.

inline constexpr int DALI_Device_Count = 64;

// The Recall Level texts, in the order the drop-down offers them. They are stored values: the
// project file keeps them as they stand and the compiler compares them exactly.
inline constexpr const char *Recall_None = "None";
inline constexpr const char *Recall_Min_Max = "Recall Min-Max Level for Switch";
inline constexpr const char *Recall_Old_Value = "Recall Old Value Level for Switch";
inline constexpr std::array<const char *, 3> Recall_Level_Items = {Recall_None, Recall_Min_Max,
                                                                   Recall_Old_Value};

// Enable and Min-Max Value are "Y" or "N". A device the project holds nothing for starts as
// the compiler reads a missing element: not enabled, Min-Max Value off, no recall level, so
// what the window shows is what compiles.
struct Device_Record {
  std::string Enable = "N";
  std::string Min_Max_Value = "N";
  std::string Recall_Level = Recall_None;

  bool operator==(const Device_Record &) const = default;
};

using Device_Records = std::array<Device_Record, DALI_Device_Count>;

// The Recall Level to show for a stored text: the two recall texts exactly as they stand,
// anything else (another letter case, the empty text) "None".
std::string Check_ReCall_Level(std::string_view ReCall_Level);
