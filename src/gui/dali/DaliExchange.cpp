/*
 * Drives the DALI Access window's Export and Import buttons. A click asks for a pick through
 * Choose_Path, and Target_Of turns it into a workbook path, a CSV folder or an error text.
 * Export_To then writes the tables as the pages show them, after May_Replace agrees. Import_From
 * reads the file, lists its changes against the shown tables, asks for confirmation and copies the
 * values in as one undo step. The pages are reached through the functions in pages_ at each call.
 */
#include "dali/DaliExchange.h"

#include <QFileDialog>
#include <QFileInfo>

#include "common/DecimalNumber.h"
#include "common/GridUndo.h"
#include "common/MessageBoxes.h"
#include "common/MessageFormat.h"
#include "common/PathText.h"
#include "dali/FunctionsPage.h"
#include "dali/SelectDevicePage.h"
#include "dali/SetAccessPage.h"
#include "exchange/ExchangeWords.h"
#include "exchange/ProjectExchange.h"
#include "shell/Workspace.h"
#include "widgets/FileDialogs.h"
#include "widgets/FlatButton.h"
#include "widgets/Look.h"

using Look::Q;

namespace {

constexpr int Button_Width = 110, Button_Height = 28, Button_Top = 6, Right_Margin = 16, Gap = 8;
// A box lists at most this many changes or problems; the rest are counted.
constexpr size_t Listed_Lines = 30;

// Each line is added after a newline, up to Listed_Lines; past that, `more` is filled with the
// number left out. With 35 lines, 30 are listed, followed by `more` filled with 5.
std::string Listed(const std::vector<std::string> &lines, const std::string &more) {
  std::string text;
  for (size_t i = 0; i < lines.size() && i < Listed_Lines; ++i)
    text += "\n" + lines[i];
  if (lines.size() > Listed_Lines)
    text += "\n" + Format_Message(more, {static_cast<long long>(lines.size() - Listed_Lines)});
  return text;
}

// Copies the data cells (row 1 on, column 1 on) between grids of one table: the header row and
// the numbers column stay.
void Copy_Data_Cells(const Grid &from, Grid &to) {
  // Both loops use the bounds of `to`, so `from` must have at least as many rows and columns.
  for (int row = 1; row < to.Row_Count(); ++row)
    for (int col = 1; col < to.Col_Count(); ++col) {
      to.Cell(col, row).Text = from.Cell(col, row).Text;
      to.Cell(col, row).Ticked = from.Cell(col, row).Ticked;
    }
}

} // namespace

DaliExchange::DaliExchange(Exchange_Pages pages, Workspace &workspace, MessageBoxes &boxes,
                           QWidget *bar)
    : QObject(pages.Window), pages_(std::move(pages)), workspace_(workspace), boxes_(boxes) {
  auto button = [bar](int left) {
    auto *created = new FlatButton(FlatButton::Kind::Plain, QIcon(), bar);
    created->setGeometry(left, Button_Top, Button_Width, Button_Height);
    created->setAutoDefault(false);
    return created;
  };
  // Import sits at the right margin, and Export one gap to its left. In a 600-pixel bar, Import
  // starts at 600 - 16 - 110 = 474 and Export at 474 - 8 - 110 = 356.
  const int import_left = bar->width() - Right_Margin - Button_Width;
  Btn_Export = button(import_left - Gap - Button_Width);
  Btn_Import = button(import_left);
  // By default this is the real file dialog; tests assign their own function so no dialog opens.
  Choose_Path = [this](bool export_path) { return Ask_Path(export_path); };
  connect(Btn_Export, &QPushButton::clicked, this, &DaliExchange::Btn_ExportClick);
  connect(Btn_Import, &QPushButton::clicked, this, &DaliExchange::Btn_ImportClick);
}

void DaliExchange::Set_Lang() {
  Btn_Export->setText(Q(workspace_.Message(2700)));
  Btn_Import->setText(Q(workspace_.Message(2701)));
  Btn_Export->setToolTip(Q(workspace_.Message(2702)));
  Btn_Import->setToolTip(Q(workspace_.Message(2703)));
}

DaliExchange::Chosen_Path DaliExchange::Ask_Path(bool export_path) {
  const QString workbook = Q(workspace_.Message(2706));
  const QString csv = Q(workspace_.Message(2707));
  const QString start = Q(Utf8_Of(workspace_.Project_Dir));
  // The export asks itself before it replaces files, naming all it replaces.
  const auto dialog =
      Make_File_Dialog(pages_.Window, workspace_, Q(workspace_.Message(export_path ? 2704 : 2705)),
                       export_path ? start + "/DALI.xlsx" : start, {workbook, csv}, export_path);
  if (export_path)
    dialog->selectFile(start + "/DALI.xlsx");
  // A cancelled dialog, or one that returns no file, gives an empty path, which both click
  // handlers treat as doing nothing.
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
    return {};
  return {dialog->selectedFiles().front(), dialog->selectedNameFilter() == csv};
}

