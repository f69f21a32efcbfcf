/*
 * Shows the project's pictures in a dialog whose controls are made on first showing. Each
 * non-spontaneous show reloads the project tables, checks them and redraws up to four pictures,
 * one per tab. A click in a picture goes from its PictureView to Open_Place and then redraws
 * everything. Report gathers the facts, writes the HTML report into the project folder and hands
 * the file to Open_File, which the constructor sets to the desktop's URL handler.
 */
#include "pictures/TFOverview.h"

#include <QDesktopServices>
#include <QLabel>
#include <QScrollArea>
#include <QShowEvent>
#include <QTabWidget>
#include <QUrl>

#include "check/ParametersCheck.h"
#include "check/ProjectCheck.h"
#include "common/MessageBoxes.h"
#include "common/MessageFormat.h"
#include "dali/ProjectTables.h"
#include "pictures/OverviewMessages.h"
#include "pictures/PictureView.h"
#include "pictures/ProjectPictures.h"
#include "report/ProjectReport.h"
#include "shell/Workspace.h"
#include "widgets/BottomBar.h"
#include "widgets/FlatButton.h"
#include "widgets/Look.h"
#include "widgets/TitlePanel.h"

using Look::Q;
namespace M = Overview_Messages;

namespace {
constexpr int Client_Width = 900, Client_Height = 640;
constexpr int Title_Height = 69, Bar_Height = 40, Margin = 8;
} // namespace

TFOverview::TFOverview(Workspace &workspace, MessageBoxes &boxes, QWidget *parent)
    : BuiltOnShowDialog(parent), workspace_(workspace), boxes_(boxes) {
  Look::Apply_Window_Look(this);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);
  setFixedSize(Client_Width, Client_Height);
  // The default opens the file as a local-file URL; replacing the function changes what Report
  // does after writing.
  Open_File = [](const std::filesystem::path &file) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdWString(file.wstring())));
  };
  // No controls exist yet, so this call sets only the window title.
  Set_Lang();
}

void TFOverview::Create_Controls() {
  P_Title = new TitlePanel(Q(workspace_.SW_Code), this);
  P_Title->setGeometry(0, 0, Client_Width, Title_Height);
  L_Problem = new QLabel(this);
  L_Problem->setGeometry(Margin, Title_Height, Client_Width - 2 * Margin, 18);
  L_Problem->hide();
  PC_Pictures = new QTabWidget(this);
  // The tab area starts at 89 and is 640-69-40-28 = 503 high, so it ends at 592, 8 pixels above
  // the bottom bar at 600.
  PC_Pictures->setGeometry(Margin, Title_Height + 20, Client_Width - 2 * Margin,
                           Client_Height - Title_Height - Bar_Height - 28);
  // Each of the four views gets its own tab inside a scroll area, so a picture taller than the tab
  // scrolls. The tab titles are left empty until FormShow.
  for (PictureView *&view : Views) {
    auto *scroll = new QScrollArea(PC_Pictures);
    scroll->setBackgroundRole(QPalette::Base);
    view = new PictureView(scroll);
    scroll->setWidget(view);
    PC_Pictures->addTab(scroll, QString());
    connect(view, &PictureView::Place_Clicked, this,
            [this](const Place_Link &place) { Place_Clicked(place); });
  }
  P_Bottom = new BottomBar(this);
  P_Bottom->setGeometry(0, Client_Height - Bar_Height, Client_Width, Bar_Height);
  // The bar's OK and Cancel buttons serve as Report and Close; Close accepts the dialog.
  P_Bottom->Place_Buttons(16, 134);
  Btn_Report = P_Bottom->Btn_OK;
  Btn_Close = P_Bottom->Btn_Cancel;
  connect(Btn_Report, &QPushButton::clicked, this, &TFOverview::Btn_ReportClick);
  connect(Btn_Close, &QPushButton::clicked, this, &QDialog::accept);
  Set_Lang();
}

void TFOverview::Set_Lang() {
  setWindowTitle(Q(workspace_.Message(M::Window_Title)));
  if (!Has_Controls())
    return;
  P_Title->L_SW_Desc->setText(Q(workspace_.Message(M::Window_Description)));
  P_Title->L_SW_Desc->adjustSize();
  Btn_Report->setText(Q(workspace_.Message(M::Report_Button)));
  Btn_Close->setText(Q(workspace_.Message(M::Close_Button)));
}

void TFOverview::FormShow() {
  Build_Controls();
  Set_Lang();
  Project_Tables tables;
  // Files that cannot be used draw as empty tables; the line above the pictures says why.
  const auto problem = Load_Project_Tables(workspace_.Project_Dir, tables);
  // The problem line is hidden again when the tables load cleanly, so an old reason does not
  // linger.
  L_Problem->setVisible(problem.has_value());
  if (problem)
    L_Problem->setText(Q(Fill_Texts(workspace_.Message(M::Tables_Unusable), {problem->Reason})));
  std::vector<Project_Finding> findings = Project_Check(tables);
  std::vector<Picture> pictures = Project_Pictures(tables, findings, workspace_.Message_Table);
  // As wide as the page at most, never larger than drawn: the whole width at one look, and a
  // long picture (the chains of a large project) scrolls down.
  const double room = PC_Pictures->width() - 2 * Margin - 20;
  // Stops at whichever runs out first: extra pictures are not shown, and tabs beyond the last
  // picture keep what they had.
  for (size_t i = 0; i < Views.size() && i < pictures.size(); ++i) {
    PC_Pictures->setTabText(static_cast<int>(i), Q(pictures[i].Title));
    // The width is read before the picture is moved into the view.
    const double width = pictures[i].Width;
    Views[i]->Show_Picture(std::move(pictures[i]), width > room ? room / width : 1.0);
  }
}

void TFOverview::Place_Clicked(const Place_Link &place) {
  // When no Open_Place is set, a click does nothing and nothing is redrawn.
  if (!Open_Place)
    return;
  Open_Place(place);
  // DALI Access may have saved: the pictures follow the files.
  FormShow();
}

void TFOverview::Btn_ReportClick() {
  const Report_Facts facts = Gather_Report_Facts(workspace_.Project_Dir, workspace_.Message_Table);
  const std::filesystem::path file = workspace_.Project_Dir / Report_File_Name;
  // A failure text means the report was not written; it is shown in the error message, and no file
  // is opened.
  if (const auto failure = Write_Project_Report(workspace_.Project_Dir,
                                                Report_Html(facts, workspace_.Message_Table))) {
    boxes_.Error(M::Report_Failed, Fill_Texts(workspace_.Message(M::Report_Failed), {*failure}));
    return;
  }
  // Open_File's result is not checked.
  Open_File(file);
}

void TFOverview::showEvent(QShowEvent *event) {
  // Spontaneous show events come from the window system, such as restoring a minimized window;
  // only a real showing reloads and redraws.
  if (!event->spontaneous())
    FormShow();
  BuiltOnShowDialog::showEvent(event);
}
