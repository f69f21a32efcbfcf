// A language file that changes every text must change every text a user reads: a window that
// shows an English text the table does not hold cannot be translated.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocumentFragment>
#include <QTreeView>
#include <QTreeWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <set>

#include "app/TFAbout.h"
#include "app/TFSorvaneFirmWare.h"
#include "check/TFProject_Notes.h"
#include "common/AtomicFile.h"
#include "dali/ChoiceLists.h"
#include "dali/TFDALI_Access.h"
#include "history/TFHistory.h"
#include "history/UpdateHistory.h"
#include "image/CompileProject.h"
#include "localisation/LanguageFileWriter.h"
#include "parameters/TFParGen.h"
#include "pictures/PictureView.h"
#include "pictures/TFOverview.h"
#include "shell/ProductIdentity.h"
#include "shell/Projects.h"
#include "shell/TFNew_Project.h"
#include "shell/TFOpenConf.h"
#include "shell/TFSoftOptions.h"
#include "shell/WorkspaceLanguage.h"
#include "support/ProgramFixture.h"
#include "support/core/MaximalProject.h"
#include "support/core/PrefixedMessages.h"
#include "update/TFBoot.h"
#include "update/UpdateJob.h"

namespace {

const QString Prefix = "DE:";

// Texts a translation leaves as they are, each where it shows and with its reason. The place is
// the start of the walk's name for it: the same words elsewhere must be translated.
struct Kept_English {
  const char *where, *text, *reason;
};
const Kept_English Not_Translated[] = {
    {"TFDALI_Access/FlatButton", "Delete Row", "a fixed English caption of DALI Access"},
    {"TFDALI_Access/FlatButton", "Insert Row", "a fixed English caption of DALI Access"},
    {"TFDALI_Access/FlatButton", "Copy Row", "a fixed English caption of DALI Access"},
    {"TFDALI_Access/FlatButton", "Paste Row", "a fixed English caption of DALI Access"},
    {"TFDALI_Access/QMenu", "Select All", "a fixed English item of the Min-Max Value menu"},
    {"TFDALI_Access/QMenu", "Clear All", "a fixed English item of the Min-Max Value menu"},
    {"TFDALI_Access/QMenu", "Select All None", "a fixed English item of the Recall Level menu"},
    {"TFDALI_Access/QMenu", "Select All Recall Min-Max Level for Switch",
     "a fixed English item of the Recall Level menu"},
    {"TFDALI_Access/QMenu", "Select All Recall Old Value Level for Switch",
     "a fixed English item of the Recall Level menu"},
    {"TFParGen/QComboBox", "NONE", "a parity as the device's manual names it"},
    {"TFParGen/QComboBox", "ODD", "a parity as the device's manual names it"},
    {"TFParGen/QComboBox", "EVEN", "a parity as the device's manual names it"},
    {"TFSorvaneFirmWare title", "Norvik - Configurator CF20431 - DALI / Modbus Slave ",
     "the product's fixed window title"},
    {"TFSorvaneFirmWare/QLabel", "DALI / Modbus Slave - Converter",
     "the product's fixed description"},
    {"TFAbout", "DALI / Modbus Slave - Converter", "the product's fixed description"},
    {"TFAbout", "About", "the About window is never translated"},
    {"TFAbout", "Software Sorvane ", "the About window is never translated"},
    {"TFAbout", "Software Code : ", "the About window is never translated"},
    {"TFAbout", "Version :", "the About window is never translated"},
    {"TFAbout", "Document Code :", "the About window is never translated"},
    {"TFAbout", "OK", "the About window is never translated"},
    {"TFAbout", "UM20431", "the manual's code"},
};

bool Kept(const QString &where, const QString &text) {
  return std::any_of(std::begin(Not_Translated), std::end(Not_Translated),
                     [&](const Kept_English &kept) {
                       return where.startsWith(QString::fromLatin1(kept.where)) &&
                              text == QString::fromLatin1(kept.text);
                     });
}

// A value: no letter at all (numbers, addresses, "..."), or one of the names the test chose.
bool Is_Value(const QString &text, const std::set<QString> &names) {
  if (names.count(text.trimmed()))
    return true;
  return std::none_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

QString Plain(const QString &text) {
  return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

struct Walk {
  std::set<QString> names;
  std::vector<std::string> english;
  int seen = 0;

  void Check(const QString &where, const QString &raw) {
    QString text = Plain(raw);
    // "ParGen.xml: ..." - a finding names the places it is about before its sentence.
    const qsizetype places_end = text.indexOf(": " + Prefix);
    if (places_end > 0 && Is_Value(text.left(places_end), names))
      text = text.mid(places_end + 2);
    if (text.trimmed().isEmpty())
      return;
    ++seen;
    if (text.startsWith(Prefix) || Is_Value(text, names) || Kept(where, text))
      return;
    english.push_back((where + ": \"" + text + "\"").toStdString());
  }

  void Items(const QString &where, const QAbstractItemView &view) {
    const QAbstractItemModel *model = view.model();
    if (!model)
      return;
    if (const auto *table = qobject_cast<const QTableView *>(&view)) {
      for (int col = 0; col < model->columnCount(); ++col)
        if (!table->isColumnHidden(col) && table->horizontalHeader()->isVisible()) {
          Check(where + " column header",
                model->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString());
          Check(where + " column hint",
                model->headerData(col, Qt::Horizontal, Qt::ToolTipRole).toString());
        }
      if (table->verticalHeader()->isVisible())
        for (int row = 0; row < model->rowCount(); ++row)
          Check(where + " row header",
                model->headerData(row, Qt::Vertical, Qt::DisplayRole).toString());
      return; // the cells are the user's values
    }
    if (const auto *tree = qobject_cast<const QTreeView *>(&view))
      if (!tree->isHeaderHidden())
        for (int col = 0; col < model->columnCount(); ++col)
          Check(where + " column header",
                model->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString());
    Rows(where, *model, QModelIndex());
  }

  // Every item of a list or tree, with the items below it.
  void Rows(const QString &where, const QAbstractItemModel &model, const QModelIndex &parent) {
    for (int row = 0; row < model.rowCount(parent); ++row)
      for (int col = 0; col < model.columnCount(parent); ++col) {
        const QModelIndex item = model.index(row, col, parent);
        Check(where + " item", model.data(item, Qt::DisplayRole).toString());
        Check(where + " item hint", model.data(item, Qt::ToolTipRole).toString());
        if (col == 0)
          Rows(where, model, item);
      }
  }

  // Every page of every tab widget of `window` in turn.
  void Window_Pages(QWidget &window) {
    const QList<QTabWidget *> tab_widgets = window.findChildren<QTabWidget *>();
    Window(window);
    for (QTabWidget *tabs : tab_widgets)
      for (int page = 1; page < tabs->count(); ++page) {
        tabs->setCurrentIndex(page);
        Window(window);
      }
  }

  // Every text of `window` and of its visible widgets.
  void Window(const QWidget &window) {
    const QString name = window.metaObject()->className();
    Check(name + " title", window.windowTitle());
    for (const QWidget *widget : window.findChildren<QWidget *>()) {
      // A header's texts are read with its table's.
      if (!widget->isVisibleTo(&window) || qobject_cast<const QHeaderView *>(widget))
        continue;
      const QString where = name + "/" + widget->metaObject()->className() +
                            (widget->objectName().isEmpty() ? "" : " " + widget->objectName());
      Check(where + " hint", widget->toolTip());
      if (const auto *label = qobject_cast<const QLabel *>(widget))
        Check(where, label->text());
      else if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        Check(where, button->text());
      else if (const auto *group = qobject_cast<const QGroupBox *>(widget))
        Check(where, group->title());
      else if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
        Check(where + " placeholder", edit->placeholderText());
      else if (const auto *combo = qobject_cast<const QComboBox *>(widget)) {
        for (int i = 0; i < combo->count(); ++i)
          Check(where + " item", combo->itemText(i));
      } else if (const auto *tabs = qobject_cast<const QTabWidget *>(widget)) {
        for (int i = 0; i < tabs->count(); ++i) {
          Check(where + " tab", tabs->tabText(i));
          Check(where + " tab hint", tabs->tabToolTip(i));
        }
      } else if (const auto *view = qobject_cast<const QAbstractItemView *>(widget))
        Items(where, *view);
      else if (const auto *picture = qobject_cast<const PictureView *>(widget))
        Picture_Texts(where, picture->Shown());
    }
    // Menus show only on a click; their items are read all the same.
    for (const QMenu *menu : window.findChildren<QMenu *>()) {
      if (menu->parentWidget()->window() != &window)
        continue; // a menu of a window opened from this one
      for (const QAction *action : menu->actions())
        Check(name + "/QMenu item", action->text());
    }
  }

  // A picture's words are painted, not widgets.
  void Picture_Texts(const QString &where, const Picture &picture) {
    Check(where + " title", QString::fromStdString(picture.Title));
    for (const Shape &shape : picture.Shapes) {
      // A chain box shows its row's own mnemonic and cells, cut to the box.
      if (shape.Style != "box-text")
        Check(where + " text", QString::fromStdString(shape.Text));
      Check(where + " hint", QString::fromStdString(shape.Place));
    }
  }
};

struct EveryTextTranslated : ProgramFixture {
  // An update as Update Device makes it, so that the History window has a line and changes.
  void Record_An_Update(const std::string &ip4) {
    Write_File_Atomically(ws.Project_Dir / "ParGen.xml",
                          "<ParGen><MTCPs_IP4>" + ip4 +
                              "</MTCPs_IP4></ParGen><!--SW_VERSION = 1.401-->");
    ASSERT_TRUE(Compile_Project(ws).Ok());
    Update_Choice choice;
    choice.IP = {"10", "0", "0", "1"};
    std::string problem;
    const auto snapshot = Take_Update_Snapshot(ws.Project_Dir, problem);
    ASSERT_EQ(Record_Update(ws, choice, "exit status 0", snapshot, problem), std::nullopt);
  }
};

// Every window is opened once in English first, so a text put on a control only when it is built
// shows as well as one the language change forgets.
TEST_F(EveryTextTranslated, EveryWindowSpeaksTheLoadedLanguage) {
  dir.Write("LANGUAGE/Deutsch.lng", Language_File_Text(Prefixed_Messages(), "Deutsch"));
  Start();
  ASSERT_EQ(Create_Project(ws, "Plant"), 0);
  // Every table full: every kind of line the pictures and the pages draw.
  Write_Maximal_Project(ws.Project_Dir);
  Record_An_Update("1");
  Record_An_Update("2");
  // Set Communication never confirmed: the notes window has a finding to show.
  const std::filesystem::path par_gen = ws.Project_Dir / "ParGen.xml";
  std::filesystem::rename(par_gen, dir / "ParGen.xml");
  Main().Show_Project_State();
  Main().Refresh_Notes();
  ASSERT_FALSE(Main().Notes.empty()) << "the notes window needs a finding to show";
  const AppWindows &all = program->Windows();
  const std::vector<BuiltOnShowDialog *> windows = {
      all.New_Project, all.OpenConf,      all.SoftOptions, all.About,    all.ParGen,
      all.DALI_Access, all.Project_Notes, all.History,     all.Overview, all.Boot};
  for (BuiltOnShowDialog *window : windows)
    window->Build_Controls();

  ws.Language_Name = "Deutsch";
  Load_Language(ws);
  Main().Change_Language();
  Main().Refresh_Notes();

  Walk walk;
  // The words the DALI tables hold are the file's own values, shown as stored.
  for (const char *item : DevType)
    walk.names.insert(QString::fromLatin1(item));
  for (const char *item : SenType)
    walk.names.insert(QString::fromLatin1(item));
  walk.names.insert({"Plant", QString::fromStdString(ws.SW_Code), "Deutsch", "ParGen.xml",
                     QString::fromLatin1(Maker_Web_Host)});
  Main().show();
  walk.Window(Main());
  all.Project_Notes->Show_Findings(Main().Notes);
  std::filesystem::rename(dir / "ParGen.xml", par_gen);
  for (BuiltOnShowDialog *window : windows) {
    window->show();
    walk.Window_Pages(*window);
    if (window == all.History) {
      // The older record: its changes up to now.
      all.History->LV_Records->setCurrentItem(all.History->LV_Records->topLevelItem(1));
      ASSERT_EQ(all.History->LB_Changes->count(), 1);
      ASSERT_TRUE(all.History->LB_Changes->item(0)->text().contains("->"));
      walk.Window(*window);
    }
    window->hide();
  }
  EXPECT_GT(walk.seen, 200) << "the walk reached too few texts to mean anything";
  std::string found;
  for (const std::string &line : walk.english)
    found += line + "\n";
  EXPECT_TRUE(walk.english.empty()) << walk.english.size() << " texts still English:\n" << found;
}

} // namespace
