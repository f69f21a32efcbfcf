/*
 * Turns each picture that Project_Pictures draws from the tables and notes into its title and its
 * SVG text, keeping their order.
 */
#include "report/ReportPictures.h"

#include "pictures/Picture.h"
#include "pictures/ProjectPictures.h"

std::vector<Report_Picture> Report_Pictures(const Project_Tables &tables,
                                            const std::vector<Project_Finding> &notes,
                                            const MessageTable &messages) {
  std::vector<Report_Picture> pictures;
  for (const Picture &picture : Project_Pictures(tables, notes, messages))
    pictures.push_back({picture.Title, Svg_Of(picture)});
  return pictures;
}