DaliExchange::Exchange_Target DaliExchange::Target_Of(const Chosen_Path &chosen,
                                                      bool export_path) const {
  const QFileInfo picked(chosen.Path);
  const QString suffix = picked.suffix().toLower();
  // The extension is compared lowercased, so DALI.XLSX counts as a workbook. A .csv pick gives its
  // folder, because the three CSV files are read or written together there.
  if (suffix == "xlsx")
    return {chosen.Path, {}};
  if (suffix == "csv")
    return {picked.absolutePath(), {}};
  // Only an export accepts a bare name. With the CSV filter, its folder is used; otherwise ".xlsx"
  // is appended, so DALI becomes DALI.xlsx. Any other pick, including a bare name on import,
  // yields message 2716 with the file name filled in.
  if (export_path && suffix.isEmpty())
    return {chosen.Csv_Filter ? picked.absolutePath() : chosen.Path + ".xlsx", {}};
  return {{}, Fill_Texts(workspace_.Message(2716), {picked.fileName().toStdString()})};
}

void DaliExchange::Btn_ExportClick() {
  const Chosen_Path chosen = Choose_Path(true);
  if (chosen.Path.isEmpty())
    return;
  const Exchange_Target target = Target_Of(chosen, true);
  if (!target.Problem.empty())
    boxes_.Error(2716, target.Problem);
  else
    Export_To(target.Path);
}

void DaliExchange::Btn_ImportClick() {
  const Chosen_Path chosen = Choose_Path(false);
  if (chosen.Path.isEmpty())
    return;
  const Exchange_Target target = Target_Of(chosen, false);
  if (!target.Problem.empty())
    boxes_.Error(2716, target.Problem);
  else
    Import_From(target.Path);
}

bool DaliExchange::May_Replace(const QString &target) {
  // The dialog gives "/" on every system; the question names the path as the system writes it.
  const std::filesystem::path path = Path_From_Utf8(target.toStdString()).make_preferred();
  std::error_code error;
  // A workbook needs confirmation only when the file exists. For a folder, each of the three CSV
  // names is checked, and the question names only those found, comma-separated. An error from
  // exists counts as the file not existing.
  if (Is_Workbook_Path(path)) {
    if (!std::filesystem::exists(path, error))
      return true;
    return boxes_.Confirm(2714, Fill_Texts(workspace_.Message(2714), {Utf8_Of(path)}));
  }
  std::string existing;
  for (const char *name : {Devices_Csv_Name, Rules_Csv_Name, Functions_Csv_Name})
    if (std::filesystem::exists(path / name, error))
      existing += (existing.empty() ? "" : ", ") + std::string(name);
  if (existing.empty())
    return true;
  return boxes_.Confirm(2715, Fill_Texts(workspace_.Message(2715), {Utf8_Of(path), existing}));
}

Project_Tables DaliExchange::Shown_Tables() const {
  Project_Tables shown;
  shown.Devices = pages_.Devices()->Devices();
  shown.Functions = pages_.Functions()->Functions();
  shown.Rules = pages_.Rules()->Rules();
  return shown;
}

void DaliExchange::Export_To(const QString &path) {
  if (!May_Replace(path))
    return;
  if (const auto failure = Write_Exchange(Shown_Tables(), Path_From_Utf8(path.toStdString())))
    boxes_.Error(2708, workspace_.Message(2708) + "\n" + *failure);
}

void DaliExchange::Import_From(const QString &path) {
  Exchange_Read read = Read_Exchange(Path_From_Utf8(path.toStdString()), workspace_.Message_Table,
                                     Decimal_Separator());
  // Without tables the read failed: its problems are listed, at most Listed_Lines of them, and
  // nothing in the window changes.
  if (!read.Tables) {
    std::vector<std::string> lines;
    for (const Exchange_Problem &problem : read.Problems)
      lines.push_back(Problem_Text(problem, workspace_.Message_Table));
    boxes_.Error(2709, workspace_.Message(2709) + Listed(lines, workspace_.Message(2713)));
    return;
  }
  const std::vector<Value_Change> changes = List_Changes(Shown_Tables(), *read.Tables);
  // A file that matches what the window shows only produces a warning and records no undo step.
  if (changes.empty()) {
    boxes_.Warning(2712, workspace_.Message(2712));
    return;
  }
  std::vector<std::string> lines;
  for (const Value_Change &change : changes)
    lines.push_back(Change_Text(change, workspace_.Message_Table));
  if (!boxes_.Confirm(2711, workspace_.Message(2710) + Listed(lines, workspace_.Message(2713)) +
                                "\n" + Change_Count_Text(changes.size(), workspace_.Message_Table) +
                                "\n\n" + workspace_.Message(2711)))
    return;
  // One step for Ctrl+Z, over the three tables.
  Grid_Undo &edits = *pages_.Edits;
  // Begin is called for every table before any of them changes, and End is called the same number
  // of times only after all three are filled.
  edits.Begin(pages_.Devices()->Device_Cells());
  edits.Begin(pages_.Functions()->Functions().Cells());
  edits.Begin(pages_.Rules()->Rules().Cells());
  // Devices go through Show_Devices, while the other two tables keep their own header row and
  // numbers column and take only the data cells.
  pages_.Devices()->Show_Devices(read.Tables->Devices);
  Copy_Data_Cells(read.Tables->Functions.Cells(), pages_.Functions()->Functions().Cells());
  Copy_Data_Cells(read.Tables->Rules.Cells(), pages_.Rules()->Rules().Cells());
  for (int begun = 0; begun < 3; ++begun)
    edits.End();
  // The copies wrote straight into the cells, so these two pages are refreshed to show them.
  pages_.Functions()->Refresh();
  pages_.Rules()->Refresh();
  // The rules' Function drop-down follows the imported mnemonics.
  pages_.Tables_Changed();
}
