/*
 * Builds an open or save file dialog whose labels come from the workspace's messages in the
 * current language, and hands ownership to the caller through a unique_ptr.
 */
#include "widgets/FileDialogs.h"

#include "shell/Workspace.h"
#include "widgets/Look.h"

std::unique_ptr<QFileDialog> Make_File_Dialog(QWidget *parent, const Workspace &workspace,
                                              const QString &title, const QString &start,
                                              const QStringList &filters, bool save) {
  namespace M = File_Dialog_Messages;
  using Look::Q;
  auto dialog = std::make_unique<QFileDialog>(parent, title, start);
  // Qt's own dialog is used because setLabelText changes labels only in the non-native dialog.
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // A save accepts any name, new or existing, and an open accepts only an existing file; the
  // dialog does not ask before overwriting.
  dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (save)
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
  dialog->setNameFilters(filters);
  dialog->setLabelText(QFileDialog::LookIn, Q(workspace.Message(M::Look_In)));
  dialog->setLabelText(QFileDialog::FileName, Q(workspace.Message(M::File_Name)));
  dialog->setLabelText(QFileDialog::FileType, Q(workspace.Message(M::File_Type)));
  dialog->setLabelText(QFileDialog::Accept, Q(workspace.Message(save ? M::Save : M::Open)));
  dialog->setLabelText(QFileDialog::Reject, Q(workspace.Message(M::Cancel)));
  return dialog;
}
