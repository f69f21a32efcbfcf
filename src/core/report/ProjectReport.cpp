/*
 * Builds the project report in two steps. Gather_Report_Facts reads the project's access tables,
 * parameters, bin images and update history into a Report_Facts. When a part cannot be read, it
 * records a problem text in the facts rather than stopping. Report_Html renders those facts as one
 * XHTML page through Page, one section per writer in a fixed order. Each writer closes its section
 * on every path, early returns included. Write_Project_Report saves the page through
 * Write_Project_Files. Project text reaches the page only through Page's escaping methods, while
 * Raw is kept for markup built here and for the pictures' SVG.
 */
#include "report/ProjectReport.h"

#include <string_view>

#include "check/ParametersCheck.h"
#include "common/AtomicFile.h"
#include "common/InputFile.h"
#include "common/LocalTime.h"
#include "common/MessageFormat.h"
#include "common/PathText.h"
#include "common/TrimBlanks.h"
#include "dali/Dali2AccessFile.h"
#include "dali/DaliAccessFile.h"
#include "dali/DeviceTable.h"
#include "history/HistoryReasons.h"
#include "history/RecordManifest.h"
#include "image/ImageDecode.h"
#include "image/ImageFiles.h"
#include "image/ImageLayout.h"
#include "image/ImageText.h"
#include "localisation/MessageTable.h"
#include "parameters/ParGenFile.h"
#include "report/HtmlText.h"
#include "report/ReportMessages.h"
#include "report/ReportPictures.h"
#include "report/ReportStyle.h"
#include "update/UpdateJob.h"

namespace fs = std::filesystem;
namespace M = Report_Messages;

namespace {

constexpr int Yes_Message = 2659;
constexpr int No_Message = 2660;

// --- gathering ---------------------------------------------------------------------------

Image_File_Facts Image_Facts(const fs::path &bin_dir, const char *name) {
  // A file absent from bin gives only its name with Present false. A file that cannot be read adds
  // its reason. Otherwise the facts get size, hash and, for the two kinds that carry a parameter
  // block, its checksum.
  Image_File_Facts facts;
  facts.Name = name;
  const Input_File file = Read_Input_File(bin_dir / name, Image_Input);
  if (file.Status == Input_Status::Missing)
    return facts;
  facts.Present = true;
  if (!file.Read()) {
    facts.Problem = file.Reason;
    return facts;
  }
  facts.Size = file.Bytes.size();
  facts.Hash = Bytes_Hash(file.Bytes);
  const auto *bytes = reinterpret_cast<const uint8_t *>(file.Bytes.data());
  // The parameter block carries the checksum: all of bank_ESP32_1.bin, a part of bank.bin.
  switch (*Recognise_Image(file.Bytes.size())) {
  // In bank.bin the parameter block starts at Bank_Parameter_Offset. In bank_ESP32_1.bin it starts
  // at byte 0.
  case Image_File_Kind::Bank:
    facts.Checksum = Checksum_Text(Decode_Parameters(bytes + Image_Layout::Bank_Parameter_Offset));
    break;
  case Image_File_Kind::Esp32_1:
    facts.Checksum = Checksum_Text(Decode_Parameters(bytes));
    break;
  case Image_File_Kind::Esp32_2:
    // This kind has no parameter block, so Checksum stays empty and Write_Images shows the
    // No_Checksum message.
    break;
  }
  return facts;
}

// --- writing -----------------------------------------------------------------------------

class Page {
public:
  // Keeps a reference to the message table, so the table must outlive the Page. Starts with 256
  // KiB reserved for the page.
  explicit Page(const MessageTable &messages) : messages_(messages) { html_.reserve(256 * 1024); }

