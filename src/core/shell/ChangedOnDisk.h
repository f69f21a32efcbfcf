#pragma once
#include <vector>

#include "common/FileFingerprint.h"

class MessageBoxes;
class MessageTable;

// Before OK writes: when any of the files changed on disk since it was loaded, asks whether to
// write over it (message 2600, the files named below it). True when nothing changed or the user
// answers Yes.
bool May_Write_Over(const std::vector<Loaded_File> &files, MessageBoxes &boxes,
                    const MessageTable &messages);
