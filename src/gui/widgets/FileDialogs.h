#pragma once
#include <QFileDialog>
#include <memory>

struct Workspace;

// Message-table indices of the file dialogs' own labels: added by this configurator in a block no
// window of this product used, so the dialogs speak the user's language too.
namespace File_Dialog_Messages {
inline constexpr int Look_In = 1190;
inline constexpr int File_Name = 1191;
inline constexpr int File_Type = 1192;
inline constexpr int Open = 1193;
inline constexpr int Save = 1194;
inline constexpr int Cancel = 1195;
} // namespace File_Dialog_Messages

// A file dialog with every label from the message table: Qt's own dialog, since the system's
// dialog takes no labels. `save` makes it ask for a file to write (an existing one is not
// questioned here: the caller asks, naming every file it replaces).
std::unique_ptr<QFileDialog> Make_File_Dialog(QWidget *parent, const Workspace &workspace,
                                              const QString &title, const QString &start,
                                              const QStringList &filters, bool save);
