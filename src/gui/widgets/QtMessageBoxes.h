#pragma once
#include <QMessageBox>
#include <memory>

#include "common/MessageBoxes.h"

struct Workspace;

// Shows the program's boxes as modal QMessageBox dialogs over the active window. Titles and
// buttons take the texts of the current language at every showing.
class QtMessageBoxes : public MessageBoxes {
public:
  explicit QtMessageBoxes(const Workspace &workspace) : workspace_(workspace) {}

  void Error(int message, const std::string &text) override;
  void Warning(int message, const std::string &text) override;
  bool Confirm(int message, const std::string &text) override;

  enum class Kind { Error, Warning, Confirm };
  // The box as it is shown, not yet executed.
  std::unique_ptr<QMessageBox> Make_Box(Kind kind, const std::string &text) const;

private:
  const Workspace &workspace_;
};
