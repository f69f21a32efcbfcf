// The import's change list over generated projects: files as another tool or an older version
// writes them (dimming modes, Events, rows after the end of a list, more rows than the tables
// hold, choices in another letter case, rules without "Y" or "N"), exported and imported back.
// "0 values change" must mean the same images, and every listed change a difference that is
// really there between the files before and after.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <pugixml.hpp>
#include <random>
#include <string>
#include <vector>

#include "common/AtomicFile.h"
#include "common/XmlText.h"
#include "dali/ChoiceLists.h"
#include "dali/DaliAccessFile.h"
#include "exchange/ChangeList.h"
#include "exchange/ProjectExchange.h"
#include "image/CompileProject.h"
#include "localisation/Language.h"
#include "shell/Workspace.h"
#include "shell/WorkspaceFolders.h"
#include "support/core/TempDir.h"

namespace fs = std::filesystem;

namespace {

constexpr unsigned Seed = 20431;
constexpr int Projects = 60;

const char *const Rule_Names[] = {"Enable",   "DeviceSensor", "Type",     "ChannelNumber",
                                  "Instance", "Command",      "TimeSend", "TimeOut",
                                  "Function", "Position",     "NumBytes", "Mnemonic"};
const char *const Rule_Titles[] = {"Enable",   "Dev/Sen",  "Type",      "Ch. Number",
                                   "Instance", "Command",  "Time Send", "TimeOut",
                                   "Function", "Position", "Num Bytes", "Mnemonic"};
const char *const Function_Names[] = {"Function", "Condition",     "Value",   "Channel",
                                      "Val",      "Next_Function", "Mnemonic"};
const char *const Function_Titles[] = {"Function",   "Condition",     "Event / Value", "Channel",
                                       "Brightness", "Next Function", "Mnemonic"};

std::string Escaped(const std::string &text) {
  std::string out;
  for (const char c : text)
    switch (c) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '"':
      out += "&quot;";
      break;
    default:
      out += c;
    }
  return out;
}

using Attributes = std::vector<std::pair<std::string, std::string>>;

std::string Row_Element(const Attributes &attributes) {
  std::string text = "<row";
  for (const auto &[name, value] : attributes)
    text += " " + name + "=\"" + Escaped(value) + "\"";
  return text + "/>";
}

// A project's two DALI files as a generator of many kinds of them writes them.
class Project_Generator {
public:
  explicit Project_Generator(unsigned seed) : random_(seed) {}

  std::string Devices() {
    std::string xml = "<DALI_Access>";
    for (int n = 0; n < 64; ++n) {
      const std::string name = "DALI_ID_DEVICE_" + std::to_string(n);
      if (Chance(70))
        xml += Element(name, Pick({"1", "0", "1", "Y"}));
      if (Chance(50))
        xml += Element(name + "_MIN_MAN_VALUE", Pick({"1", "0"}));
      if (Chance(50))
        xml += Element(name + "_RECALL_LEVEL", Pick({"None", Recall_Min_Max, Recall_Old_Value,
                                                     "recall min-max level for switch"}));
      if (Chance(dimming_chance_))
        xml += Element(name + "_DIMMING_MODE", Pick({"Start Break", "Normal"}));
    }
    return xml + "</DALI_Access><!--SW_VERSION = 1.401-->";
  }

  std::string Rules_And_Functions() {
    std::string xml = "<DALI2_Access><DALI2_Functions_Rules>";
    const int functions = Chance(5) ? 252 : Number(0, 8);
    for (int row = 1; row <= functions; ++row)
      xml += Row_Element(Function_Row(functions));
    // A row without Function ends the list; rows after it are the file's only.
    if (Chance(15)) {
      xml += Row_Element({{"Function", ""}, {"Condition", "No Condition"}, {"Value", "1"}});
      xml += Row_Element(Function_Row(functions));
    }
    xml += "</DALI2_Functions_Rules><DALI2_SetAccess_Rules>";
    const int rules = Chance(5) ? 258 + Number(0, 3) : Number(0, 12);
    for (int row = 1; row <= rules; ++row)
      xml += Row_Element(Rule_Row(std::min(functions, 250)));
    if (Chance(20)) {
      xml += Row_Element({{"Enable", Pick({"Y", "N"})}, {"DeviceSensor", ""}, {"Mnemonic", "x"}});
      for (int row = Number(1, 3); row > 0; --row)
        xml += Row_Element(Rule_Row(std::min(functions, 250)));
    }
    return xml + "</DALI2_SetAccess_Rules></DALI2_Access><!--SW_VERSION = 1.401-->";
  }