  const MessageTable &Messages() const { return messages_; }
  const std::string &Message(int index) const { return messages_.Text(index); }
  // Appends markup unchanged. Project text must go through Text or Element instead.
  void Raw(std::string_view markup) { html_ += markup; }
  void Text(std::string_view text) { Append_Html_Text(html_, text); }
  // <tag>text</tag>, the text escaped.
  void Element(std::string_view tag, std::string_view text, std::string_view attributes = {}) {
    // Attributes are written unescaped and must begin with a blank, as in " class=\"fail\"". Only
    // the text content is escaped.
    html_ += '<';
    html_ += tag;
    html_ += attributes;
    html_ += '>';
    Text(text);
    html_ += "</";
    html_ += tag;
    html_ += '>';
  }
  // The message is trimmed of blanks before it is escaped into the heading.
  void Heading(std::string_view tag, int message) { Element(tag, Trim_Blanks(Message(message))); }
  void Paragraph(std::string_view text, std::string_view attributes = {}) {
    Element("p", text, attributes);
  }
  // A table with one header row repeated on every printed page.
  void Table_Start(std::string_view css_class, const std::vector<std::string> &headers) {
    // The class name is written unescaped. Header texts are trimmed and escaped, one th each.
    html_ += "<table";
    if (!css_class.empty()) {
      html_ += " class=\"";
      html_ += css_class;
      html_ += '"';
    }
    html_ += "><thead><tr>";
    for (const std::string &header : headers)
      Element("th", Trim_Blanks(header));
    html_ += "</tr></thead><tbody>";
  }
  void Table_End() { html_ += "</tbody></table>"; }
  // `free_text`: the column that holds free text (a Mnemonic), which may wrap anywhere; the
  // other cells wrap only between words, so short values keep whole.
  void Row(const std::vector<std::string> &cells, int free_text = -1) {
    // Cells are matched to free_text by position, so the default -1 marks no cell.
    html_ += "<tr>";
    for (size_t i = 0; i < cells.size(); ++i)
      Element("td", cells[i],
              static_cast<int>(i) == free_text ? std::string_view(" class=\"free\"") : "");
    html_ += "</tr>";
  }
  // Moves the buffer out. It is meant to be called once, after the last section.
  std::string Take() { return std::move(html_); }

private:
  const MessageTable &messages_;
  std::string html_;
};

std::string Yes_No(const Page &page, bool yes) {
  return page.Message(yes ? Yes_Message : No_Message);
}

// An index that is negative or not below N gives an empty cell, rather than an out-of-range read.
// With N = 5, index 5 gives "".
template <size_t N> std::string Item(const std::array<const char *, N> &items, int index) {
  return index >= 0 && static_cast<size_t>(index) < N ? items[static_cast<size_t>(index)] : "";
}

// The four fields as typed, joined with dots.
std::string Address(const std::array<std::string, 4> &fields) {
  // The fields are joined as they stand, with no check, so four empty fields give "...".
  return fields[0] + "." + fields[1] + "." + fields[2] + "." + fields[3];
}

// The project name cell carries id project-name, so it can be found in the page.
void Write_Header(Page &page, const Report_Facts &facts) {
  page.Heading("h1", M::Title);
  page.Raw("<table class=\"facts\"><tbody><tr>");
  page.Element("th", page.Message(M::Project));
  page.Element("td", facts.Project_Name, " id=\"project-name\"");
  page.Raw("</tr><tr>");
  page.Element("th", page.Message(M::Made_On));
  page.Element("td", Display_Time(facts.Made_At));
  page.Raw("</tr></tbody></table>");
}

void Write_Failures(Page &page, const Report_Facts &facts) {
  // The section appears only when validation did not pass. For each file, the reason it is
  // unusable comes before its separate failures, each prefixed with the file name.
  if (facts.Passed())
    return;
  page.Raw("<section id=\"failures\" class=\"failures\">");
  page.Heading("h2", M::Failures_Title);
  page.Paragraph(page.Message(M::Failures_Text));
  page.Raw("<ul>");
  for (const File_Validation &file : facts.Validation) {
    if (!file.Unusable.empty())
      page.Element("li", file.File + ": " + file.Unusable);
    for (const std::string &failure : file.Failures)
      page.Element("li", file.File + ": " + failure);
  }
  page.Raw("</ul></section>");
}

void Write_Parameters(Page &page, const Report_Facts &facts) {
  // A never-set notice and a parameter table can both appear. Without a loaded ParameterSet, the
  // section ends after the heading and any notice.
  page.Raw("<section id=\"parameters\">");
  page.Heading("h2", M::Parameters_Title);
  if (facts.Parameters_Never_Set)
    page.Paragraph(page.Message(M::Parameters_Never_Set));
  if (!facts.Parameters) {
    page.Raw("</section>");
    return;
  }
  const ParameterSet &p = *facts.Parameters;
  page.Table_Start("parameters", {page.Message(M::Field), page.Message(M::Value)});
  // Writes a group heading row spanning both columns, with its message trimmed.
  const auto group = [&page](int message) {
    page.Raw("<tr class=\"group\"><th colspan=\"2\">");
    page.Text(Trim_Blanks(page.Message(message)));
    page.Raw("</th></tr>");
  };
  // Writes one label and value row, the label trimmed.
  const auto row = [&page](int message, const std::string &value) {
    page.Row({std::string(Trim_Blanks(page.Message(message))), value});
  };
  group(580);
  row(581, Item(Baud_Rate_Items, p.MODBUS_SLAVE_BAUDRATE));
  row(582, Item(Parity_Items, p.MODBUS_SLAVE_PARITY));
  row(583, p.MODBUS_SLAVE_IDDEVICE);
  row(1264, Yes_No(page, p.MODBUS_SLAVE_DALI_MAP));
  group(463);
  row(464, p.DALI_CONSOLE_PORT);
  row(553, Yes_No(page, p.DALI_SWITCH_OFF));
  row(554, p.DALI_TIMEOUT);
  row(1290, Yes_No(page, p.DALI_DISABLE_SCAN));
  row(1292, Yes_No(page, p.DALI_ENABLE_DALI_2));
  group(468);
  row(405, Address(p.MTCPs_IP));
  row(406, Address(p.MTCPs_SUB));
  row(407, Yes_No(page, p.MTCPs_EN_GAT));
  row(M::Gateway_IP, Address(p.MTCPs_GAT));
  page.Table_End();
  page.Raw("</section>");
}

void Write_Devices(Page &page, const Report_Facts &facts) {
  page.Raw("<section id=\"devices\">");
  page.Heading("h2", M::Devices_Title);
  // When the device table cannot be read, its problem text stands alone in the section.
  if (!facts.Devices_Problem.empty()) {
    page.Paragraph(facts.Devices_Problem, " class=\"fail\"");
    page.Raw("</section>");
    return;
  }
  bool any = false;
  for (int n = 0; n < DALI_Device_Count; ++n) {
    const Device_Record &device = facts.Tables.Devices[static_cast<size_t>(n)];
    // Only devices whose Enable is exactly "Y" are listed.
    if (device.Enable != "Y")
      continue;
    // The table starts at the first enabled device. With no enabled device, no empty table is
    // written and the No_Devices message appears instead.
    if (!any)
      page.Table_Start("devices", {page.Message(Device_Table::Header_Messages[0]),
                                   page.Message(Device_Table::Header_Messages[2]),
                                   page.Message(Device_Table::Header_Messages[3])});
    any = true;
    // Each device's label is the message at First_Device_Message plus its index. Of the device
    // table's headers, those at positions 0, 2 and 3 head these three columns.
    page.Row({page.Message(Device_Table::First_Device_Message + n),
              Yes_No(page, device.Min_Max_Value == "Y"), Check_ReCall_Level(device.Recall_Level)});
  }
  if (any)
    page.Table_End();
  else
    page.Paragraph(page.Message(M::No_Devices));
  page.Raw("</section>");
}

// A rule counts only when it is ticked and its Dev_Sen cell is not blank.
bool Enabled_Rule(const Rule_Table &rules, int row) {
  const Grid &cells = rules.Cells();
  return cells.Cell(Rule_Table::Col_Enable, row).Ticked &&
         !Trim_Blanks(cells.Text(Rule_Table::Col_Dev_Sen, row)).empty();
}

void Write_Rules(Page &page, const Report_Facts &facts) {
  page.Raw("<section id=\"rules\">");
  page.Heading("h2", M::Rules_Title);
  if (!facts.Dali2_Problem.empty()) {
    page.Paragraph(facts.Dali2_Problem, " class=\"fail\"");
    page.Raw("</section>");
    return;
  }
  const Rule_Table &rules = facts.Tables.Rules;
  const Grid &cells = rules.Cells();
  // Every column the window shows but Enable, which is ticked on every row shown here.
  std::vector<int> columns;
  // mnemonic is the Mnemonic column's position within columns, not its grid column. If Enable is
  // grid column 1 and Mnemonic is column 3, columns holds 0, 2, 3 and so on, and mnemonic is 2.
  int mnemonic = -1;
  for (int col = 0; col < Rule_Table::Col_Count; ++col) {
    if (col == Rule_Table::Col_Mnemonic)
      mnemonic = static_cast<int>(columns.size());
    if (col != Rule_Table::Col_Enable)
      columns.push_back(col);
  }
  bool any = false;
  // Rows start at 1, so row 0 of the grid is never listed.
  for (int row = 1; row < Rule_Table::Row_Count; ++row) {
    if (!Enabled_Rule(rules, row))
      continue;
    if (!any) {
      std::vector<std::string> headers;
      for (const int col : columns)
        headers.push_back(page.Message(Rule_Table::Header_Messages[col]));
      page.Table_Start("rules", headers);
    }
    any = true;
    std::vector<std::string> row_cells;
    // The N column shows the row number rather than the grid's text.
    for (const int col : columns)
      row_cells.push_back(col == Rule_Table::Col_N ? std::to_string(row) : cells.Text(col, row));
    page.Row(row_cells, mnemonic);
  }
  if (any)
    page.Table_End();
  else
    page.Paragraph(page.Message(M::No_Rules));
  page.Raw("</section>");
}

void Write_Functions(Page &page, const Report_Facts &facts) {
  page.Raw("<section id=\"functions\">");
  page.Heading("h2", M::Functions_Title);
  // A Dali2 problem leaves only the heading here, since Write_Rules has already shown the same
  // problem text.
  if (!facts.Dali2_Problem.empty()) {
    page.Raw("</section>");
    return;
  }
  const Grid &cells = facts.Tables.Functions.Cells();
  bool any = false;
  // Rows with a blank Function cell are skipped.
  for (int row = 1; row < Function_Table::Row_Count; ++row) {
    if (Trim_Blanks(cells.Text(Function_Table::Col_Function, row)).empty())
      continue;
    if (!any) {
      std::vector<std::string> headers;
      for (const int message : Function_Table::Header_Messages)
        headers.push_back(page.Message(message));
      page.Table_Start("functions", headers);
    }
    any = true;
    // The first cell is the row number in place of grid column 0. The other cells follow in grid
    // order, so Col_Mnemonic is also the cell's position in the row.
    std::vector<std::string> row_cells{std::to_string(row)};
    for (int col = 1; col < Function_Table::Col_Count; ++col)
      row_cells.push_back(cells.Text(col, row));
    page.Row(row_cells, Function_Table::Col_Mnemonic);
  }
  if (any)
    page.Table_End();
  else
    page.Paragraph(page.Message(M::No_Functions));
  page.Raw("</section>");
}

// An SVG document inline: without the XML declaration a file of its own would start with.
std::string_view Inline_Svg(std::string_view svg) {
  // Given "<?xml version=\"1.0\"?>\n<svg ...>", this returns "<svg ...>". A declaration with no
  // "?>" drops the whole text.
  if (svg.starts_with("<?xml")) {
    const size_t end = svg.find("?>");
    svg.remove_prefix(end == std::string_view::npos ? svg.size() : end + 2);
  }
  // Only newlines, carriage returns and blanks are stripped. Tabs stay.
  while (!svg.empty() && (svg.front() == '\n' || svg.front() == '\r' || svg.front() == ' '))
    svg.remove_prefix(1);
  return svg;
}

void Write_Pictures(Page &page, const Report_Facts &facts) {
  page.Raw("<section id=\"pictures\">");
  page.Heading("h2", M::Pictures_Title);
  if (facts.Pictures.empty())
    page.Paragraph(page.Message(M::Pictures_Missing));
  for (const Report_Picture &picture : facts.Pictures) {
    // The picture draws its own title; the label names it for a reader that does not see it.
    page.Raw("<figure aria-label=\"");
    // The title is escaped into the aria-label attribute. The SVG is written raw, since it is
    // already markup.
    page.Text(picture.Title);
    page.Raw("\">");
    page.Raw(Inline_Svg(picture.Svg));
    page.Raw("</figure>");
  }
  page.Raw("</section>");
}

void Write_Notes(Page &page, const Report_Facts &facts) {
  page.Raw("<section id=\"notes\">");
  page.Heading("h2", M::Notes_Title);
  // There are three cases: no notes made because a table could not be read, notes made but none
  // found, or a list with each finding's code followed by its text.
  if (!facts.Notes_Made) {
    page.Paragraph(page.Message(M::Notes_Not_Made));
  } else if (facts.Notes.empty()) {
    page.Paragraph(page.Message(M::No_Notes));
  } else {
    page.Raw("<ul>");
    for (const Project_Finding &note : facts.Notes) {
      page.Raw("<li>");
      page.Element("span", note.Code, " class=\"code\"");
      page.Text(" ");
      page.Text(Finding_Text(note, page.Messages()));
      page.Raw("</li>");
    }
    page.Raw("</ul>");
  }
  page.Raw("</section>");
}

void Write_Images(Page &page, const Report_Facts &facts) {
  page.Raw("<section id=\"images\">");
  page.Heading("h2", M::Images_Title);
  page.Table_Start("images", {page.Message(M::File), page.Message(M::Size),
                              page.Message(M::Checksum), page.Message(M::Hash)});
  // Each image gets one of three row forms: not compiled, a read problem, or size in bytes with
  // checksum and hash.
  for (const Image_File_Facts &image : facts.Images) {
    if (!image.Present) {
      page.Row({image.Name, page.Message(M::Not_Compiled), "", ""});
    } else if (!image.Problem.empty()) {
      page.Row({image.Name, image.Problem, "", ""});
    } else {
      page.Row({image.Name, std::to_string(image.Size),
                image.Checksum.empty() ? page.Message(M::No_Checksum) : image.Checksum,
                image.Hash});
    }
  }
  page.Table_End();
  page.Raw("</section>");
}

void Write_History(Page &page, const Report_Facts &facts) {
  page.Raw("<section id=\"history\">");
  page.Heading("h2", M::History_Title);
  const Since_Last_Update &since = facts.Since;
  // An unreadable history gets a paragraph marked fail and ends the section.
  if (!facts.History_Problem.empty()) {
    page.Paragraph(Fill_Texts(page.Message(M::History_Unreadable),
                              {History_Reason_In_Words(facts.History_Problem, page.Messages())}),
                   " class=\"fail\"");
    page.Raw("</section>");
    return;
  }
  if (since.Last) {
    const Record_Manifest &last = since.Last->Manifest;
    page.Table_Start("last-update", {page.Message(History_Messages::Column_Date),
                                     page.Message(History_Messages::Column_Device),
                                     page.Message(History_Messages::Column_Option),
                                     page.Message(History_Messages::Column_Updater)});
    // The option text is the message at First_Update_Option_Message plus the stored option.
    page.Row({Display_Time(last.Local_Time), last.Device_Address,
              page.Message(First_Update_Option_Message + last.Update_Option), last.Updater_Ending});
    page.Table_End();
  } else {
    page.Paragraph(page.Message(M::Never_Updated));
  }
  // The main window's line: changed since, and a newer update that did not end well.
  const std::string line = History_Line(since, page.Messages());
  // The line is plain only when the changes are known, none exist and no newer update failed.
  // Otherwise it is marked fail.
  if (!line.empty())
    page.Paragraph(line, since.Changes && since.Changes->empty() && !since.Failed
                             ? std::string_view(" id=\"changed-since\"")
                             : std::string_view(" id=\"changed-since\" class=\"fail\""));
  // There was a last update, but the changes since could not be worked out, so the reason is
  // given.
  if (since.Last && !since.Changes)
    page.Paragraph(Fill_Texts(page.Message(M::Cannot_Compare),
                              {History_Reason_In_Words(since.Problem, page.Messages())}));
  // The change list appears only when there is at least one change.
  if (since.Changes && !since.Changes->empty()) {
    page.Heading("h3", M::Changes_Title);
    page.Raw("<ul class=\"changes\">");
    for (const Config_Change &change : *since.Changes)
      page.Element("li", Change_In_Words(change, page.Messages()));
    page.Raw("</ul>");
  }
  page.Raw("</section>");
}

} // namespace

