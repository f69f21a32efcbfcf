/*
 * Runs the modal DALI access dialog: a title panel, a three-tab control (devices, rules,
 * functions) and a bottom bar whose extra buttons change with the tab. Create_Controls builds the
 * widgets; Set_Lang fills their texts only once Has_Controls is true. Each non-spontaneous show
 * reloads both access files into the pages, records their fingerprints and clears Edits, the undo
 * list all three pages share. PC_DALIChange keeps the button set and the rules' Function drop-down
 * in step with the tab and the function table. OK runs the data checks, the disk-change check and
 * two questions about dropped values, then Save_DALI_Files writes both files and the dialog
 * closes.
 */
#include "dali/TFDALI_Access.h"

#include <QKeyEvent>
#include <QLabel>
#include <QShortcut>
#include <QTabWidget>

#include "common/DecimalNumber.h"
#include "common/MessageBoxes.h"
#include "common/MessageFormat.h"
#include "common/PathText.h"
#include "dali/Dali2AccessFile.h"
#include "dali/DaliAccessFile.h"
#include "dali/DaliChecks.h"
#include "dali/DaliExchange.h"
#include "dali/DaliFilesSave.h"
#include "dali/FunctionsPage.h"
#include "dali/GridView.h"
#include "dali/SelectDevicePage.h"
#include "dali/SetAccessPage.h"
#include "exchange/NotKeptQuestion.h"
#include "localisation/AddedMessages.h"
#include "shell/ChangedOnDisk.h"
#include "shell/Workspace.h"
#include "widgets/BottomBar.h"
#include "widgets/FlatButton.h"
#include "widgets/Look.h"
#include "widgets/TitlePanel.h"

using Look::Q;
using Look::Set_Caption;

namespace {

constexpr int Client_Width = 1200;
constexpr int Client_Height = 496;
constexpr int Title_Height = 69;
constexpr int Bar_Height = 40;
// Each left is 118 beyond the previous one (252, 370, 488, 606): a 110-wide button plus an 8-pixel
// gap.
constexpr int Button_Width = 110, Button_Height = 28, Button_Top = 6;
// The lefts of the buttons shown after OK and Cancel, in the order they are shown.
constexpr int Third_Left = 252, Fourth_Left = 370, Fifth_Left = 488, Sixth_Left = 606;

} // namespace

TFDALI_Access::TFDALI_Access(Workspace &workspace, MessageBoxes &boxes, QWidget *parent)
    : BuiltOnShowDialog(parent), workspace_(workspace), boxes_(boxes) {
  Look::Apply_Window_Look(this);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setModal(true);
  setFixedSize(Client_Width, Client_Height);
  // Called again at the end of Create_Controls, which is when the controls' texts get filled in.
  Set_Lang();
}

void TFDALI_Access::Create_Controls() {
  auto *title = new TitlePanel(Q(workspace_.SW_Code), this);
  title->setGeometry(0, 0, Client_Width, Title_Height);
  // The labels are kept so that Set_Lang can write the description caption.
  L_SW_Code = title->L_SW_Code;
  L_SW_Desc = title->L_SW_Desc;

  PC_DALI = new QTabWidget(this);
  // The tab area fills the height between title and bar: 496 − 69 − 40 = 387.
  PC_DALI->setGeometry(0, Title_Height, Client_Width, Client_Height - Title_Height - Bar_Height);
  TS_Select_Device = new SelectDevicePage(workspace_, PC_DALI);
  TS_Set_Access = new SetAccessPage(workspace_, PC_DALI);
  TS_Functions = new FunctionsPage(workspace_, PC_DALI);
  PC_DALI->addTab(TS_Select_Device, QString());
  PC_DALI->addTab(TS_Set_Access, QString());
  PC_DALI->addTab(TS_Functions, QString());

  P_Bottom = new BottomBar(this);
  P_Bottom->setGeometry(0, Client_Height - Bar_Height, Client_Width, Bar_Height);
  Create_Buttons();
  // All three pages record into the one Edits list, so Ctrl+Z undoes the latest edit on any tab,
  // and Undo_Last_Edit switches to that tab.
  for (GridPage *page :
       std::initializer_list<GridPage *>{TS_Select_Device, TS_Set_Access, TS_Functions})
    page->Set_Editing(Edits, boxes_);
  // An open text editor takes Ctrl+Z for its own typing first.
  connect(new QShortcut(QKeySequence::Undo, this), &QShortcut::activated, this,
          &TFDALI_Access::Undo_Last_Edit);

  // Now Set_Lang also reaches the controls, hints and tab texts.
  Set_Lang();
  PC_DALI->setCurrentWidget(TS_Select_Device);
  // currentChanged is connected only after the first tab is set, so PC_DALIChange is called
  // directly once to set up that tab.
  connect(PC_DALI, &QTabWidget::currentChanged, this, [this] { PC_DALIChange(); });
  PC_DALIChange();
}

