#pragma once

struct Workspace;

// The workspace's message table: the built-in texts, then the language file named by
// Language_Name in Language_Dir (Load_Language_Table, which may set Language_Name to "English").
void Load_Language(Workspace &workspace);
