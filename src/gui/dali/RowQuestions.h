#pragma once

class MessageBoxes;
struct Workspace;

// Asks "Are you sure to delete the Row number %d" for `row`; true for Yes.
bool Confirm_Delete_Row(const Workspace &workspace, MessageBoxes &boxes, int row);