void TFDALI_Access::Create_Buttons() {
  Btn_OK = P_Bottom->Btn_OK;
  Btn_Cancel = P_Bottom->Btn_Cancel;
  P_Bottom->Place_Buttons(16, 134);
  auto button = [this] {
    auto *created = new FlatButton(FlatButton::Kind::Plain, QIcon(), P_Bottom);
    created->resize(Button_Width, Button_Height);
    // With auto-default off, a focused button never becomes the dialog's default button.
    created->setAutoDefault(false);
    return created;
  };
  Btn_SelectAll = button();
  Btn_ClearAll = button();
  Btn_DelRow = button();
  Btn_InsRow = button();
  Btn_CopyRow = button();
  Btn_PasteRow = button();
  // The exchange gets the pages through getters, together with the shared Edits list and
  // PC_DALIChange, which keeps buttons and the Function list in step.
  Exchange =
      new DaliExchange({this, [this] { return TS_Select_Device; }, [this] { return TS_Set_Access; },
                        [this] { return TS_Functions; }, &Edits, [this] { PC_DALIChange(); }},
                       workspace_, boxes_, P_Bottom);
  // Fixed English captions.
  Btn_DelRow->setText(QStringLiteral("Delete Row"));
  Btn_InsRow->setText(QStringLiteral("Insert Row"));
  Btn_CopyRow->setText(QStringLiteral("Copy Row"));
  Btn_PasteRow->setText(QStringLiteral("Paste Row"));

  connect(Btn_OK, &QPushButton::clicked, this, &TFDALI_Access::Btn_OKClick);
  // Cancel rejects without saving; files are written only when OK gets as far as Save_DALI_Files.
  connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
  // Select All and Clear All go straight to the device page. The row buttons go through this
  // dialog, which picks the page by tab and then refocuses the table.
  connect(Btn_SelectAll, &QPushButton::clicked, TS_Select_Device,
          &SelectDevicePage::Btn_SelectAllClick);
  connect(Btn_ClearAll, &QPushButton::clicked, TS_Select_Device,
          &SelectDevicePage::Btn_ClearAllClick);
  connect(Btn_DelRow, &QPushButton::clicked, this, &TFDALI_Access::Btn_DelRowClick);
  connect(Btn_InsRow, &QPushButton::clicked, this, &TFDALI_Access::Btn_InsRowClick);
  connect(Btn_CopyRow, &QPushButton::clicked, this, &TFDALI_Access::Btn_CopyRowClick);
  connect(Btn_PasteRow, &QPushButton::clicked, this, &TFDALI_Access::Btn_PasteRowClick);
}

void TFDALI_Access::Set_Lang() {
  const Workspace &ws = workspace_;
  auto text = [&ws](int index) { return Q(ws.Message(index)); };
  setWindowTitle(text(600));
  // The title is set at once; the controls' texts when they are built.
  if (!Has_Controls())
    return;
  Set_Caption(L_SW_Desc, ws.Message(601));
  Btn_OK->setText(text(602));
  Btn_Cancel->setText(text(603));
  Btn_SelectAll->setText(text(604));
  Btn_ClearAll->setText(text(605));
  Btn_OK->setToolTip(text(606));
  Btn_Cancel->setToolTip(text(607));
  Btn_SelectAll->setToolTip(text(608));
  Btn_ClearAll->setToolTip(text(609));
  Exchange->Set_Lang();
  TS_Select_Device->Set_Lang();
  TS_Set_Access->Set_Lang();
  TS_Functions->Set_Lang();
  PC_DALI->setTabText(PC_DALI->indexOf(TS_Select_Device), text(2555));
  PC_DALI->setTabText(PC_DALI->indexOf(TS_Set_Access), text(2556));
  PC_DALI->setTabText(PC_DALI->indexOf(TS_Functions), text(2557));
}

