/*
 * Tests the commissioning report page end to end. Each test writes project files into a temporary
 * folder, builds the page through Gather_Report_Facts and Report_Html, parses it as XML, and
 * checks tables, sections and notes with the helpers from ReportTestSupport.h. Rule and Dali2
 * build the DALI2_Access.xml text from attribute rows, and Write_Maximal_Project writes the
 * full-size project. The cases cover which rows show, texts that look like markup, files that fail
 * validation or parsing, parameters, compiled images with the update history, and a message table
 * that replaces every text of the page's own.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "common/AtomicFile.h"
#include "common/PathText.h"
#include "core/report/ReportTestSupport.h"
#include "history/RecordManifest.h"
#include "history/UpdateHistory.h"
#include "image/CompileProject.h"
#include "localisation/Language.h"
#include "localisation/MessageTable.h"
#include "report/ProjectReport.h"
#include "report/ReportMessages.h"
#include "support/core/MaximalProject.h"
#include "support/core/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Every rule shares the same sensor, command and times. The channel fills both ChannelNumber and
// Position, so two rules on one channel store into one position.
std::string Rule(const std::string &enable, const std::string &channel,
                 const std::string &mnemonic = "") {
  return "<row Enable=\"" + enable +
         "\" DeviceSensor=\"Sensor\" Type=\"Push Button\" ChannelNumber=\"" + channel +
         "\" Instance=\"0\" Command=\"140\" TimeSend=\"60000\" TimeOut=\"5000\" "
         "Function=\"1 - Up\" Position=\"" +
         channel + "\" NumBytes=\"1\" Mnemonic=\"" + mnemonic + "\"/>";
}

std::string Dali2(const std::string &functions, const std::string &rules) {
  return "<DALI2_Access><DALI2_Functions_Rules>" + functions +
         "</DALI2_Functions_Rules><DALI2_SetAccess_Rules>" + rules +
         "</DALI2_SetAccess_Rules></DALI2_Access>";
}

// A single function row; a test appends it twice to get two rows.
const std::string One_Function =
    "<row Function=\"Dim Up\" Condition=\"When Equal to Value\" Value=\"Short Press\" "
    "Channel=\"DALI Group 1\" Val=\"10\" Next_Function=\"0\" Mnemonic=\"Up\"/>";

// Gathers the facts of the project folder and renders them with the same messages, which are
// English unless a test passes its own table.
std::string Report_Of(const fs::path &project, const MessageTable &messages = English_Messages()) {
  return Report_Html(Gather_Report_Facts(project, messages), messages);
}

// The ids of the sections in page order.
std::vector<std::string> Section_Order(const pugi::xml_document &doc) {
  // Only sections that are direct children of body count.
  std::vector<std::string> ids;
  for (const pugi::xpath_node &section : doc.select_nodes("/html/body/section"))
    ids.push_back(section.node().attribute("id").value());
  return ids;
}

TEST(ProjectReport, EveryEnabledRuleAndEveryFunctionAsTheWindowShowsThem) {
  TempDir project;
  // Rule 2 is disabled and sits between two enabled rules, so the table must keep the file's row
  // numbers rather than count the rows it shows.
  project.Write("DALI2_Access.xml",
                Dali2(One_Function + One_Function,
                      Rule("Y", "4", "hall") + Rule("N", "5", "off") + Rule("Y", "6", "stairs")));
  pugi::xml_document doc;
  ASSERT_TRUE(Parse_Page(Report_Of(project.Path()), doc));

  const pugi::xml_node rules = doc.select_node("//table[@class='rules']").node();
  std::vector<std::string> headers;
  for (const pugi::xpath_node &th : rules.select_nodes("thead/tr/th"))
    headers.push_back(All_Text(th.node()));
  EXPECT_EQ(headers, (std::vector<std::string>{"N", "Dev/Sen", "Type", "Ch. Number", "Instance",
                                               "Command", "Time Send", "TimeOut", "Function",
                                               "Position", "Num Bytes", "Mnemonic"}));
  // Row 2 is not enabled; rows 1 and 3 show their row numbers and cells as typed.
  EXPECT_EQ(
      Body_Rows(doc, "//table[@class='rules']"),
      (std::vector<std::vector<std::string>>{{"1", "Sensor", "Push Button", "4", "0", "140",
                                              "60000", "5000", "1 - Up", "4", "1", "hall"},
                                             {"3", "Sensor", "Push Button", "6", "0", "140",
                                              "60000", "5000", "1 - Up", "6", "1", "stairs"}}));
  const auto functions = Body_Rows(doc, "//table[@class='functions']");
  ASSERT_EQ(functions.size(), 2u);
  // The second copy of One_Function shows under its row number, 2.
  EXPECT_EQ(functions[1],
            (std::vector<std::string>{"2", "Dim Up", "When Equal to Value", "Short Press",
                                      "DALI Group 1", "10", "0", "Up"}));
}

TEST(ProjectReport, AMaximalProjectShowsEveryRuleFunctionAndSelectedDevice) {
  TempDir project;
  Write_Maximal_Project(project.Path());
  pugi::xml_document doc;
  ASSERT_TRUE(Parse_Page(Report_Of(project.Path()), doc));
  const auto rules = Body_Rows(doc, "//table[@class='rules']");
  ASSERT_EQ(rules.size(), static_cast<size_t>(Maximal_Rule_Count));
  // Row r must show the number r first and its mnemonic last, so no rule can be dropped or
  // reordered without a failure.
  for (int row = 1; row <= Maximal_Rule_Count; ++row) {
    EXPECT_EQ(rules[row - 1].front(), std::to_string(row));
    EXPECT_EQ(rules[row - 1].back(), Maximal_Rule_Mnemonic(row));
  }
  EXPECT_EQ(Body_Rows(doc, "//table[@class='functions']").size(),
            static_cast<size_t>(Maximal_Function_Count));
  const auto devices = Body_Rows(doc, "//table[@class='devices']");
  ASSERT_EQ(devices.size(), 42u); // two in three of the 64
  EXPECT_EQ(devices[0], (std::vector<std::string>{"DALI ID Device 1", "Yes",
                                                  "Recall Old Value Level for Switch"}));
  // The four pictures inline, each an SVG of its own under its title.
  std::vector<std::string> pictures;
  for (const pugi::xpath_node &figure : doc.select_nodes("//section[@id='pictures']/figure")) {
    pictures.push_back(figure.node().attribute("aria-label").value());
    // The first child must be the svg element itself, so each picture is inline in the page.
    EXPECT_EQ(std::string(figure.node().first_child().name()), "svg");
  }
  EXPECT_EQ(pictures, (std::vector<std::string>{"Address Map", "Data Map", "Function Chains",
                                                "DALI Line Load"}));
  EXPECT_EQ(Section_Order(doc).front(), "parameters"); // it passes: no failures section
  // Nothing in the page, the pictures included, may load or run anything from outside.
  EXPECT_TRUE(Outside_References(doc).empty());
}

// A name or a text can hold anything: it shows as text, and the page stays one document with
// nothing in it that runs or reaches outside.
TEST(ProjectReport, HostileTextsShowAsTextAndBreakNothing) {
  const std::string fffd = "\xEF\xBF\xBD";
  struct Hostile {
    std::string Typed; // as the XML attribute holds it
    // What All_Text must read back once the page is parsed.
    std::string Shown;
  };
  const Hostile texts[] = {
      {"&lt;/script&gt;&lt;script&gt;alert(1)&lt;/script&gt;",
       "</script><script>alert(1)</script>"},
      {"a &amp; b &lt; c &gt; d", "a & b < c > d"},
      {"&quot;quoted&quot; 'single' ]]&gt; &lt;!--", "\"quoted\" 'single' ]]> <!--"},
      {"&lt;svg onload=&quot;x()&quot;&gt;", "<svg onload=\"x()\">"},
      {"bad \xFF byte", "bad " + fffd + " byte"},
  };
  TempDir site;
  // A folder name holds no "/": "</script>" is in the rule texts. Windows takes none of < > ".
#ifdef _WIN32
  const std::string name = "Plant &' #1 Caf\xC3\xA9";
#else
  // Unlike the name above, this one also carries markup characters into the folder name, the page
  // title and the project-name cell.
  const std::string name = "Plant <b>&\"' <style><script>";
#endif
  const fs::path project = site.Path() / Path_From_Utf8(name);
  fs::create_directory(project);
  std::string rules;
  for (size_t i = 0; i < std::size(texts); ++i)
    rules += Rule("Y", std::to_string(i + 1), texts[i].Typed);
  // Binary mode writes the bytes as they are, including the invalid byte.
  std::ofstream(project / "DALI2_Access.xml", std::ios::binary) << Dali2(One_Function, rules);

  const std::string html = Report_Of(project);
  pugi::xml_document doc;
  ASSERT_TRUE(Parse_Page(html, doc));
  EXPECT_EQ(All_Text(doc.select_node("//td[@id='project-name']").node()), name);
  EXPECT_EQ(All_Text(doc.select_node("/html/head/title").node()), "Commissioning Report - " + name);
  const auto shown = Body_Rows(doc, "//table[@class='rules']");
  ASSERT_EQ(shown.size(), std::size(texts));
  for (size_t i = 0; i < std::size(texts); ++i)
    EXPECT_EQ(shown[i].back(), texts[i].Shown);
  // Comparing with an empty vector rather than calling empty() makes a failure print what was
  // found.
  EXPECT_EQ(Outside_References(doc), std::vector<std::string>{});
  // The style sheet ends only where the page ends it.
  EXPECT_EQ(doc.select_nodes("//style").size(), 1u);
}

// OK would refuse these values: the report is still made, and says so before anything else.
TEST(ProjectReport, AProjectThatDoesNotValidateListsItsFailingFieldsFirst) {
  TempDir project;
  // An IP part of 300 and a channel of 99 each break a range, which gives one failure per file.
  project.Write("ParGen.xml", "<Par_Gen><MTCPs_IP3>300</MTCPs_IP3></Par_Gen>");
  project.Write("DALI2_Access.xml", Dali2(One_Function, Rule("Y", "99")));
  pugi::xml_document doc;
  ASSERT_TRUE(Parse_Page(Report_Of(project.Path()), doc));
  const std::vector<std::string> order = Section_Order(doc);
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(order.front(), "failures");
  std::vector<std::string> failures;
  for (const pugi::xpath_node &li : doc.select_nodes("//section[@id='failures']/ul/li"))
    failures.push_back(All_Text(li.node()));
  EXPECT_EQ(failures,
            (std::vector<std::string>{
                "ParGen.xml: MTCPs_IP3: Error Ethernet!! IP Address 3 must be between 0 and 255",
                "DALI2_Access.xml: Set Access - Error Row 1!! Channel Number Must be Between 0 "
                "and 63"}));
  // The rest shows the files as they are: the value OK would refuse included.
  const auto parameters = Body_Rows(doc, "//table[@class='parameters']");
  // The parameters row joins the parts into one address, with 300 in third place as typed.
  EXPECT_NE(std::find(parameters.begin(), parameters.end(),
                      std::vector<std::string>{"IP ADDRESS", "192.168.300.10"}),
            parameters.end());
  // Column 3 is Ch. Number, after N, Dev/Sen and Type.
  EXPECT_EQ(Body_Rows(doc, "//table[@class='rules']").at(0).at(3), "99");
}

TEST(ProjectReport, AFileThatCannotBeUsedIsAFailureAndTheRestIsStillReported) {
  TempDir project;
  Write_Maximal_Project(project.Path());
  // The maximal project's other files stay valid; only this one is replaced with XML that does not
  // parse.
  project.Write("DALI2_Access.xml", "<DALI2_Access><unclosed></DALI2_Access>");
  pugi::xml_document doc;
  ASSERT_TRUE(Parse_Page(Report_Of(project.Path()), doc));
  const std::string first_failure =
      All_Text(doc.select_node("//section[@id='failures']/ul/li").node());
  // rfind with position 0 checks that the text starts with the file name.
  EXPECT_EQ(first_failure.rfind("DALI2_Access.xml: ", 0), 0u) << first_failure;
  EXPECT_NE(first_failure.find("not well-formed"), std::string::npos) << first_failure;
  EXPECT_FALSE(doc.select_node("//table[@class='rules']"));
  EXPECT_EQ(All_Text(doc.select_node("//section[@id='notes']/p").node()),
            "No notes were made: a DALI project file cannot be used.");
  // What could be read is there.
  EXPECT_EQ(Body_Rows(doc, "//table[@class='devices']").size(), 42u);
}

TEST(ProjectReport, ParametersShowAsTypedOrAsNeverSet) {
  TempDir project;
  // Leading zeros must survive, so the report shows 010 and 007 as typed, while baud rate code 3
  // shows as the rate 9600.
  project.Write("ParGen.xml", "<Par_Gen><MTCPs_IP4>010</MTCPs_IP4><MODBUS_SLAVE_IDDEVICE>007"
                              "</MODBUS_SLAVE_IDDEVICE><MODBUS_SLAVE_BAUDRATE>3"
                              "</MODBUS_SLAVE_BAUDRATE></Par_Gen>");
  pugi::xml_document doc;
  ASSERT_TRUE(Parse_Page(Report_Of(project.Path()), doc));
  const auto rows = Body_Rows(doc, "//table[@class='parameters']");
  for (const std::vector<std::string> &expected :
       {std::vector<std::string>{"IP ADDRESS", "192.168.0.010"},
        std::vector<std::string>{"ID Device", "007"}, std::vector<std::string>{"Baudrate", "9600"}})
    EXPECT_NE(std::find(rows.begin(), rows.end(), expected), rows.end()) << expected[0];

  // Without ParGen.xml the device does not get what the window would show: no values.
  fs::remove(project / "ParGen.xml");
  pugi::xml_document never_set;
  ASSERT_TRUE(Parse_Page(Report_Of(project.Path()), never_set));
  EXPECT_FALSE(never_set.select_node("//table[@class='parameters']"));
  // The note's span holds a key rather than a sentence, and the check compares that key.
  EXPECT_EQ(
      std::string(never_set.select_node("//section[@id='notes']/ul/li/span").node().text().get()),
      "parameters-not-set");
}

TEST(ProjectReport, ImageFilesAndTheLastUpdateWithTheChangesSince) {
  TempDir project;
  Write_Maximal_Project(project.Path());
  ProjectFiles files;
  files.File_ParGen = project / "ParGen.xml";
  files.File_DALI_Access = project / "DALI_Access.xml";
  files.File_DALI2_Access = project / "DALI2_Access.xml";
  // The project is compiled and an update is recorded before ParGen.xml changes, so the report has
  // one recorded update to compare the current files with.
  ASSERT_TRUE(Compile_Project(files, project / "bin").Ok());
  ASSERT_EQ(Record_Update(project.Path(), {"192.168.2.205", 2, true, "exit status 0"}),
            std::nullopt);
  const Update_History history = List_Update_History(project.Path());
  ASSERT_EQ(history.Records.size(), 1u);
  // One value changed since.
  std::string pargen = Maximal_ParGen();
  // The 14 characters replaced are <MTCPs_IP4> (11), 10 (2) and < (1), so only the value changes.
  pargen.replace(pargen.find("<MTCPs_IP4>10<"), 14, "<MTCPs_IP4>11<");
  project.Write("ParGen.xml", pargen);

  pugi::xml_document doc;
  ASSERT_TRUE(Parse_Page(Report_Of(project.Path()), doc));
  const auto images = Body_Rows(doc, "//table[@class='images']");
  ASSERT_EQ(images.size(), 3u);
  const std::vector<std::pair<std::string, std::string>> sizes = {
      {"bank.bin", "10496"}, {"bank_ESP32_1.bin", "2048"}, {"bank_ESP32_2.bin", "8448"}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(images[i][0], sizes[i].first);
    EXPECT_EQ(images[i][1], sizes[i].second);
    // Column 3 must equal the hash of each file's bytes as read from bin.
    EXPECT_EQ(images[i][3], Bytes_Hash(*Read_Whole_File(project / "bin" / sizes[i].first)));
  }
  // The first two images report a checksum ending in ", right"; the third has none.
  EXPECT_NE(images[0][2].find(", right"), std::string::npos) << images[0][2];
  EXPECT_NE(images[1][2].find(", right"), std::string::npos) << images[1][2];
  EXPECT_EQ(images[2][2], "no checksum in this file");

  const std::string local_time = history.Records[0].Manifest.Local_Time; // "2026-12-12 14:03:12"
  // The manifest time reads year-month-day hour:minute:second. These slices reorder it to
  // day/month/year hour:minute and drop the seconds.
  const std::string date = local_time.substr(8, 2) + "/" + local_time.substr(5, 2) + "/" +
                           local_time.substr(0, 4) + " " + local_time.substr(11, 5);
  EXPECT_EQ(Body_Rows(doc, "//table[@class='last-update']"),
            (std::vector<std::vector<std::string>>{
                {date, "192.168.2.205", English_Messages().Text(817), "exit status 0"}}));
  EXPECT_EQ(All_Text(doc.select_node("//p[@id='changed-since']").node()),
            "Updated " + date + " to 192.168.2.205 - changed since (1 change)");
  const pugi::xpath_node_set changes = doc.select_nodes("//ul[@class='changes']/li");
  ASSERT_EQ(changes.size(), 1u);
  // The one change must mention the new value, 11.
  EXPECT_NE(All_Text(changes[0].node()).find("11"), std::string::npos);
}

TEST(ProjectReport, NeverCompiledAndNeverUpdated) {
  TempDir project;
  pugi::xml_document doc;
  ASSERT_TRUE(Parse_Page(Report_Of(project.Path()), doc));
  // The project folder is empty, with no files at all, so every image row must read "not compiled
  // yet".
  for (const auto &row : Body_Rows(doc, "//table[@class='images']"))
    EXPECT_EQ(row[1], "not compiled yet") << row[0];
  EXPECT_EQ(All_Text(doc.select_node("//section[@id='history']/p").node()),
            "The configuration was never sent to the device.");
}

// Every text of the report's own comes from the table: a language file translates it all.
TEST(ProjectReport, EveryTextOfItsOwnComesFromTheMessageTable) {
  MessageTable table;
  Build_Default_Messages(table);
  // Every index from 1300 to 1399 becomes T followed by its number, so any report text not taken
  // from the table shows up in the checks. The two count messages keep a %d, so the count still
  // has a place in them.
  for (int index = 1300; index < 1400; ++index)
    table.Set(index, "T" + std::to_string(index) +
                         (index == Report_Messages::Changed_Count ||
                                  index == Report_Messages::Project_Count
                              ? " %d"
                              : ""));
  TempDir project;
  project.Write("ParGen.xml", "<Par_Gen><MTCPs_IP3>300</MTCPs_IP3></Par_Gen>");
  project.Write("DALI_Access.xml", "<DALI_Access><DALI_ID_DEVICE_3>1</DALI_ID_DEVICE_3>"
                                   "</DALI_Access>");
  // Two rules storing into one position: a note naming both.
  project.Write("DALI2_Access.xml", Dali2(One_Function, Rule("Y", "4") + Rule("Y", "4")));
  table.Set(1100, "Regel %d"); // the notes' place of a rule
  pugi::xml_document doc;
  ASSERT_TRUE(Parse_Page(Report_Of(project.Path(), table), doc));
  EXPECT_EQ(All_Text(doc.select_node("//h1").node()), "T1300");
  std::string notes;
  for (const pugi::xpath_node &li : doc.select_nodes("//section[@id='notes']/ul/li"))
    notes += All_Text(li.node()) + "\n";
  // The two rules on channel 4 both store into position 4. One note must therefore name rules 1
  // and 2 through the 1100 text.
  EXPECT_NE(notes.find("data-overlap Regel 1, Regel 2: "), std::string::npos) << notes;
  const pugi::xpath_node_set headings = doc.select_nodes("//h2");
  // Requiring at least 9 headings keeps the loop below from passing on a page with none.
  ASSERT_GE(headings.size(), 9u);
  for (const pugi::xpath_node &h2 : headings)
    EXPECT_EQ(All_Text(h2.node()).rfind("T13", 0), 0u) << All_Text(h2.node());
  for (const pugi::xpath_node &th : doc.select_nodes("//table[@class='images']/thead/tr/th"))
    EXPECT_EQ(All_Text(th.node()).rfind("T13", 0), 0u) << All_Text(th.node());
  // T1328 is the sentence that NeverCompiledAndNeverUpdated reads in English as never sent.
  EXPECT_EQ(All_Text(doc.select_node("//section[@id='history']/p").node()), "T1328");
}

} // namespace