  // Some projects hold nothing the tables lose, so "0 values change" is tried too.
  void Plain(bool plain) {
    dimming_chance_ = plain ? 0 : 8;
    odd_ = !plain;
  }

private:
  bool Chance(int percent) { return Number(1, 100) <= percent; }
  int Number(int lowest, int highest) {
    return std::uniform_int_distribution<int>(lowest, highest)(random_);
  }
  std::string Pick(std::initializer_list<const char *> items) {
    return *(items.begin() + Number(0, static_cast<int>(items.size()) - 1));
  }
  template <size_t N> std::string Pick(const std::array<const char *, N> &items) {
    return items[static_cast<size_t>(Number(0, static_cast<int>(N) - 1))];
  }
  static std::string Element(const std::string &name, const std::string &text) {
    return "<" + name + ">" + Escaped(text) + "</" + name + ">";
  }
  // A letter-case variant of a choice now and then: OK's checks and the compiler take them.
  std::string Cased(std::string text) {
    if (odd_ && Chance(15))
      for (char &c : text)
        c = static_cast<char>(Chance(50) ? std::tolower(static_cast<unsigned char>(c))
                                         : std::toupper(static_cast<unsigned char>(c)));
    return text;
  }
  std::string Mnemonic() {
    return Pick({"", "Hall", "a \"b\" & <c>",
                 "K\xC3\xBC"
                 "che",
                 "x,y;z"});
  }

  Attributes Function_Row(int functions) {
    const bool event = Chance(40);
    std::string value, condition;
    if (event) {
      value = Pick(Event_List);
      condition = Condition_For_Event(value);
    } else {
      value = std::to_string(Number(-5, 300));
      condition = Cased(Pick(Condition_List));
    }
    Attributes row = {
        {"Function", Cased(Pick(Function_List))},
        {"Condition", condition},
        {"Value", value},
        {"Channel", Chance(10) ? "" : Channel_List()[static_cast<size_t>(Number(0, 80))]},
        {"Val", Chance(20) ? "" : std::to_string(Number(0, 255))},
        {"Next_Function", Chance(30) ? "" : std::to_string(Number(0, std::min(functions, 250)))},
        {"Mnemonic", Mnemonic()}};
    if (odd_ && Chance(10))
      row.erase(row.begin() + 4); // no Val attribute
    return row;
  }

  Attributes Rule_Row(int functions) {
    const bool sensor = Chance(50);
    Attributes row;
    const int enable = Number(0, 9);
    if (!odd_ || enable < 6)
      row.push_back({"Enable", enable % 2 ? "N" : "Y"});
    else if (enable < 8)
      row.push_back({"Enable", Pick({"y", "n", "", "yes"})});
    // else: no Enable attribute at all
    row.push_back({"DeviceSensor", sensor ? "Sensor" : "Device"});
    row.push_back({"Type", Cased(sensor ? Pick(SenType) : Pick(DevType))});
    row.push_back({"ChannelNumber", std::to_string(Number(0, 63))});
    row.push_back({"Instance", std::to_string(Number(0, 255))});
    row.push_back({"Command", std::to_string(Number(0, 255))});
    row.push_back({"TimeSend", std::to_string(Number(0, 100000))});
    row.push_back({"TimeOut", std::to_string(Number(0, 100000))});
    const int function = Number(0, functions);
    row.push_back(
        {"Function", function == 0 ? Pick({"", "0 - None"}) : std::to_string(function) + " - f"});
    row.push_back({"Position", std::to_string(Number(0, 1440))});
    row.push_back({"NumBytes", Pick({"1", "2", ""})});
    row.push_back({"Mnemonic", Mnemonic()});
    if (odd_ && Chance(15))
      row.push_back({"Event", Pick({"Short Press", "Button Stuck", "7", "Vacant"})});
    return row;
  }

