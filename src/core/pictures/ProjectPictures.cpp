/*
 * Builds the project's four pictures from the same tables, findings and messages, in the order the
 * header lists them.
 */
#include "pictures/ProjectPictures.h"

std::vector<Picture> Project_Pictures(const Project_Tables &tables,
                                      const std::vector<Project_Finding> &findings,
                                      const MessageTable &messages) {
  std::vector<Picture> pictures;
  pictures.push_back(Address_Map(tables, findings, messages));
  pictures.push_back(Data_Map(tables, findings, messages));
  pictures.push_back(Function_Chains(tables, findings, messages));
  pictures.push_back(Line_Load_Gauge(tables, findings, messages));
  return pictures;
}