// Gives the last name of the project folder. Falls back to the path as given when absolute fails.
// A trailing separator leaves an empty filename, so the parent is used, and "/projects/lamp/"
// gives "lamp".
std::string Project_Name_Of(const fs::path &project_dir) {
  std::error_code ec;
  fs::path path = fs::absolute(project_dir, ec);
  if (ec)
    path = project_dir;
  path = path.lexically_normal();
  if (path.filename().empty())
    path = path.parent_path();
  return Utf8_Of(path.filename());
}

Report_Facts Gather_Report_Facts(const fs::path &project_dir, const MessageTable &messages) {
  Report_Facts facts;
  facts.Project_Name = Project_Name_Of(project_dir);
  facts.Made_At = Local_Time_Now();

  // The tables are loaded into facts.Tables before Validate_Project_Files, which reads the
  // function and rule tables.
  const DALI_Access_Load devices = Load_DALI_Access(project_dir / "DALI_Access.xml");
  facts.Tables.Devices = devices.devices;
  facts.Devices_Problem = devices.problem.value_or("");
  facts.Dali2_Problem = Load_DALI2_Access(project_dir / "DALI2_Access.xml", facts.Tables.Functions,
                                          facts.Tables.Rules)
                            .value_or("");
  facts.Validation =
      Validate_Project_Files(project_dir, facts.Tables.Functions, facts.Tables.Rules, messages);

  std::optional<Project_Finding> never_set = Parameters_Never_Set(project_dir);
  facts.Parameters_Never_Set = never_set.has_value();
  // ParGen is read only when parameters were once set. A load problem leaves Parameters empty, and
  // Write_Parameters then shows no table.
  if (!never_set) {
    ParGenLoad parameters = Load_ParGen(project_dir / "ParGen.xml");
    if (!parameters.problem)
      facts.Parameters = parameters.values;
  }
  // Advice over tables that could not be read would be advice over defaults.
  facts.Notes_Made = facts.Devices_Problem.empty() && facts.Dali2_Problem.empty();
  // The never-set finding goes first among the notes. Pictures are drawn from both the tables and
  // the notes.
  if (facts.Notes_Made) {
    facts.Notes = Project_Check(facts.Tables);
    if (never_set)
      facts.Notes.insert(facts.Notes.begin(), std::move(*never_set));
    facts.Pictures = Report_Pictures(facts.Tables, facts.Notes, messages);
  }

  // There are always three image rows, in the order bank, ESP32_1 and ESP32_2, whether or not the
  // files exist.
  const fs::path bin_dir = project_dir / "bin";
  facts.Images = {Image_Facts(bin_dir, Bank_File_Name), Image_Facts(bin_dir, Esp32_1_File_Name),
                  Image_Facts(bin_dir, Esp32_2_File_Name)};

  const Update_History history = List_Update_History(project_dir);
  facts.History_Problem = history.Problem;
  // Since is filled only from a readable history. Otherwise it keeps its default, and
  // Write_History shows only the problem.
  if (history.Problem.empty())
    facts.Since = Changes_Since_Last_Update(project_dir, history);
  return facts;
}

