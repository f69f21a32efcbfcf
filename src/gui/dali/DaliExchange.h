#pragma once
#include <QObject>
#include <QString>
#include <functional>

class FlatButton;
class MessageBoxes;
class QWidget;
class TFDALI_Access;
struct Project_Tables;
struct Workspace;

// The DALI Access window's Export and Import: the tables as the window shows them go to a
// workbook (.xlsx) or three CSV files, and come back from one into the window's tables after
// the list of changes was shown and confirmed. Nothing is saved here: OK checks and saves the
// imported values as it does typed ones.
class DaliExchange : public QObject {
  Q_OBJECT
public:
  // Creates the two buttons in `bar`, right-aligned, clear of the window's other buttons.
  DaliExchange(TFDALI_Access &window, Workspace &workspace, MessageBoxes &boxes, QWidget *bar);

  void Set_Lang();

  void Btn_ExportClick();
  void Btn_ImportClick();
  // The work behind the buttons, for a chosen file or folder. A path ending in ".xlsx" is a
  // workbook; any other is a folder of CSV files.
  void Export_To(const QString &path);
  void Import_From(const QString &path);

  // Asks for the path (export: true); an empty text when the user cancels. Tests replace it.
  std::function<QString(bool export_path)> Choose_Path;

  FlatButton *Btn_Export;
  FlatButton *Btn_Import;

private:
  QString Ask_Path(bool export_path);
  // The tables as the window shows them now.
  Project_Tables Shown_Tables() const;

  TFDALI_Access &window_;
  Workspace &workspace_;
  MessageBoxes &boxes_;
};
