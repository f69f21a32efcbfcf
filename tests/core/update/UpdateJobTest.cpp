/*
 * Tests Job_Document, which builds the updater's XML job from an Update_Choice and the master and
 * project folders. It also tests Compile_XML_Parameter, which writes that job as
 * Ethernet_Update.xml beside the program. One whole document is compared with a template data
 * file; the operation lists per option are parsed with pugixml and compared as one-line summaries.
 * Write failures must name the file and the system's reason.
 */
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "common/AtomicFile.h"
#include "shell/Workspace.h"
#include "support/core/TempDir.h"
#include "update/UpdateJob.h"

namespace fs = std::filesystem;

namespace {

// Only text in the document; nothing is read or written at these paths.
const fs::path Master = fs::path("/opt") / "cf" / "MASTER";
const fs::path Project = fs::path("/opt") / "cf" / "PROJECTS" / "Plant";

Update_Choice Choice(int option, bool read_back) {
  Update_Choice choice;
  choice.IP = {"192", "168", "1", "7"};
  choice.Option = option;
  choice.Read_Back = read_back;
  return choice;
}

// The search resumes after the inserted text, so a replacement containing `from` is never matched
// again. For example, "a" to "aa" in "a" gives "aa", then the next search from index 2 finds
// nothing.
std::string Replace_All(std::string text, const std::string &from, const std::string &to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

TEST(UpdateJob, FirmwareAndConfigurationIsTheWholeDocument) {
  const auto expected =
      Read_Whole_File(fs::path(CF_TEST_DATA_DIR) / "update/job_firmware_and_configuration.xml");
  ASSERT_TRUE(expected);
  // The file names the folders with "/" after them; the system's separator stands there.
  const std::string filled =
      Replace_All(Replace_All(Replace_All(*expected, "@MASTER_DIR@/", (Master / "").string()),
                              "@PROJECT_DIR@/bin/", (Project / "bin" / "").string()),
                  "@PROJECT_DIR@", Project.string());
  EXPECT_EQ(Job_Document(Choice(Firmware_And_Configuration, true), Master, Project), filled);
}

// One operation in short: file, start address, bank type, CSS write and address, whether it
// carries the four internal-data children, read back, go to the application afterwards.
std::string Summary(const pugi::xml_node &op) {
  // A missing child yields empty text, so its field shows as an empty gap between spaces instead
  // of failing.
  std::string text;
  for (const char *name :
       {"Ope_FileName", "Ope_Start_Address", "Ope_Bank_Type", "Ope_Write_CSS", "Ope_Address_CSS"})
    text += std::string(op.child(name).text().get()) + " ";
  // Having an Ope_WID_Data child marks the longer form of an operation.
  text += op.child("Ope_WID_Data") ? "long " : "short ";
  text += std::string("RB") + op.child("Ope_Read_Back").text().get() + " ";
  text += std::string("GA") + op.child("Ope_GoToApp_After").text().get();
  return text;
}

std::vector<std::string> Summaries(const pugi::xml_node &list) {
  std::vector<std::string> lines;
  for (const pugi::xml_node &op : list.children())
    lines.push_back(Summary(op));
  return lines;
}

// For each option the standard and ESP32 lists hold fixed files, addresses and banks. Read back
// goes into every operation. Go-to-application is 1 only on the last operation of each list.
TEST(UpdateJob, OperationsPerOptionAndReadBack) {
  // The folders with the system's separator after them.
  const std::string m = (Master / "").string(), b = (Project / "bin" / "").string();
  const std::string S1 = m + "Img20431.sim 0x8000 1 1 0x78100 short";
  const std::string S2 = m + "web_files_dali.bin 0xC0000 1 0 0x78100 short";
  const std::string S3 = b + "bank.bin 0x66000 2 0 0x50100 short";
  const std::string E1 = m + "Img20431_ESP32.sim 0x110000 1 0 0x78100 long";
  const std::string E2 = m + "web_files_dali.bin 0x350000 1 0 0x78100 short";
  const std::string E3 = b + "bank_ESP32_1.bin 0x09000 2 0 0x50100 long";
  const std::string E4 = b + "bank_ESP32_2.bin 0x310000 2 0 0x50100 long";
  struct Case {
    int option;
    std::vector<std::string> standard, esp32; // without read back and go-to-application
    std::vector<int> standard_go, esp32_go;
  } cases[] = {
      {Firmware_And_Configuration, {S1, S2, S3}, {E1, E2, E3, E4}, {0, 0, 1}, {0, 0, 0, 1}},
      {Firmware_Only, {S1, S2}, {E1, E2}, {0, 1}, {0, 1}},
      {Configuration_Only, {S3}, {E3, E4}, {1}, {0, 1}},
  };
  for (const Case &c : cases)
    for (const bool read_back : {true, false}) {
      pugi::xml_document doc;
      ASSERT_TRUE(
          doc.load_string(Job_Document(Choice(c.option, read_back), Master, Project).c_str()));
      // Appends the read-back and go flags to each expected operation. For example, S3 with read
      // back and go 1 becomes "... short RB1 GA1".
      auto expect = [&](const std::vector<std::string> &ops, const std::vector<int> &go) {
        std::vector<std::string> lines;
        for (size_t i = 0; i < ops.size(); ++i)
          lines.push_back(ops[i] + (read_back ? " RB1 GA" : " RB0 GA") + std::to_string(go[i]));
        return lines;
      };
      const pugi::xml_node root = doc.child("Ethernet_Update");
      EXPECT_EQ(Summaries(root.child("Operations")), expect(c.standard, c.standard_go))
          << "option " << c.option << " read back " << read_back;
      EXPECT_EQ(Summaries(root.child("ESP32").child("Operations")), expect(c.esp32, c.esp32_go))
          << "option " << c.option << " read back " << read_back;
    }
}

// The four fields are joined with dots exactly as given: no trimming, no validation, an empty
// field kept. "a<b" survives the round trip, so the text is escaped when written.
TEST(UpdateJob, AddressFieldsAreJoinedAsTyped) {
  Update_Choice choice = Choice(Firmware_Only, false);
  choice.IP = {" 10", "0x1", "", "a<b"};
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(Job_Document(choice, Master, Project).c_str()));
  EXPECT_STREQ(doc.child("Ethernet_Update").child("IP_Address_Dev").text().get(), " 10.0x1..a<b");
}

// A nullopt result means success. The old 100000-byte file must be replaced entirely, leaving
// exactly the document with nothing left over.
TEST(UpdateJob, WrittenBesideTheProgramReplacingTheLastJob) {
  TempDir dir;
  Workspace ws;
  ws.Exe_Dir = dir.Path();
  ws.Master_Dir = dir / "MASTER";
  ws.Project_Dir = dir / "PROJECTS" / "Plant";
  dir.Write("Ethernet_Update.xml", std::string(100000, 'x'));
  EXPECT_EQ(Compile_XML_Parameter(ws, Choice(Configuration_Only, true)), std::nullopt);
  EXPECT_EQ(Read_Whole_File(dir / "Ethernet_Update.xml"),
            Job_Document(Choice(Configuration_Only, true), ws.Master_Dir, ws.Project_Dir));
}

// The system's own text follows the file name: "Is a directory" here, "Access denied" on Windows.
bool Names_A_Reason(const std::string &failure) {
  // The system's reason follows the quoted file name and `": `. There must be text after it, and
  // "Success", the text for no error, does not count.
  const size_t colon = failure.rfind("\": ");
  return colon != std::string::npos && failure.size() > colon + 3 &&
         failure.find("Success") == std::string::npos;
}

TEST(UpdateJob, AJobThatCannotBeWrittenGivesTheSystemsReason) {
  TempDir dir;
  Workspace ws;
  ws.Exe_Dir = dir.Path();
  // A directory with an entry inside stands at the file's path, so the job cannot be written
  // there.
  fs::create_directories(dir / "Ethernet_Update.xml" / "in-the-way");
  const auto failure = Compile_XML_Parameter(ws, Choice(Firmware_And_Configuration, true));
  ASSERT_TRUE(failure);
  EXPECT_NE(failure->find("Ethernet_Update.xml"), std::string::npos) << *failure;
  EXPECT_TRUE(Names_A_Reason(*failure)) << *failure;
#ifndef _WIN32
  EXPECT_NE(failure->find(std::strerror(EISDIR)), std::string::npos) << *failure;
#endif
}

} // namespace