// Renders the whole page from the facts alone. It reads no files, so the same facts always give
// the same page.
std::string Report_Html(const Report_Facts &facts, const MessageTable &messages) {
  Page page(messages);
  // XHTML namespace and a UTF-8 charset. The title is the report title and the project name,
  // separated by " - ".
  page.Raw("<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\"><head>"
           "<meta charset=\"utf-8\"/><title>");
  page.Text(Trim_Blanks(messages.Text(M::Title)));
  page.Text(" - ");
  page.Text(facts.Project_Name);
  page.Raw("</title><style>");
  page.Raw(Report_Style);
  page.Raw("</style></head><body>");
  Write_Header(page, facts);
  // What OK would refuse comes first: the rest shows the files as they are.
  Write_Failures(page, facts);
  // Each writer closes its own section, so the writers can be reordered without unbalancing the
  // markup.
  Write_Parameters(page, facts);
  Write_Devices(page, facts);
  Write_Rules(page, facts);
  Write_Functions(page, facts);
  Write_Pictures(page, facts);
  Write_Notes(page, facts);
  Write_Images(page, facts);
  Write_History(page, facts);
  page.Raw("</body></html>\n");
  return page.Take();
}

std::optional<std::string> Write_Project_Report(const fs::path &project_dir,
                                                const std::string &html) {
  // Returns nothing on success, or the reason the write failed.
  if (const auto failure =
          Write_Project_Files(project_dir, {File_Save{project_dir / Report_File_Name, html}}))
    return failure->Reason;
  return std::nullopt;
}
