#pragma once
#include <optional>
#include <vector>

#include "common/FileFingerprint.h"
#include "common/GridUndo.h"
#include "pictures/Picture.h"
#include "widgets/BuiltOnShowDialog.h"

class BottomBar;
class DaliExchange;
class FlatButton;
class FunctionsPage;
class MessageBoxes;
class QLabel;
class QTabWidget;
class SelectDevicePage;
class SetAccessPage;
struct Workspace;

// The DALI Access window: the control gear of the line (Select Device), the DALI-2 input rules
// (Set Access) and the function chains (Functions). Every showing reloads the project files;
// OK checks, then writes them; Cancel and the close box write nothing. Created once, shown
// with exec(); the active page is kept between showings. The controls are built on the first
// showing.
class TFDALI_Access : public BuiltOnShowDialog {
  Q_OBJECT
public:
  TFDALI_Access(Workspace &workspace, MessageBoxes &boxes, QWidget *parent);

  void Set_Lang();

  // Handlers, public so the window can be driven without a mouse.
  void FormShow();
  // The next showing opens at this place (a click in a picture of the Overview window): its page
  // is shown and its row made current. Once only.
  void Show_At_Next_Showing(const Place_Link &place);
  void PC_DALIChange();
  void Btn_OKClick();
  // True when the functions and then the rules pass every check; otherwise the first failure
  // has been shown.
  bool Controllo_dati();
  // The row buttons act on the current row of the active page.
  void Btn_DelRowClick();
  void Btn_InsRowClick();
  void Btn_CopyRowClick();
  void Btn_PasteRowClick();
  // Ctrl+Z: takes back the last edit of any of the tables and shows where it was.
  void Undo_Last_Edit();

  QLabel *L_SW_Code = nullptr, *L_SW_Desc = nullptr;
  QTabWidget *PC_DALI = nullptr;
  SelectDevicePage *TS_Select_Device = nullptr;
  SetAccessPage *TS_Set_Access = nullptr;
  FunctionsPage *TS_Functions = nullptr;
  BottomBar *P_Bottom = nullptr;
  FlatButton *Btn_OK = nullptr, *Btn_Cancel = nullptr, *Btn_SelectAll = nullptr,
             *Btn_ClearAll = nullptr;
  FlatButton *Btn_DelRow = nullptr, *Btn_InsRow = nullptr, *Btn_CopyRow = nullptr,
             *Btn_PasteRow = nullptr;
  // Export and Import, at the right of the bottom bar.
  DaliExchange *Exchange = nullptr;

  // A rule row was copied in this showing; a function row was copied in this run.
  std::optional<Place_Link> shown_at_next_;
  bool Do_Copy = false;
  bool Do_Copy_Fun = false;
  // The edits of this showing, for Ctrl+Z.
  Grid_Undo Edits;

protected:
  void Create_Controls() override;
  void showEvent(QShowEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;

private:
  void Create_Buttons();
  // Shows the page and cell of a failed check.
  void Go_To_Problem(bool function, int col, int row);
  void Show_Place(const Place_Link &place);
  void Focus_Active_Table();
  // Asks before OK drops rows after the end of a list; on No shows the row where it ends.
  bool Rows_Beyond_Lists_Accepted();

  Workspace &workspace_;
  MessageBoxes &boxes_;
  // What FormShow loaded, so OK asks before writing over files changed since.
  std::vector<Loaded_File> loaded_;
};
