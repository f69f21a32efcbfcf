/*
 * Asks the user to confirm deleting a grid row: the row number is filled into the workspace's
 * message text, and the same message number is passed on to Confirm.
 */
#include "dali/RowQuestions.h"

#include "common/MessageBoxes.h"
#include "common/MessageFormat.h"
#include "shell/Workspace.h"

namespace {
constexpr int Message_Delete_Row = 2554;
}

bool Confirm_Delete_Row(const Workspace &workspace, MessageBoxes &boxes, int row) {
  return boxes.Confirm(Message_Delete_Row,
                       Format_Message(workspace.Message(Message_Delete_Row), {row}));
}
