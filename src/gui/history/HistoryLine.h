#pragma once
#include <QLabel>

#include "history/HistoryCompare.h"

struct Workspace;

// The main window's line about the open project's last update: "Updated 12/12/2026 14:03 to
// 192.168.2.205 - changed since (3 changes)", a link to the History window. Hidden when the
// project was never updated (or no project is open).
class HistoryLine : public QLabel {
  Q_OBJECT
public:
  HistoryLine(const Workspace &workspace, QWidget *parent);

  // Compiles the open project in memory and compares it with its last update record.
  void Refresh();
  // Shows the last result in the current language.
  void Set_Lang();

  Since_Last_Update Since;

signals:
  void Open_History();

private:
  const Workspace &workspace_;
};
