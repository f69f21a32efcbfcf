/*
 * Fills the workspace's message table from its language folder and language name.
 */
#include "shell/WorkspaceLanguage.h"

#include "localisation/Language.h"
#include "shell/Workspace.h"

void Load_Language(Workspace &workspace) {
  Load_Language_Table(workspace.Message_Table, workspace.Language_Dir, workspace.Language_Name);
}
