/*
 * Checks that two widgets follow the current language. QtMessageBoxes take their titles and button
 * captions from the workspace's message table. FlatButton elides a caption too long for its fixed
 * size, and its tooltip shows the whole caption.
 */
#include <QApplication>
#include <QHelpEvent>
#include <QPushButton>
#include <QToolTip>
#include <gtest/gtest.h>

#include "localisation/AddedMessages.h"
#include "localisation/Language.h"
#include "shell/Workspace.h"
#include "widgets/FlatButton.h"
#include "widgets/QtMessageBoxes.h"

namespace {

// The default messages, with the box titles and button captions replaced, so a text read from the
// table can be told apart from a built-in default.
Workspace Italian() {
  Workspace workspace;
  Build_Default_Messages(workspace.Message_Table);
  const std::pair<int, const char *> texts[] = {
      {Added_Message::Box_Error, "Errore"},       {Added_Message::Box_Confirm, "Conferma"},
      {Added_Message::Box_Warning, "Attenzione"}, {Added_Message::Button_Yes, "S\xC3\xAC"},
      {Added_Message::Button_No, "No!"},          {Added_Message::Button_OK, "Va bene"}};
  for (const auto &[index, text] : texts)
    workspace.Message_Table.Set(index, text);
  return workspace;
}

TEST(QtMessageBoxesTest, TitlesAndButtonsSpeakTheCurrentLanguage) {
  Workspace workspace = Italian();
  QtMessageBoxes boxes(workspace);
  using Kind = QtMessageBoxes::Kind;
  const struct {
    Kind kind;
    QString title;
    QStringList buttons;
  } cases[] = {
      {Kind::Error, "Errore", {"Va bene"}},
      {Kind::Warning, "Attenzione", {"Va bene"}},
      {Kind::Confirm, "Conferma", {QString::fromUtf8("S\xC3\xAC"), "No!"}},
  };
  // Each kind of box is checked for its title, its text and its set of buttons.
  for (const auto &test : cases) {
    const auto box = boxes.Make_Box(test.kind, "text");
    EXPECT_EQ(box->windowTitle(), test.title);
    EXPECT_EQ(box->text(), "text");
    QStringList buttons;
    for (QAbstractButton *button : box->buttons())
      buttons << button->text();
    // Both lists are sorted, so the order of the buttons does not affect the comparison.
    buttons.sort();
    QStringList expected = test.buttons;
    expected.sort();
    EXPECT_EQ(buttons, expected) << test.title.toStdString();
  }
  // Escape on a confirmation gives the No button.
  const auto confirm = boxes.Make_Box(Kind::Confirm, "?");
  EXPECT_EQ(confirm->standardButton(confirm->escapeButton()), QMessageBox::No);
}

// A translated caption too long for its fixed button is cut with "...", and the button's hint
// shows the whole caption; size and hint stay.
TEST(FlatButtonTest, ACaptionThatDoesNotFitIsElidedAndWholeInTheHint) {
  QWidget window;
  FlatButton button(FlatButton::Kind::Workflow, QIcon(), &window);
  // A fixed 170 by 36 button. The elided caption must measure at most 170 pixels, and the size
  // must not change.
  button.setGeometry(0, 0, 170, 36);
  button.setToolTip("Set the main parameters of Protocols");
  button.setText("Comunicazione");
  EXPECT_EQ(button.Shown_Caption(), "Comunicazione");
  // The longer caption no longer fits, so the shown caption ends in an ellipsis.
  button.setText("Imposta Comunicazione del convertitore di protocollo");
  const QString shown = button.Shown_Caption();
  EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
  EXPECT_LE(button.fontMetrics().horizontalAdvance(shown), 170);
  EXPECT_EQ(button.size(), QSize(170, 36));
  EXPECT_EQ(button.toolTip(), "Set the main parameters of Protocols");

  window.show();
  // A tooltip event sent straight to the button. The tip is the whole caption, then the hint set
  // earlier on its own line.
  QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), button.mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(&button, &help);
  EXPECT_EQ(QToolTip::text(), "Imposta Comunicazione del convertitore di protocollo\nSet the main "
                              "parameters of Protocols");
}

} // namespace
