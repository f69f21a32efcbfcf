/*
 * Builds modal message boxes. The title and button captions are looked up in the workspace's
 * message table at each call, so a language change shows up on the next box. Make_Box picks the
 * icon and title by kind. Error, Warning and Confirm build a box, run it to completion, and then
 * let it go.
 */
#include "widgets/QtMessageBoxes.h"

#include <QApplication>
#include <QPushButton>

#include "localisation/AddedMessages.h"
#include "shell/Workspace.h"

namespace {
QString Q(const std::string &text) {
  return QString::fromStdString(text);
}
} // namespace

std::unique_ptr<QMessageBox> QtMessageBoxes::Make_Box(Kind kind, const std::string &text) const {
  auto message = [this](int index) { return Q(workspace_.Message(index)); };
  // Error is the starting choice; Warning and Confirm overwrite it below.
  QMessageBox::Icon icon = QMessageBox::Critical;
  int title = Added_Message::Box_Error;
  if (kind == Kind::Warning) {
    icon = QMessageBox::Warning;
    title = Added_Message::Box_Warning;
  } else if (kind == Kind::Confirm) {
    icon = QMessageBox::Question;
    title = Added_Message::Box_Confirm;
  }
  auto box = std::make_unique<QMessageBox>(icon, message(title), Q(text), QMessageBox::NoButton,
                                           QApplication::activeWindow());
  if (kind == Kind::Confirm) {
    box->addButton(QMessageBox::Yes)->setText(message(Added_Message::Button_Yes));
    box->addButton(QMessageBox::No)->setText(message(Added_Message::Button_No));
    // Yes is the default, so Enter confirms. No is the escape button, so Escape or closing the box
    // counts as No.
    box->setDefaultButton(QMessageBox::Yes);
    box->setEscapeButton(QMessageBox::No);
  } else {
    box->addButton(QMessageBox::Ok)->setText(message(Added_Message::Button_OK));
  }
  return box;
}

void QtMessageBoxes::Error(int, const std::string &text) {
  Make_Box(Kind::Error, text)->exec();
}

void QtMessageBoxes::Warning(int, const std::string &text) {
  Make_Box(Kind::Warning, text)->exec();
}

bool QtMessageBoxes::Confirm(int, const std::string &text) {
  auto box = Make_Box(Kind::Confirm, text);
  box->exec();
  // Closing with Escape clicks the escape button, so the result is false unless Yes was chosen.
  return box->standardButton(box->clickedButton()) == QMessageBox::Yes;
}
