#include "report/ReportPictures.h"

std::vector<Report_Picture> Report_Pictures(const Project_Tables &, const MessageTable &) {
  // The pictures are drawn by the picture folder once it exists; until then the report says so.
  return {};
}