  std::mt19937 random_;
  int dimming_chance_ = 8;
  bool odd_ = true;
};

ProjectFiles Files_Of(const fs::path &dir) {
  Workspace workspace;
  workspace.Project_Dir = dir;
  Set_Files(workspace);
  return workspace.Files;
}

Image_Buffers Image_Of(const fs::path &dir) {
  Image_Records image;
  EXPECT_TRUE(Read_Project_Image(Files_Of(dir), image).Ok());
  return Build_Image_Buffers(image);
}

bool Same(const Image_Buffers &a, const Image_Buffers &b) {
  return a.Bank == b.Bank && a.Esp32_1 == b.Esp32_1 && a.Esp32_2 == b.Esp32_2;
}

// What a file holds, read with pugixml alone: the oracle for the listed changes.
struct Raw_Files {
  pugi::xml_document devices;
  std::vector<std::map<std::string, std::string>> rules, functions;

  explicit Raw_Files(const fs::path &dir) {
    devices.load_string(Read_Whole_File(dir / "DALI_Access.xml").value_or("").c_str(),
                        Xml_Parse_Options);
    pugi::xml_document doc;
    doc.load_string(Read_Whole_File(dir / "DALI2_Access.xml").value_or("").c_str());
    Rows(doc.child("DALI2_Access").child("DALI2_SetAccess_Rules"), rules);
    Rows(doc.child("DALI2_Access").child("DALI2_Functions_Rules"), functions);
  }
  static void Rows(const pugi::xml_node &section,
                   std::vector<std::map<std::string, std::string>> &rows) {
    for (const pugi::xml_node &row : section.children("row")) {
      auto &values = rows.emplace_back();
      for (const pugi::xml_attribute &attribute : row.attributes())
        values[attribute.name()] = attribute.value();
    }
  }
  std::optional<std::string> Device_Text(const std::string &name) const {
    const pugi::xml_node element = devices.first_child().child(name.c_str());
    return element ? std::optional<std::string>(element.text().get()) : std::nullopt;
  }
};

std::optional<std::string> Attribute(const std::vector<std::map<std::string, std::string>> &rows,
                                     size_t row, const std::string &name) {
  if (row == 0 || row > rows.size())
    return std::nullopt;
  const auto found = rows[row - 1].find(name);
  return found == rows[row - 1].end() ? std::nullopt : std::optional(found->second);
}

// The device field as the window reads it from the raw text.
std::string Device_Field(const Raw_Files &files, int n, const std::string &column) {
  const std::string name = "DALI_ID_DEVICE_" + std::to_string(n);
  if (column == "Enable")
    return files.Device_Text(name) == "1" ? "Y" : "N";
  if (column == "Min-Max Value")
    return files.Device_Text(name + "_MIN_MAN_VALUE") == "1" ? "Y" : "N";
  return Check_ReCall_Level(files.Device_Text(name + "_RECALL_LEVEL").value_or(""));
}

