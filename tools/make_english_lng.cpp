// Writes the built-in English texts as a language file, the starting point of a translation.
// Usage: make_english_lng OUTPUT_FILE
#include <cstdio>

#include "common/AtomicFile.h"
#include "localisation/Language.h"
#include "localisation/LanguageFileWriter.h"
#include "localisation/MessageTable.h"

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fputs("Usage: make_english_lng OUTPUT_FILE\n", stderr);
    return 2;
  }
  MessageTable table;
  Build_Default_Messages(table);
  // Unused indices are left out: an English.lng kept from this version must not blank a text
  // that a later version adds at one of them.
  const std::string text = Language_File_Text(table, "English", true);
  if (const auto failure = Write_File_Atomically(argv[1], text)) {
    std::fprintf(stderr, "make_english_lng: %s\n", failure->c_str());
    return 1;
  }
  return 0;
}
