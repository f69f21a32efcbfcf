#pragma once
#include <QString>
#include <array>
#include <filesystem>
#include <functional>

#include "pictures/Picture.h"
#include "widgets/BuiltOnShowDialog.h"

class BottomBar;
class FlatButton;
class MessageBoxes;
class PictureView;
class QLabel;
class QTabWidget;
class TitlePanel;
struct Workspace;

// The open project at a glance: the address map, the data map, the function chains and the line
// load, painted from the core's shapes, one page each. A click on an address, a bar or a box
// opens DALI Access at its row; the pictures are drawn again when it closes. Report writes the
// commissioning report beside the project and opens it in the system's browser.
class TFOverview : public BuiltOnShowDialog {
  Q_OBJECT
public:
  TFOverview(Workspace &workspace, MessageBoxes &boxes, QWidget *parent);

  void Set_Lang();
  // Draws the four pictures of the project as its files are now.
  void FormShow();
  void Btn_ReportClick();

  // Opens DALI Access at a place and returns once it is closed (the main window sets it).
  std::function<void(const Place_Link &place)> Open_Place;
  // Opens a file in the system's browser; tests replace it.
  std::function<bool(const std::filesystem::path &file)> Open_File;

  TitlePanel *P_Title = nullptr;
  QLabel *L_Problem = nullptr;
  QTabWidget *PC_Pictures = nullptr;
  std::array<PictureView *, 4> Views{};
  BottomBar *P_Bottom = nullptr;
  FlatButton *Btn_Report = nullptr, *Btn_Close = nullptr;

protected:
  void Create_Controls() override;
  void showEvent(QShowEvent *event) override;

private:
  void Place_Clicked(const Place_Link &place);

  Workspace &workspace_;
  MessageBoxes &boxes_;
};
