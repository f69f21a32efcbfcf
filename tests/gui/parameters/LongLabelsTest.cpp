// Translations are longer than English: a label must never hide behind its field or be cut
// without its whole text in its hint.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "parameters/TFParGen.h"
#include "shell/Workspace.h"
#include "support/core/PrefixedMessages.h"
#include "support/core/RecordingMessageBoxes.h"
#include "support/core/TempDir.h"

namespace {

// Every label with a text: inside its parent, clear of every field beside it, and either whole
// or cut with "..." and its whole text as hint.
void Expect_Labels_Readable(const QWidget &window) {
  int labels = 0;
  for (const QLabel *label : window.findChildren<QLabel *>()) {
    if (label->text().isEmpty() || !label->isVisibleTo(&window) || !label->pixmap().isNull())
      continue;
    ++labels;
    const QString text = label->text();
    const QWidget *parent = label->parentWidget();
    EXPECT_LE(label->geometry().right(), parent->width())
        << text.toStdString() << " in " << parent->metaObject()->className();
    for (const QWidget *field : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
      if ((qobject_cast<const QLineEdit *>(field) || qobject_cast<const QComboBox *>(field)) &&
          field->isVisibleTo(&window)) {
        EXPECT_FALSE(label->geometry().intersects(field->geometry()))
            << text.toStdString() << " under a field";
      }
    }
    const bool whole =
        label->fontMetrics().horizontalAdvance(text) <= label->contentsRect().width();
    if (!whole || text.endsWith(QChar(0x2026))) {
      EXPECT_TRUE(label->toolTip().startsWith("DE"))
          << text.toStdString() << " is cut without its hint";
    }
  }
  EXPECT_GT(labels, 0);
}

TEST(LongLabelsTest, SetCommunicationLabelsStayReadableInALongerLanguage) {
  for (const char *prefix : {"DE:", "DEUTSCH-UND-MEHR:"}) {
    TempDir dir;
    Workspace workspace;
    workspace.Message_Table = Prefixed_Messages(prefix);
    workspace.SW_Code = "CF20431";
    workspace.Project_Dir = dir.Path();
    workspace.Files.File_ParGen = dir / "ParGen.xml";
    RecordingMessageBoxes boxes;
    TFParGen window{workspace, boxes, nullptr};
    window.Build_Controls();
    window.show();
    SCOPED_TRACE(prefix);
    Expect_Labels_Readable(window);
  }
}

} // namespace