void TFDALI_Access::FormShow() {
  // The fingerprints are taken before loading, so that May_Write_Over on OK can tell whether
  // either file changed on disk while the window was open.
  loaded_ = {
      {workspace_.Files.File_DALI_Access, Take_Fingerprint(workspace_.Files.File_DALI_Access)},
      {workspace_.Files.File_DALI2_Access, Take_Fingerprint(workspace_.Files.File_DALI2_Access)}};
  const DALI_Access_Load devices = Load_DALI_Access(workspace_.Files.File_DALI_Access);
  TS_Select_Device->Show_Devices(devices.devices);
  // Loads functions and rules into the two pages' tables; both pages are then refreshed, because
  // the load changes their grids underneath.
  const auto rules_problem = Load_DALI2_Access(workspace_.Files.File_DALI2_Access,
                                               TS_Functions->Functions(), TS_Set_Access->Rules());
  TS_Functions->Refresh();
  TS_Set_Access->Refresh();
  // Do_Copy is reset together with the undo list, so a Paste Row on the rules tab has nothing
  // copied from an earlier showing.
  Do_Copy = false;
  Edits.Clear();
  // A place asked for through Show_At_Next_Showing is applied once, after the tables are loaded,
  // and then forgotten.
  if (shown_at_next_) {
    Show_Place(*shown_at_next_);
    shown_at_next_.reset();
  }
  // The keys belong to the table whose cell shows as current, never to the button that closed
  // the window last time (a Space there would close it again and save).
  Focus_Active_Table();
  // Sets the buttons for the current tab and rebuilds the Function list from the newly loaded
  // functions.
  PC_DALIChange();
  // The window still opens, with the initial values; the file's bytes are kept when OK saves.
  if (devices.problem)
    boxes_.Error(MessageBoxes::Platform_Text, *devices.problem);
  if (rules_problem)
    boxes_.Error(MessageBoxes::Platform_Text, *rules_problem);
}

void TFDALI_Access::PC_DALIChange() {
  const bool select_device = PC_DALI->currentWidget() == TS_Select_Device;
  Btn_SelectAll->setVisible(select_device);
  Btn_ClearAll->setVisible(select_device);
  // The device tab shows Select All and Clear All; the other two tabs show the four row buttons.
  // Both sets start at Third_Left, so they take the same place.
  for (FlatButton *row_button : {Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow})
    row_button->setVisible(!select_device);
  if (select_device) {
    Btn_SelectAll->move(Third_Left, Button_Top);
    Btn_ClearAll->move(Fourth_Left, Button_Top);
  } else {
    Btn_DelRow->move(Third_Left, Button_Top);
    Btn_InsRow->move(Fourth_Left, Button_Top);
    Btn_CopyRow->move(Fifth_Left, Button_Top);
    Btn_PasteRow->move(Sixth_Left, Button_Top);
  }
  // The Function list is rebuilt from Compile_Function on each call, so the tab change, undo and
  // the exchange callback all call this after the function table may have changed.
  QStringList entries;
  for (const std::string &entry : Compile_Function(TS_Functions->Functions()))
    entries << Q(entry);
  TS_Set_Access->Set_Function_Entries(std::move(entries));
}

bool TFDALI_Access::Controllo_dati() {
  const auto problem = ::Controllo_dati(TS_Functions->Functions(), TS_Set_Access->Rules(),
                                        Decimal_Separator(), workspace_.Message_Table);
  if (!problem)
    return true;
  // The problem's tab and cell become current and focused before the error box appears, and OK
  // stops.
  Go_To_Problem(problem->table == Checked_Table::Functions, problem->col, problem->row);
  boxes_.Error(problem->message, problem->text);
  return false;
}

void TFDALI_Access::Show_At_Next_Showing(const Place_Link &place) {
  // Only stored here; FormShow applies it after loading, when the tables hold the files' rows.
  shown_at_next_ = place;
}