// Checks that the change names a difference between the files before and after.
void Expect_Real(const Value_Change &change, const Raw_Files &before, const Raw_Files &after) {
  const std::string text = Change_Text(change);
  if (change.Place.rfind("Devices, DALI ID Device ", 0) == 0) {
    const int n = std::stoi(change.Place.substr(24));
    if (change.Column == "dimming mode") {
      const std::string name = "DALI_ID_DEVICE_" + std::to_string(n) + "_DIMMING_MODE";
      EXPECT_EQ(before.Device_Text(name), change.Old) << text;
      EXPECT_FALSE(after.Device_Text(name)) << text;
      EXPECT_FALSE(change.New) << text;
      return;
    }
    EXPECT_EQ(Device_Field(before, n, change.Column), change.Old) << text;
    EXPECT_EQ(Device_Field(after, n, change.Column), change.New) << text;
    EXPECT_NE(change.Old, change.New) << text;
    return;
  }
  const bool rules = change.Place.rfind("Rules row ", 0) == 0;
  ASSERT_TRUE(rules || change.Place.rfind("Functions row ", 0) == 0) << text;
  const size_t row = std::stoul(change.Place.substr(change.Place.rfind(' ') + 1));
  const auto &old_rows = rules ? before.rules : before.functions;
  const auto &new_rows = rules ? after.rules : after.functions;
  if (change.Whole_Row) {
    EXPECT_LE(row, old_rows.size()) << text;
    EXPECT_GT(row, new_rows.size()) << text;
    return;
  }
  if (change.Column == "Event") {
    EXPECT_EQ(Attribute(old_rows, row, "Event"), change.Old) << text;
    EXPECT_FALSE(Attribute(new_rows, row, "Event")) << text;
    return;
  }
  std::string name;
  for (size_t i = 0; i < (rules ? 12u : 7u); ++i)
    if ((rules ? Rule_Titles[i] : Function_Titles[i]) == change.Column)
      name = rules ? Rule_Names[i] : Function_Names[i];
  ASSERT_FALSE(name.empty()) << text;
  const auto old_value = Attribute(old_rows, row, name);
  if (name == "Enable") {
    EXPECT_EQ(old_value, change.Old) << text;
  } else {
    EXPECT_EQ(old_value.value_or(""), change.Old) << text;
  }
  ASSERT_TRUE(change.New) << text;
  // A row the write leaves out holds nothing: the change empties it.
  if (row > new_rows.size()) {
    EXPECT_EQ(*change.New, "") << text;
  } else {
    EXPECT_EQ(Attribute(new_rows, row, name).value_or(""), *change.New) << text;
  }
  EXPECT_NE(change.Old.value_or(""), *change.New) << text;
}

TEST(Import_Verdict, NoChangeListedMeansTheSameImagesAndEveryListedChangeIsThere) {
  Project_Generator generator(Seed);
  int unchanged = 0, image_changed = 0;
  for (int project = 0; project < Projects; ++project) {
    SCOPED_TRACE("project " + std::to_string(project) + " of seed " + std::to_string(Seed));
    generator.Plain(project % 3 == 0);
    TempDir dir, csv;
    dir.Write("DALI_Access.xml", generator.Devices());
    dir.Write("DALI2_Access.xml", generator.Rules_And_Functions());
    const Image_Buffers image_before = Image_Of(dir.Path());
    const Raw_Files before(dir.Path());
    ASSERT_FALSE(Export_Project(dir.Path(), csv.Path() / ""));
    const Import_Result dry =
        Import_Project(dir.Path(), csv.Path() / "", English_Messages(), '.', true);
    ASSERT_TRUE(dry.Ok()) << Problem_Text(dry.Problems.front());
    const Import_Result import =
        Import_Project(dir.Path(), csv.Path() / "", English_Messages(), '.');
    ASSERT_TRUE(import.Ok()) << Problem_Text(import.Problems.front());
    EXPECT_EQ(import.Changes, dry.Changes);
    const bool same_images = Same(Image_Of(dir.Path()), image_before);
    if (dry.Changes.empty()) {
      EXPECT_TRUE(same_images) << "no change listed, yet the images differ";
    }
    const Raw_Files after(dir.Path());
    for (const Value_Change &change : dry.Changes)
      Expect_Real(change, before, after);
    unchanged += dry.Changes.empty();
    image_changed += !same_images;
  }
  // The generator makes both kinds, or the test proves nothing.
  EXPECT_GE(unchanged, 5);
  EXPECT_GE(image_changed, 5);
}

} // namespace
