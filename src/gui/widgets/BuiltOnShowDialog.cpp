#include "widgets/BuiltOnShowDialog.h"

void BuiltOnShowDialog::Build_Controls() {
  if (built_)
    return;
  built_ = true;
  Create_Controls();
}

// Built before the window is on screen, the controls show with it, as if made with the window.
void BuiltOnShowDialog::setVisible(bool visible) {
  if (visible)
    Build_Controls();
  QDialog::setVisible(visible);
}