void TFDALI_Access::Show_Place(const Place_Link &place) {
  GridPage *page = nullptr;
  GridView *table = nullptr;
  switch (place.Page) {
  case Dali_Page::None:
    // None leaves the tab and the current cell as they are.
    return;
  case Dali_Page::Select_Device:
    page = TS_Select_Device;
    table = TS_Select_Device->ACG_DALI_Device();
    break;
  case Dali_Page::Set_Access:
    page = TS_Set_Access;
    table = TS_Set_Access->ASG();
    break;
  case Dali_Page::Functions:
    page = TS_Functions;
    table = TS_Functions->ACG();
    break;
  }
  PC_DALI->setCurrentWidget(page);
  // Column 1 is the first data column, so the place lands on the row's first cell beside the fixed
  // column.
  table->Set_Current(1, place.Row);
}

void TFDALI_Access::Go_To_Problem(bool function, int col, int row) {
  // The static_cast gives both branches of the conditional one type.
  QWidget *page = function ? static_cast<QWidget *>(TS_Functions) : TS_Set_Access;
  GridView *table = function ? TS_Functions->ACG() : TS_Set_Access->ASG();
  PC_DALI->setCurrentWidget(page);
  table->Set_Current(col, row);
  table->setFocus();
}

void TFDALI_Access::Btn_DelRowClick() {
  if (PC_DALI->currentWidget() == TS_Set_Access)
    TS_Set_Access->Btn_DelRowClick(boxes_);
  else if (PC_DALI->currentWidget() == TS_Functions)
    TS_Functions->Btn_DelRowClick(boxes_);
  // On the device tab neither branch runs; only the table is refocused.
  Focus_Active_Table();
}

void TFDALI_Access::Btn_InsRowClick() {
  if (PC_DALI->currentWidget() == TS_Set_Access)
    TS_Set_Access->Btn_InsRowClick();
  else if (PC_DALI->currentWidget() == TS_Functions)
    TS_Functions->Btn_InsRowClick();
  Focus_Active_Table();
}

void TFDALI_Access::Btn_CopyRowClick() {
  if (PC_DALI->currentWidget() == TS_Set_Access) {
    TS_Set_Access->Btn_CopyRowClick();
    // Rules and functions keep separate copy flags, so a row copied on one tab is never taken as
    // copied on the other.
    Do_Copy = true;
  } else if (PC_DALI->currentWidget() == TS_Functions) {
    TS_Functions->Btn_CopyRowClick();
    Do_Copy_Fun = true;
  }
  Focus_Active_Table();
}

void TFDALI_Access::Btn_PasteRowClick() {
  if (PC_DALI->currentWidget() == TS_Set_Access)
    TS_Set_Access->Btn_PasteRowClick(Do_Copy, boxes_);
  else if (PC_DALI->currentWidget() == TS_Functions)
    TS_Functions->Btn_PasteRowClick(Do_Copy_Fun, boxes_);
  Focus_Active_Table();
}

// After a row button the keys belong to the table again, at its current cell, not to the
// button (a Space there would insert a second row).
void TFDALI_Access::Focus_Active_Table() {
  if (PC_DALI->currentWidget() == TS_Select_Device)
    TS_Select_Device->ACG_DALI_Device()->setFocus(Qt::OtherFocusReason);
  else if (PC_DALI->currentWidget() == TS_Set_Access)
    TS_Set_Access->ASG()->setFocus(Qt::OtherFocusReason);
  else if (PC_DALI->currentWidget() == TS_Functions)
    TS_Functions->ACG()->setFocus(Qt::OtherFocusReason);
}

void TFDALI_Access::Undo_Last_Edit() {
  // Undo returns where the undone edit was, or nothing when there is nothing to undo.
  const auto undone = Edits.Undo();
  if (!undone)
    return;
  TS_Select_Device->Refresh();
  TS_Set_Access->Refresh();
  TS_Functions->Refresh();
  // The grid's address tells which page owned the edit; any grid that is neither the functions
  // grid nor the rules grid is taken as the device grid.
  const bool function = undone->grid == &TS_Functions->Functions().Cells();
  const bool rule = undone->grid == &TS_Set_Access->Rules().Cells();
  GridPage *page = function ? static_cast<GridPage *>(TS_Functions)
                   : rule   ? static_cast<GridPage *>(TS_Set_Access)
                            : TS_Select_Device;
  GridView *table = function ? TS_Functions->ACG()
                    : rule   ? TS_Set_Access->ASG()
                             : TS_Select_Device->ACG_DALI_Device();
  PC_DALI->setCurrentWidget(page);
  // The rules' Function list follows the mnemonics put back.
  PC_DALIChange();
  // std::max keeps the current cell off column 0 and row 0. For example, an edit recorded at
  // column 0, row 4 becomes current at column 1, row 4.
  table->Set_Current(std::max(undone->col, 1), std::max(undone->row, 1));
  table->setFocus(Qt::OtherFocusReason);
}

