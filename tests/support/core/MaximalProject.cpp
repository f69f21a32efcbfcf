/*
 * Builds the XML text of three project files for tests and writes them into a folder.
 * Maximal_ParGen returns one fixed document. Maximal_DALI_Access and Maximal_DALI2_Access build
 * theirs in loops, taking each value from the row index by remainders, so neighbouring rows differ
 * and the rows cycle through each field's range. Write_Maximal_Project calls the three builders
 * and writes each result unchanged under a fixed file name.
 */
#include "support/core/MaximalProject.h"

#include <fstream>

std::string Maximal_ParGen() {
  return "<Par_Gen><MTCPs_IP1>192</MTCPs_IP1><MTCPs_IP2>168</MTCPs_IP2><MTCPs_IP3>0</MTCPs_IP3>"
         "<MTCPs_IP4>10</MTCPs_IP4><MTCPs_SUB1>255</MTCPs_SUB1><MTCPs_SUB2>255</MTCPs_SUB2>"
         "<MTCPs_SUB3>255</MTCPs_SUB3><MTCPs_SUB4>0</MTCPs_SUB4><MTCPs_EN_GAT>1</MTCPs_EN_GAT>"
         "<MTCPs_GAT1>192</MTCPs_GAT1><MTCPs_GAT2>168</MTCPs_GAT2><MTCPs_GAT3>0</MTCPs_GAT3>"
         "<MTCPs_GAT4>1</MTCPs_GAT4><MODBUS_SLAVE_BAUDRATE>7</MODBUS_SLAVE_BAUDRATE>"
         "<MODBUS_SLAVE_PARITY>2</MODBUS_SLAVE_PARITY>"
         "<MODBUS_SLAVE_IDDEVICE>10</MODBUS_SLAVE_IDDEVICE>"
         "<MODBUS_SLAVE_DALI_MAP>1</MODBUS_SLAVE_DALI_MAP>"
         "<DALI_CONSOLE_PORT>10001</DALI_CONSOLE_PORT><DALI_SWITCH_OFF>1</DALI_SWITCH_OFF>"
         "<DALI_TIMEOUT>60000</DALI_TIMEOUT><DALI_DISABLE_SCAN>0</DALI_DISABLE_SCAN>"
         "<DALI_ENABLE_DALI_2>1</DALI_ENABLE_DALI_2></Par_Gen><!--SW_VERSION = 1.401-->";
}

std::string Maximal_DALI_Access() {
  std::string text = "<DALI_Access>";
  for (int n = 0; n < 64; ++n) {
    const std::string device = "DALI_ID_DEVICE_" + std::to_string(n);
    // The entry is "0" for multiples of 3 and "1" otherwise: n = 0, 3, …, 63 give "0", so 22 of
    // the 64 devices hold "0" and 42 hold "1".
    text += "<" + device + ">" + (n % 3 ? "1" : "0") + "</" + device + ">";
    text +=
        "<" + device + "_MIN_MAN_VALUE>" + (n % 2 ? "1" : "0") + "</" + device + "_MIN_MAN_VALUE>";
    // Uses the same n % 3 choice as the device entry, so every device holding "0" gets the Min-Max
    // text.
    text += "<" + device + "_RECALL_LEVEL>" +
            (n % 3 ? "Recall Old Value Level for Switch" : "Recall Min-Max Level for Switch") +
            "</" + device + "_RECALL_LEVEL>";
  }
  return text + "</DALI_Access><!--SW_VERSION = 1.401-->";
}

std::string Maximal_Rule_Mnemonic(int row) {
  const std::string id = std::to_string(row);
  return "R" + id + "begin lamp of the north corridor, second floor, above the emergency exit R" +
         id + "end";
}

std::string Maximal_DALI2_Access() {
  std::string text = "<DALI2_Access><DALI2_Functions_Rules>";
  // Channel runs through groups 1 to 16 (row 15 gives 16, row 16 gives 1). Next_Function is row +
  // 1 except on every fifth row, which gets 0. Row 4 points to 5, row 5 to 0, and row 250 to 0, so
  // no row names a function past 250.
  for (int row = 1; row <= 250; ++row)
    text += "<row Function=\"Dim Up\" Condition=\"When Equal to Value\" Value=\"" +
            std::string(row % 2 ? "Short Press" : "12.5") + "\" Channel=\"DALI Group " +
            std::to_string(row % 16 + 1) + "\" Val=\"" + std::to_string(row % 256) +
            "\" Next_Function=\"" + std::to_string(row % 5 ? row + 1 : 0) +
            "\" Mnemonic=\"Function " + std::to_string(row) + "\"/>";
  text += "</DALI2_Functions_Rules><DALI2_SetAccess_Rules>";
  // Function is row % 250 + 1. Rows 1 to 249 name 2 to 250, row 250 names 1, and rows 251 to 256
  // name 2 to 7, so each named function exists. ChannelNumber stays in 0 to 63, Instance in 0 to
  // 31.
  for (int row = 1; row <= 256; ++row)
    text += "<row Enable=\"Y\" DeviceSensor=\"" + std::string(row % 2 ? "Sensor" : "Device") +
            "\" Type=\"" + (row % 2 ? "Push Button" : "Dimmer") + "\" ChannelNumber=\"" +
            std::to_string(row % 64) + "\" Instance=\"" + std::to_string(row % 32) +
            "\" Command=\"" + std::to_string(row % 256) +
            "\" TimeSend=\"60000\" TimeOut=\"5000\" Function=\"" + std::to_string(row % 250 + 1) +
            " - Function\" Position=\"" + std::to_string(row * 5) + "\" NumBytes=\"" +
            (row % 2 ? "2" : "1") + "\" Mnemonic=\"" + Maximal_Rule_Mnemonic(row) + "\"/>";
  return text + "</DALI2_SetAccess_Rules></DALI2_Access><!--SW_VERSION = 1.401-->";
}

void Write_Maximal_Project(const std::filesystem::path &dir) {
  // create_directories makes dir as well as dir/bin when they are missing, and does nothing when
  // they exist.
  std::filesystem::create_directories(dir / "bin");
  // Binary mode writes the bytes exactly as built, with no line-end translation.
  const auto write = [&dir](const char *name, const std::string &bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  };
  write("ParGen.xml", Maximal_ParGen());
  write("DALI_Access.xml", Maximal_DALI_Access());
  write("DALI2_Access.xml", Maximal_DALI2_Access());
}
