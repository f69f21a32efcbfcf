#pragma once
#include <QDialog>

// A dialog whose controls are built on its first showing, or earlier when first needed. Every
// window is created at program start; building the controls of windows the user may never open
// would cost the start most of its time. Until they are built, the control pointers are null and
// Set_Lang has nothing to label: the texts are put on the controls when they are built.
class BuiltOnShowDialog : public QDialog {
public:
  using QDialog::QDialog;

  // Builds the controls unless they are built already.
  void Build_Controls();
  bool Has_Controls() const { return built_; }

  void setVisible(bool visible) override;

protected:
  // Creates the controls and labels them in the current language.
  virtual void Create_Controls() = 0;

private:
  bool built_ = false;
};
