/*
 * Shows the open project's changes since its last update as a link label that emits Open_History
 * when clicked. Refresh recomputes Since; Set_Lang only re-renders it, so a language switch needs
 * no recompute.
 */
#include "history/HistoryLine.h"

#include "shell/Workspace.h"

HistoryLine::HistoryLine(const Workspace &workspace, QWidget *parent)
    : QLabel(parent), workspace_(workspace) {
  setTextFormat(Qt::RichText);
  setOpenExternalLinks(false);
  hide();
  connect(this, &QLabel::linkActivated, this, [this] { emit Open_History(); });
}

void HistoryLine::Refresh() {
  Since = workspace_.Project_Open() ? Changes_Since_Last_Update(workspace_.Project_Dir)
                                    : Since_Last_Update{};
  Set_Lang();
}

void HistoryLine::Set_Lang() {
  const std::string line = History_Line(Since, workspace_.Message_Table);
  if (line.empty()) {
    hide();
    return;
  }
  // Escaped so the text cannot act as markup inside the link.
  setText(QStringLiteral("<a href=\"#history\">%1</a>")
              .arg(QString::fromStdString(line).toHtmlEscaped()));
  adjustSize();
  show();
}
