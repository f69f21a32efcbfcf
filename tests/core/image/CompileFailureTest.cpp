/*
 * Tests how compiling a project into its three bin images fails or copes with bad input.
 * Unreadable or malformed project files stop the compile with a message naming the file and leave
 * the old images untouched. A target that cannot be written stops all three writes. Tables that
 * are too long, huge numbers, non-ASCII text, elements that hold elements, and a file at the size
 * limit compile without failing. Write_Old_Images and Expect_Old_Images bracket the failing
 * compiles: what bin held before must be exactly what it holds after, with no extra file.
 */
#include <filesystem>
#include <gtest/gtest.h>

#include "common/InputFile.h"
#include "core/image/ImageTestSupport.h"
#include "support/core/OddFiles.h"

namespace fs = std::filesystem;

namespace {

// The three images every compile writes into bin.
const char *const Image_Names[] = {"bank.bin", "bank_ESP32_1.bin", "bank_ESP32_2.bin"};

// Each old image holds its own name, so a swapped or partly written file is caught.
void Write_Old_Images(const Test_Project &project) {
  for (const char *name : Image_Names)
    project.Write(std::string("bin/") + name, std::string("old ") + name);
}

void Expect_Old_Images(const Test_Project &project) {
  for (const char *name : Image_Names)
    EXPECT_EQ(Read_Bin(project, name), std::string("old ") + name);
  // Exactly three entries must be left: any temporary file from the refused compile makes the
  // count larger.
  size_t entries = 0;
  for ([[maybe_unused]] const auto &entry : fs::directory_iterator(project.Bin()))
    ++entries;
  EXPECT_EQ(entries, 3u) << "no temporary file is left behind";
}

// Each broken text is tried in each of the three files: fifteen fresh projects.
TEST(CompileFailure, NotWellFormedFileStopsWithTheParserMessageAndWritesNothing) {
  const char *const files[] = {"DALI_Access.xml", "DALI2_Access.xml", "ParGen.xml"};
  // Mismatched tags, an unfinished tag, an empty file, a file holding only a comment and an
  // unclosed attribute value; the empty and comment-only files have no root element, so they are
  // not well-formed XML.
  const std::string broken[] = {
      "<Par_Gen>\n  <MTCPs_IP1>1</MTCPs_IP2>\n</Par_Gen>",
      "<DALI2_Access><DALI2_SetAccess_Rules><row Enable=\"Y\"",
      "",
      "<!-- only a comment -->",
      "<a x=\"1></a>",
  };
  for (const char *file : files)
    for (const std::string &text : broken) {
      Test_Project project;
      // The other two files are fine: nothing of them may reach the image either.
      for (const char *other : files)
        project.Write(other, other == std::string("ParGen.xml") ? ParGen_File("")
                             : other == std::string("DALI2_Access.xml")
                                 ? Dali2_File(R"(<row Enable="Y"/>)")
                                 : "<DALI_Access/>");
      project.Write(file, text);
      Write_Old_Images(project);
      const Compile_Result result = project.Compile();
      EXPECT_EQ(result.Status, Compile_Status::Unreadable_Project_File) << file << ": " << text;
      // The message must name the full path of the broken file.
      EXPECT_NE(result.Message.find((project.Path() / file).string()), std::string::npos)
          << result.Message;
      Expect_Old_Images(project);
    }
}

TEST(CompileFailure, MessageGivesLineAndColumn) {
  Test_Project project;
  project.Write("ParGen.xml", "<Par_Gen>\n  <MTCPs_IP1>1</MTCPs_IP2>\n</Par_Gen>");
  const Compile_Result result = project.Compile();
  EXPECT_NE(result.Message.find("line 2, column"), std::string::npos) << result.Message;
  EXPECT_NE(result.Message.find("not well-formed"), std::string::npos) << result.Message;
}

// A folder with a project file's name must stop the compile, not be treated as a missing file.
TEST(CompileFailure, FolderInPlaceOfAProjectFileIsReportedNotSkipped) {
  Test_Project project;
  fs::create_directory(project.Path() / "DALI2_Access.xml");
  Write_Old_Images(project);
  EXPECT_EQ(project.Compile().Status, Compile_Status::Unreadable_Project_File);
  Expect_Old_Images(project);
}

// Every odd file from Odd_Files, in place of each of the three files, must stop the compile with
// its own reason.
TEST(CompileFailure, WhatIsNoReadableFileStopsTheCompilationWithItsReason) {
  for (const char *file : {"DALI_Access.xml", "DALI2_Access.xml", "ParGen.xml"})
    for (const Odd_File &odd : Odd_Files()) {
      SCOPED_TRACE(std::string(odd.name) + " as " + file);
      Test_Project project;
      odd.make(project.Path() / file);
      Write_Old_Images(project);
      const Compile_Result result = project.Compile();
      EXPECT_EQ(result.Status, Compile_Status::Unreadable_Project_File);
      EXPECT_NE(result.Message.find((project.Path() / file).string()), std::string::npos)
          << result.Message;
      EXPECT_NE(result.Message.find(odd.reason), std::string::npos) << result.Message;
      Expect_Old_Images(project);
    }
}

TEST(CompileFailure, ImageFilesThatCannotBeWritten) {
  {
    // A project whose empty bin folder was lost on the way: bin is made again.
    Test_Project project;
    // A full-size bank.bin is written once bin has been made again.
    fs::remove(project.Bin());
    EXPECT_TRUE(project.Compile().Ok());
    EXPECT_EQ(Read_Bin(project, "bank.bin").size(), 10496u);
  }
  {
    // Root may write anywhere: a regular file named bin stops every write.
    Test_Project project;
    fs::remove(project.Bin());
    // A file named bin keeps any image from being written into it.
    project.Write("bin", "a file");
    const Compile_Result result = project.Compile();
    EXPECT_EQ(result.Status, Compile_Status::Cannot_Write_Image);
    EXPECT_NE(result.Message.find("bank.bin"), std::string::npos) << result.Message;
  }
  {
    // One file that cannot be replaced stops all three: an update never sends images of two
    // configurations.
    Test_Project project;
    // A folder where bank_ESP32_1.bin belongs cannot be replaced, so the other two images must not
    // be created either.
    fs::create_directory(project.Bin() / "bank_ESP32_1.bin");
    const Compile_Result result = project.Compile();
    EXPECT_EQ(result.Status, Compile_Status::Cannot_Write_Image);
    EXPECT_NE(result.Message.find("bank_ESP32_1.bin"), std::string::npos) << result.Message;
    EXPECT_NE(result.Message.find("No file was changed"), std::string::npos) << result.Message;
    EXPECT_FALSE(fs::exists(project.Bin() / "bank.bin"));
    EXPECT_FALSE(fs::exists(project.Bin() / "bank_ESP32_2.bin"));
  }
}

TEST(CompileFailure, RowsBeyondTheTablesAreIgnored) {
  std::string rules;
  // 10000 rules and 300 functions, far more than the tables hold.
  for (int row = 0; row < 10000; ++row)
    rules += "<row Enable=\"Y\" ChannelNumber=\"" + std::to_string(row % 64) + "\" Position=\"" +
             std::to_string(row) + "\" Command=\"" + std::to_string(row % 256) + "\"/>";
  std::string functions;
  for (int row = 0; row < 300; ++row)
    functions += "<row Val=\"" + std::to_string(row % 256) + "\"/>";
  Test_Project project;
  project.Write("DALI2_Access.xml", Dali2_File(rules, functions));
  const Image_Buffers image = project.Build();
  // 256 rules are taken.
  EXPECT_EQ(U32_At(image.Bank, Params_In_Bank + 1576), 256u);
  // Only the rules taken count for the internal data length.
  EXPECT_EQ(U32_At(image.Bank, Params_In_Bank + 120), 256u);
  // The last rule taken, at 255 × 20, holds row 255, not a later row.
  EXPECT_EQ(Bytes_At(image.Bank, 255 * 20, 20),
            "00 3F 00 00 00 00 00 00 00 00 00 00 FF 00 FF 00 00 00 00 00");
  // Function entry 255 holds the 255th row; the rows after it are dropped.
  EXPECT_EQ(Bytes_At(image.Bank, Functions_At + 255 * 12 + 9, 1), "FE");
}

// Values beyond what a 32-bit integer holds count as no number.
TEST(CompileFailure, HugeNumbersAreNoNumbers) {
  Test_Project project;
  project.Write("DALI2_Access.xml",
                Dali2_File(Enabled_Rule(R"(TimeSend="2147483647" TimeOut="2147483648")") +
                               Enabled_Rule(R"(TimeSend="-2147483648" TimeOut="-2147483649")") +
                               Enabled_Rule(R"(TimeSend="99999999999999999999" )"
                                            R"(Position="99999999999999999999")"),
                           R"(<row Value="3.4e38" Channel="DALI Group 2147483647"/>)"
                           R"(<row Value="1e39" Channel="DALI Channel 2147483648"/>)"
                           R"(<row Value="1e-50" Val="99999999999999999999"/>)"));
  project.Write("ParGen.xml",
                ParGen_File("<MODBUS_SLAVE_IDDEVICE>4294967296</MODBUS_SLAVE_IDDEVICE>"
                            "<MODBUS_SLAVE_BAUDRATE>4294967301</MODBUS_SLAVE_BAUDRATE>"));
  const Image_Buffers image = project.Build();
  // 2147483647 is the largest 32-bit signed value and is written as it is; 2147483648 one past it
  // is no number.
  EXPECT_EQ(Bytes_At(image.Bank, 4, 8), "FF FF FF 7F 00 00 00 00");
  EXPECT_EQ(Bytes_At(image.Bank, 24, 8), "00 00 00 80 00 00 00 00");
  EXPECT_EQ(Bytes_At(image.Bank, 44, 4), "00 00 00 00");
  EXPECT_EQ(Bytes_At(image.Bank, 52, 2), "FF FF");
  EXPECT_EQ(U32_At(image.Bank, Params_In_Bank + 120), 65536u);
  // 2147483647 + 63 = 0x8000003E, cut to its low byte.
  EXPECT_EQ(Bytes_At(image.Bank, Functions_At + 12 + 4, 5), "9E C9 7F 7F 3E");
  EXPECT_EQ(Bytes_At(image.Bank, Functions_At + 24 + 4, 5), "00 00 80 3F 00");
  EXPECT_EQ(Bytes_At(image.Bank, Functions_At + 36 + 4, 6), "00 00 00 00 00 00");
  // The Modbus values are past 32 bits; this checks what is written for them instead.
  EXPECT_EQ(U32_At(image.Bank, Params_In_Bank + 24), 10u);
  EXPECT_EQ(U32_At(image.Bank, Params_In_Bank + 400), 115200u);
}

// Text with bytes outside ASCII matches no name or number the compiler knows.
TEST(CompileFailure, NonAsciiTextsMatchNothing) {
  Test_Project project;
  project.Write("DALI2_Access.xml",
                Dali2_File(Enabled_Rule("DeviceSensor=\"Sensor\" Type=\"Push Butt\xC3\xB6n\" "
                                        "ChannelNumber=\"\xEF\xBC\x95\" Mnemonic=\"L\xC3\xBC\"") +
                               Enabled_Rule("DeviceSensor=\"Device\" Type=\"Dimm\xC3\xA9r\" "
                                            "Function=\"2 - \xE2\x82\xAC\""),
                           "<row Value=\"\xD9\xA3\" Channel=\"DALI Channel \xEF\xBC\x95\" "
                           "Function=\"Toggl\xC3\xA9\"/>"));
  project.Write("DALI_Access.xml", "<DALI_Access><DALI_ID_DEVICE_0>\xEF\xBC\x91</DALI_ID_DEVICE_0>"
                                   "<DALI_ID_DEVICE_1>1</DALI_ID_DEVICE_1></DALI_Access>");
  const Image_Buffers image = project.Build();
  EXPECT_EQ(Bytes_At(image.Bank, 0, 4), "00 00 04 00");
  EXPECT_EQ(Bytes_At(image.Bank, 20, 4), "00 00 00 00");
  EXPECT_EQ(Bytes_At(image.Bank, 36, 4), "02 00 00 00");
  EXPECT_EQ(Bytes_At(image.Bank, Functions_At + 12, 12), "00 00 00 00 00 00 80 3F 00 00 00 00");
  EXPECT_EQ(Bytes_At(image.Bank, Devices_In_Bank + 4, 4), "00 00 00 80");
}

// A value given inside a child element, or mixed with one, counts as no text; text split by a
// comment and CDATA text are checked too.
TEST(CompileFailure, ElementsHoldingElementsHaveNoText) {
  Test_Project project;
  project.Write("ParGen.xml", ParGen_File("<MTCPs_IP1><b>10</b></MTCPs_IP1>"
                                          "<MTCPs_IP2>10<b/></MTCPs_IP2>"
                                          "<MTCPs_IP3>1<!--c-->2</MTCPs_IP3>"
                                          "<MTCPs_IP4><![CDATA[7]]></MTCPs_IP4>"
                                          "<MTCPs_GAT1>1</MTCPs_GAT1>"
                                          "<MTCPs_EN_GAT><x/></MTCPs_EN_GAT>"));
  project.Write("DALI_Access.xml",
                "<DALI_Access><DALI_ID_DEVICE_0><x>1</x></DALI_ID_DEVICE_0></DALI_Access>");
  const Image_Buffers image = project.Build();
  EXPECT_EQ(Bytes_At(image.Bank, Params_In_Bank + 40, 4), "C0 A8 0C 07");
  EXPECT_EQ(Bytes_At(image.Bank, Params_In_Bank + 48, 4), "FF FF FF FF");
  EXPECT_EQ(Bytes_At(image.Bank, Devices_In_Bank + 4, 2), "00 00");
}

TEST(CompileFailure, FileUpToTheLimitCompilesAndALargerOneIsRefused) {
  // Builds a DALI2_Access.xml of exactly the given size by padding a mnemonic with 'x'.
  const auto file_of_size = [](size_t size) {
    const auto file = [](const std::string &mnemonic) {
      return Dali2_File(Enabled_Rule("ChannelNumber=\"7\" Mnemonic=\"" + mnemonic + "\""));
    };
    // The padding is the target size minus the size of the same file with an empty mnemonic.
    return file(std::string(size - file("").size(), 'x'));
  };
  Test_Project project;
  // A file of exactly the limit still compiles.
  project.Write("DALI2_Access.xml", file_of_size(Project_Input.Max_Bytes));
  const Image_Buffers image = project.Build();
  EXPECT_EQ(Bytes_At(image.Bank, 0, 4), "00 07 00 00");

  // One byte over the limit is refused with the limit in the message, and the old images stay.
  project.Write("DALI2_Access.xml", file_of_size(Project_Input.Max_Bytes + 1));
  Write_Old_Images(project);
  const Compile_Result result = project.Compile();
  EXPECT_EQ(result.Status, Compile_Status::Unreadable_Project_File);
  EXPECT_NE(result.Message.find("bytes, more than the 8388608 a project file may have"),
            std::string::npos)
      << result.Message;
  Expect_Old_Images(project);
}

} // namespace
