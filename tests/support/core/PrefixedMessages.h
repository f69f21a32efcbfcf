#pragma once
#include <string>

#include "localisation/Language.h"
#include "localisation/MessageTable.h"

// The built-in texts with "DE:" before each one, as a language whose every text is three
// characters longer than English: a text shown without the prefix did not come from the table.
inline MessageTable Prefixed_Messages(const std::string &prefix = "DE:") {
  MessageTable table;
  Build_Default_Messages(table);
  for (int index = 0; index < table.Size(); ++index)
    if (table.Text(index) != " ")
      table.Set(index, prefix + table.Text(index));
  return table;
}
