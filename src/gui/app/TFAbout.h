#pragma once
#include <functional>

#include "widgets/BuiltOnShowDialog.h"

class QLabel;
class QPushButton;
class ClickableLabel;

// The About window: product picture, product line, code, version, manual code and the maker's
// web address. Its texts are not translated.
class TFAbout : public BuiltOnShowDialog {
  Q_OBJECT
public:
  TFAbout(const QString &product_desc, QWidget *parent);

  std::function<void(const QString &)> Open_Url;
  ClickableLabel *Image1 = nullptr;
  QLabel *L_Product = nullptr;
  ClickableLabel *LL_Web = nullptr;
  QPushButton *Btn_OK = nullptr;

protected:
  void Create_Controls() override;

private:
  QString product_desc_;
};
