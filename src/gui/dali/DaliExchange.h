#pragma once
#include <QObject>
#include <QString>
#include <functional>
#include <string>

class FlatButton;
class FunctionsPage;
class Grid_Undo;
class MessageBoxes;
class QWidget;
class SelectDevicePage;
class SetAccessPage;
struct Project_Tables;
struct Workspace;

// What the exchange works on in the DALI Access window: its three pages and its undo, reached
// when needed (the pages are made after the buttons), and what to do once an import filled them.
struct Exchange_Pages {
  QWidget *Window = nullptr;
  std::function<SelectDevicePage *()> Devices;
  std::function<SetAccessPage *()> Rules;
  std::function<FunctionsPage *()> Functions;
  Grid_Undo *Edits = nullptr;
  std::function<void()> Tables_Changed;
};

// The DALI Access window's Export and Import: the tables as the window shows them go to a
// workbook (.xlsx) or three CSV files, and come back from one into the window's tables after
// the list of changes was shown and confirmed. Nothing is saved here: OK checks and saves the
// imported values as it does typed ones.
class DaliExchange : public QObject {
  Q_OBJECT
public:
  // Creates the two buttons in `bar`, right-aligned, clear of the window's other buttons.
  DaliExchange(Exchange_Pages pages, Workspace &workspace, MessageBoxes &boxes, QWidget *bar);

  void Set_Lang();

  void Btn_ExportClick();
  void Btn_ImportClick();
  // The work behind the buttons, for a chosen file or folder. A path ending in ".xlsx" is a
  // workbook; any other is a folder of CSV files. An export asks before it replaces files.
  void Export_To(const QString &path);
  void Import_From(const QString &path);

  // What the user picked in the file dialog, and whether its filter showed the CSV files.
  struct Chosen_Path {
    QString Path;
    bool Csv_Filter = false;
  };
  // What the exchange reads or writes for a pick: a workbook, or the folder of the three CSV
  // files; or, when the pick names neither, the text that tells the user what is expected.
  struct Exchange_Target {
    QString Path;
    std::string Problem;
  };
  // The picked file decides, whatever filter was shown: a .xlsx file is a workbook, a .csv file
  // means its folder's three CSV files. A name without an extension is an export to the kind
  // the filter showed.
  Exchange_Target Target_Of(const Chosen_Path &chosen, bool export_path) const;

  // Asks for the path (export: true); an empty path when the user cancels. Tests replace it.
  std::function<Chosen_Path(bool export_path)> Choose_Path;

  FlatButton *Btn_Export;
  FlatButton *Btn_Import;

private:
  Chosen_Path Ask_Path(bool export_path);
  // Asks before an export replaces files that exist; true when there are none or the user agrees.
  bool May_Replace(const QString &target);
  // The tables as the window shows them now.
  Project_Tables Shown_Tables() const;

  Exchange_Pages pages_;
  Workspace &workspace_;
  MessageBoxes &boxes_;
};