// For each list, counts the rows past its length that still hold text. For example, with a
// function list of length 10 and text on rows 13 and 15, the question is formatted with 11 and 2.
// A No puts the user at row 11 in the key column and stops OK.
bool TFDALI_Access::Rows_Beyond_Lists_Accepted() {
  struct List_End {
    bool function;
    int length;
    const Grid &cells;
    int message;
    int key_col;
  };
  const Function_Table &functions = TS_Functions->Functions();
  const Rule_Table &rules = TS_Set_Access->Rules();
  const List_End ends[] = {
      {true, functions.Function_List_Length(), functions.Cells(),
       Added_Message::Functions_Rows_Not_Saved, Function_Table::Col_Function},
      {false, rules.Rule_List_Length(), rules.Cells(), Added_Message::Rules_Rows_Not_Saved,
       Rule_Table::Col_Dev_Sen},
  };
  for (const List_End &end : ends) {
    const size_t lost = end.cells.Rows_With_Text_After(end.length).size();
    if (lost == 0)
      continue;
    const std::string question = Format_Message(workspace_.Message(end.message),
                                                {end.length + 1, static_cast<long long>(lost)});
    if (!boxes_.Confirm(end.message, question)) {
      // Nothing is changed; the user is taken to the first row past the list to deal with it.
      Go_To_Problem(end.function, end.key_col, end.length + 1);
      return false;
    }
  }
  return true;
}

void TFDALI_Access::Btn_OKClick() {
  // The order of checks: content first, then the on-disk check against FormShow's fingerprints,
  // then the list-end and not-kept questions. Any refusal returns with the window open and the
  // edits intact.
  if (!Controllo_dati() || !May_Write_Over(loaded_, boxes_, workspace_.Message_Table))
    return;
  // The lists end at their first empty row; values below it would be dropped without a word.
  if (!Rows_Beyond_Lists_Accepted())
    return;
  // What the files hold beyond the tables (dimming modes, Events, rows past a table) is dropped
  // by the write: the user says so first.
  if (const auto question = Not_Kept_Question(workspace_.Project_Dir, workspace_.Message_Table);
      question && !boxes_.Confirm(Added_Message::Values_Not_Kept, *question))
    return;
  // A failed write leaves the window open with the user's edits, so OK can be tried again.
  // Both files or neither: a failure leaves the project as it was.
  if (const auto failure = Save_DALI_Files(workspace_.Files, TS_Select_Device->Devices(),
                                           TS_Functions->Functions(), TS_Set_Access->Rules())) {
    // Named as the import names it: a file refused for its size has no path in its reason.
    boxes_.Error(MessageBoxes::Platform_Text,
                 Utf8_Of(failure->File.filename()) + ": " + failure->Reason);
    return;
  }
  // accept is reached only after both files were written.
  accept();
}

void TFDALI_Access::showEvent(QShowEvent *event) {
  // A show from the window system (restoring a minimised window) is no new showing.
  if (!event->spontaneous())
    FormShow();
  BuiltOnShowDialog::showEvent(event);
}

// Enter belongs to the tables and Escape does not close the window; the close box and Cancel do.
void TFDALI_Access::keyPressEvent(QKeyEvent *event) {
  switch (event->key()) {
  case Qt::Key_Escape:
  case Qt::Key_Return:
  case Qt::Key_Enter:
    // Accepting the event keeps these keys from QDialog, which would reject on Escape and press
    // the default button on Enter.
    event->accept();
    return;
  default:
    BuiltOnShowDialog::keyPressEvent(event);
  }
}
