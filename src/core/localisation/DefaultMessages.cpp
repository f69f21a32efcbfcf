/*
 * Supplies the built-in English texts of the message table as one constexpr array of index/text
 * pairs, written in ascending index order and grouped by window or feature. Default_Message_Texts
 * hands the array out whole as a read-only span. A compile-time check walks the same array and
 * stops the build when an index repeats, goes backwards or reaches 2800, so the order written here
 * is the order every reader of the span sees. The Added_Message constants point into this array,
 * for example Values_Not_Kept at 2662 and Save_Anyway at 2663, so moving one of those indices here
 * means moving the matching constant too.
 */
#include "localisation/DefaultMessages.h"

// The built-in English texts. Every window takes its texts from the message
// table by number; the indices are grouped in blocks of 100 per window or
// feature. Indices that are not listed here carry a single blank.
static constexpr DefaultMessage kDefaultMessages[] = {
    // Main window
    {0, "Begin"},
    {1, "Step 1"},
    {2, "Step 2"},
    {3, "Step 3"},
    {4, "Step 4"},
    {9, "None Configuration Opened "},
    {10, "Use Step1 to open or create new configuration"},
    {11, "Opened Configuration of the Converter : "},
    {12, "Information"},
    {13, "Options"},
    {14, "Close Configurator"},
    {15, "New Configuration"},
    {16, "Open Configuration"},
    {17, "Update Device UDP"},
    {18, "Error! Project not Valid"},
    {19, "New Version Available. Click Here for more Details"},
    {20, "Set Communication"},
    {21, "DALI Access"},
    {22, "Create a new configuration for the device"},
    {23, "Open an exists configuration"},
    {24, "Set the main parameters of Protocols"},
    {25, "Select the DALI Device Present in the Network"},
    {26, "Update the actual Firmware and/or Configuration in the device"},

    // New Configuration window
    {100, "Create New Configuration"},
    {101, "Create New Configuration"},
    {102, "Name of the new Configuration"},
    {103, "OK"},
    {104, "Cancel"},
    {105, "Error! Name project is not valid"},
    {106, "Error! Name project is not valid because directory already exists"},
    {107, "Error! Name Project is not valid"},
    {108, "Insert here the name of new configuration"},
    {109, "Confirm the Name of new Configuration"},
    {110, "Cancel the New Configuration"},

    // Open Configuration window
    {200, "Open Configuration"},
    {201, "Open an Existing Configuration"},
    {202, "List of Avaliable Configurations"},
    {203, "OK"},
    {204, "Cancel"},
    {205, "Select from this list the configuration to open"},
    {206, "Open the Selected Configuration"},
    {207, "Cancel open of Configuration"},

    // Software Options window
    {300, "Software Options"},
    {301, "Software Options"},
    {302, "Language"},
    {303, "Connection Options"},
    {304, "Selected Language : "},
    {305, "Page "},
    {306, " / "},
    {307, "Previous"},
    {308, "Next"},
    {309, "Enable Internet Connection"},
    {310, "Check Software Update at Start of Program"},
    {311, "Check Available Update"},
    {312, "OK"},
    {313, "Cancel"},
    {314, "New Version Available. Click Here for more Details"},
    {315, "No Update Available"},
    {316, "Do you want to change the Language from "},
    {317, " to "},
    {318, "?"},
    {319, "Software Settings"},
    {320, "Jump into next field in the tables by pressing the Enter Key"},
    {321, "Enable Auto Size of Table Columns by Double Click"},

    // Set Communication window: title, buttons, address labels and hints
    {400, "Set Communication"},
    {401, "Set Communication Setting"},
    {402, "OK"},
    {403, "Cancel"},
    {405, "IP ADDRESS"},
    {406, "SUBNET Mask"},
    {407, "GATEWAY"},
    {409, "Collapse"},
    {410, "Expand"},
    {424, "Do you want to exit without saving changes?"},
    {425, "Confirm and Save the current configuration"},
    {426, "Exit and Discard the current configuration"},
    {427, "Insert first byte of IP Address"},
    {428, "Insert second byte of IP Address"},
    {429, "Insert third byte of IP Address"},
    {430, "Insert fourth byte of IP Address"},
    {431, "Insert first byte of SubNet Mask"},
    {432, "Insert second byte of SubNet Mask"},
    {433, "Insert third byte of SubNet Mask"},
    {434, "Insert fourth byte of SubNet Mask"},
    {435, "Enable/disable the Default Gateway"},
    {436, "Insert first byte of Default Gateway"},
    {437, "Insert second byte of Default Gateway"},
    {438, "Insert third byte of Default Gateway"},
    {439, "Insert fourth byte of Default Gateway"},

    // Set Communication window: DALI section
    {463, " DALI "},
    {464, "DALI Console Port"},
    {465, "Insert the Port to use with software DALI Console"},
    {466, "Error DALI!! DALI Console Port must be between 0 and 65535 and different from 10000"},

    // Set Communication window: Ethernet section and its range checks
    {468, " Ethernet "},
    {469, "Error Ethernet!! IP Address 1 must be between 0 and 255"},
    {470, "Error Ethernet!! IP Address 2 must be between 0 and 255"},
    {471, "Error Ethernet!! IP Address 3 must be between 0 and 255"},
    {472, "Error Ethernet!! IP Address 4 must be between 0 and 255"},
    {473, "Error Ethernet!! SUBNET Mask 1 must be between 0 and 255"},
    {474, "Error Ethernet!! SUBNET Mask 2 must be between 0 and 255"},
    {475, "Error Ethernet!! SUBNET Mask 3 must be between 0 and 255"},
    {476, "Error Ethernet!! SUBNET Mask 4 must be between 0 and 255"},
    {477, "Error Ethernet!! GATEWAY IP 1 must be between 0 and 255"},
    {478, "Error Ethernet!! GATEWAY IP 2 must be between 0 and 255"},
    {479, "Error Ethernet!! GATEWAY IP 3 must be between 0 and 255"},
    {480, "Error Ethernet!! GATEWAY IP 4 must be between 0 and 255"},

    // Set Communication window: DALI switch-off on time-out
    {553, "Switch Off DALI on TimeOut"},
    {554, "TimeOut (ms)"},
    {555, "Enable/disable TimeOut of other BUS communication"},
    {556, "TimeOut in milliseconds"},
    {557, "Error DALI!! TimeOut must be between 0 and 3600000 ms"},

    // Set Communication window: Modbus Slave section
    {580, " Modbus Slave "},
    {581, "Baudrate"},
    {582, "Parity"},
    {583, "ID Device"},
    {584, "Select the Baudrate of Modbus Slave serial"},
    {585, "Select the Parity of Modbus Slave serial"},
    {586, "Insert the ID Device for the Modbus Slave"},
    {587, "Error Modbus Slave!! ID Device must be between 1 and 247"},

    // DALI Access window: title and buttons of the Select Device page
    {600, "DALI Access"},
    {601, "Select the DALI Device Present in the  Network"},
    {602, "OK"},
    {603, "Cancel"},
    {604, "Select All"},
    {605, "Clear All"},
    {606, "Confirm and save the DeviceNet Slaves List"},
    {607, "Exit without save the DeviceNet Slaves List"},
    {608, "Select All DALI Device"},
    {609, "Unselect All DALI Device"},

    // DALI Access window: device names, one per short address
    {610, "DALI ID Device 0"},
    {611, "DALI ID Device 1"},
    {612, "DALI ID Device 2"},
    {613, "DALI ID Device 3"},
    {614, "DALI ID Device 4"},
    {615, "DALI ID Device 5"},
    {616, "DALI ID Device 6"},
    {617, "DALI ID Device 7"},
    {618, "DALI ID Device 8"},
    {619, "DALI ID Device 9"},
    {620, "DALI ID Device 10"},
    {621, "DALI ID Device 11"},
    {622, "DALI ID Device 12"},
    {623, "DALI ID Device 13"},
    {624, "DALI ID Device 14"},
    {625, "DALI ID Device 15"},
    {626, "DALI ID Device 16"},
    {627, "DALI ID Device 17"},
    {628, "DALI ID Device 18"},
    {629, "DALI ID Device 19"},
    {630, "DALI ID Device 20"},
    {631, "DALI ID Device 21"},
    {632, "DALI ID Device 22"},
    {633, "DALI ID Device 23"},
    {634, "DALI ID Device 24"},
    {635, "DALI ID Device 25"},
    {636, "DALI ID Device 26"},
    {637, "DALI ID Device 27"},
    {638, "DALI ID Device 28"},
    {639, "DALI ID Device 29"},
    {640, "DALI ID Device 30"},
    {641, "DALI ID Device 31"},
    {642, "DALI ID Device 32"},
    {643, "DALI ID Device 33"},
    {644, "DALI ID Device 34"},
    {645, "DALI ID Device 35"},
    {646, "DALI ID Device 36"},
    {647, "DALI ID Device 37"},
    {648, "DALI ID Device 38"},
    {649, "DALI ID Device 39"},
    {650, "DALI ID Device 40"},
    {651, "DALI ID Device 41"},
    {652, "DALI ID Device 42"},
    {653, "DALI ID Device 43"},
    {654, "DALI ID Device 44"},
    {655, "DALI ID Device 45"},
    {656, "DALI ID Device 46"},
    {657, "DALI ID Device 47"},
    {658, "DALI ID Device 48"},
    {659, "DALI ID Device 49"},
    {660, "DALI ID Device 50"},
    {661, "DALI ID Device 51"},
    {662, "DALI ID Device 52"},
    {663, "DALI ID Device 53"},
    {664, "DALI ID Device 54"},
    {665, "DALI ID Device 55"},
    {666, "DALI ID Device 56"},
    {667, "DALI ID Device 57"},
    {668, "DALI ID Device 58"},
    {669, "DALI ID Device 59"},
    {670, "DALI ID Device 60"},
    {671, "DALI ID Device 61"},
    {672, "DALI ID Device 62"},
    {673, "DALI ID Device 63"},

    // DALI Access window: device table headers
    {758, "DALI ID Device"},
    {759, "Enable"},
    {762, "Min-Max Value"},
    {763, "Recall Level"},

    // Update window
    {802, "Update Device by Ethernet (UDP)"},
    {803, "Update Device Using the Ethernet Port"},
    {806, "Insert the IP Address of Device"},
    {814, "Select Update Options"},
    {815, "Firmware + Configuration"},
    {816, "Firmware"},
    {817, "Configuration"},
    {818, "Read Back"},
    {819, "Cancel"},
    {820, "Execute Update Firmware"},
    {821, "Insert first byte of IP Address"},
    {822, "Insert second byte of IP Address"},
    {823, "Insert third byte of IP Address"},
    {824, "Insert fourth byte of IP Address"},
    {832, "Select the operation to do in update"},
    {833, "Enable or disable the possibility to read back the Firmware/Configuration"},
    {834, "Exit without to do the Update"},
    {835, "Start the update of Device"},
    {836, "Device Not Found!"},
    {837, "Error!!! Check the Ip Address"},

    // Table row helpers: copy, paste, insert, delete
    {900, "Row Already used. Do you want to overwrite the values?"},
    {901, "Error in the Copy values!!! Copy a valid row before Paste it"},
    {902, "Error!!! Copy a valid row before Paste it"},

    // Texts added by this configurator: the project notes (check/CheckMessages.h), the update
    // history's reasons (history/HistoryReasons.h), the import's change list and refusals
    // (exchange/ExchangeWords.h) and the labels of the file dialogs (gui widgets/FileDialogs.h)
    {1100, "rule %d"},
    {1101, "function %d"},
    {1102, "device %d"},
    {1103, "The periodic requests of %s rules need %s of the DALI line: the line cannot carry "
           "this polling. Lengthen Time Send or drop requests."},
    {1104, "The periodic requests of %s rules take %s of the DALI line, more than %s; replies "
           "and commands will wait."},
    {1105, "Time Send 0: these rules make no periodic request and are not counted in the line "
           "load (%s)."},
    {1106, "These rules store into the same element %s of the internal data array; each "
           "overwrites the others' data."},
    {1107, "Next Function loops (%s): the chain never ends."},
    {1108, "Next Function %s points at an empty row."},
    {1109, "Function %s points at an empty row."},
    {1110, "No enabled rule reaches these functions, directly or through Next Function; they "
           "never run."},
    {1111, "The rule asks control gear %s, which is not selected on the Select Device page."},
    {1112, "These rules ask the same object (%s %s, channel %s, instance %s) the same command %s."},
    {1113, "The list ends at function %s, which has no Function; DALI Access drops these rows at "
           "its next OK."},
    {1114, "The list ends at rule %s, which has no Dev/Sen; DALI Access drops these rows at its "
           "next OK."},
    {1115, "Set Communication was never confirmed for this project: without ParGen.xml the device "
           "gets baud rate 0, Modbus slave address 0 and IP address 192.168.2.205, not the values "
           "that window shows. Open Set Communication and press OK to send those."},
    {1116, "added: %s"},
    {1117, "removed: %s"},
    {1120, "exit status %d"},
    {1121, "ended by signal %d"},
    {1122, "still running after %d s"},
    {1123, "not started: %s"},
    {1124, "wine is needed"},
    {1125, "the name is no record name of this program"},
    {1126, "it is a link, not a record folder"},
    {1127, "it is not a folder"},
    {1128, "its %s is a link, not a file of the record"},
    {1129, "its %s is missing"},
    {1130, "its %s cannot be read: %s"},
    {1131, "its %s lists no %s"},
    {1132, "its %s is not a plain file"},
    {1133, "its %s has %d bytes, not the %d recorded"},
    {1134, "its %s is not the file recorded (its bytes differ)"},
    {1135, "its %s is not well-formed XML (%s at line %d)"},
    {1136, "its %s is no update record of this program"},
    {1137, "its %s gives an unknown kind \"%s\""},
    {1138, "its %s names a file \"%s\" that a record does not hold"},
    {1139, "Cannot read \"%s\": %s."},
    {1140, "it does not exist"},
    {1141, "it cannot be read"},
    {1142, "record %s: %s"},
    {1143, "cannot create \"%s\": %s"},
    {1144, "\"%s\" is a link, not the project's own history folder"},
    {1145, "\"%s\" is not a folder"},
    {1146, "cannot read \"%s\": %s"},
    {1147, "cannot look at \"%s\": %s"},
    {1148, "another record has the number %d"},
    {1149, "record %s holds no image: the project did not compile when it was kept"},
    {1150, "not in the file"},
    {1151, "not kept by the tables"},
    {1152, "dimming mode"},
    {1153, "Event"},
    {1154, "whole row"},
    {1155, "no values"},
    {1156, "the table holds %d rules"},
    {1157, "the table holds %d functions"},
    {1158, "the function list ends at the first row without Function"},
    {1159, "the rule list ends at the first row without Dev/Sen"},
    {1160, "1 value changes."},
    {1161, "%d values change."},
    {1162, "Devices, %s"},
    {1163, "%s, cell %s: %s"},
    {1164, "%s, row %s: %s"},
    {1165, "the text is not UTF-8; save the file as CSV in UTF-8"},
    {1166, "the text holds an invisible byte-order mark (U+FEFF); type the value again"},
    {1167, "a column without a title holds values"},
    {1168, "unknown column title \"%s\""},
    {1169, "the column \"%s\" appears twice"},
    {1170, "the column \"%s\" is missing"},
    {1171, "the sheet holds no header row"},
    {1172, "the file holds no header row"},
    {1173, "%d fields where the header row has %d"},
    {1174, "N must be %d: rows are numbered 1, 2, 3 ... from the top"},
    {1175, "\"%s\" names no device; \"%s\" to \"%s\" do"},
    {1176, "%s has a row already"},
    {1177, "%s must be Y or N"},
    {1178, "Recall Level must be one of %s"},
    {1179, "no row for the devices with address %s"},
    {1180, "Dev/Sen cannot be empty: the rule list ends at the first rule without one, and the "
           "rules below it would be lost"},
    {1181, "Dev/Sen must be %s"},
    {1182, "the Type of a Device must be one of %s"},
    {1183, "the Type of a Sensor must be one of %s"},
    {1184, "Num Bytes must be empty or %s"},
    {1185, "Function cannot be empty: the function list ends at the first row without one, and "
           "the rows below it would be lost"},
    {1186, "Function must be one of %s"},
    {1187, "Condition must be one of %s"},
    {1188, "Channel must be empty or one of \"DALI Channel 0\" .. \"DALI Channel 63\", \"DALI "
           "Group 1\" .. \"DALI Group 16\", \"DALI Broadcast\""},
    {1189, "more than %d %s; the table holds %d"},
    {1190, "Look in:"},
    {1191, "File name:"},
    {1192, "Files of type:"},
    {1193, "Open"},
    {1194, "Save"},
    {1195, "Cancel"},

    // Set Communication window: Modbus Slave register map
    {1264, "Map each DALI Device in a Register"},
    {1265, "Enable/Disable the possibility to map each DALI Device in a Modbus Register"},

    // Set Communication window: DALI scan and DALI 2 options
    {1290, "Disable DALI Scan"},
    {1291, "Disable the DALI Scan"},
    {1292, "Enable DALI 2"},
    {1293, "Enable the DALI 2 protocol"},

    // DALI Access window: input rules table headers and hints
    {2500, "N"},
    {2501, "Enable"},
    {2502, "Dev/Sen"},
    {2503, "Type"},
    {2504, "Ch. Number"},
    {2505, "Instance"},
    {2507, "Time Send"},
    {2508, "TimeOut"},
    {2509, "Position"},
    {2510, "Command"},
    {2513, "Function"},
    {2514, "Mnemonic"},
    {2515, "Enable/Disable the DALI Rule"},
    {2516, "Select the DALI object, Device or Sensor"},
    {2517, "Select the Type of DALI Device or Sensor"},
    {2518, "Insert the DALI Channel Number, from 0 to 63"},
    {2519, "Instance the DALI Instance, from 0 to 31"},
    {2521, "Insert the Time for DALI request expressed in milliseconds"},
    {2522, "Insert the TimeOut of DALI data"},
    {2523, "Insert the Index of Internal Data Array"},
    {2524, "Insert the DALI Commond, from 0 to 255"},
    {2527, "Insert the Function"},
    {2528, "Insert a description of DALI Rule"},

    // DALI Access window: input rules checks
    {2529, "Set Access - Error Row %d!! The Type selected is not compatible with the Device"},
    {2530, "Set Access - Error Row %d!! The Type selected is not compatible with the Sensor"},
    {2531, "Set Access - Error Row %d!! Channel Number Must be Between 0 and 63"},
    {2532, "Set Access - Error Row %d!! Instance Must be Between 0 and 255"},
    {2533, "Set Access - Error Row %d!! Time Send Must be Between 0 and 100000000 milliseconds"},
    {2534, "Set Access - Error Row %d!! TimeOut Must be Between 0 and 100000000 milliseconds"},
    {2535, "Set Access - Error Row %d!! Position Must be Between 0 and %d"},
    {2536, "Set Access - Error Row %d!! Command Must be Between 0 and 255"},

    // DALI Access window: functions table headers and hints
    {2539, "N"},
    {2540, "Function"},
    {2541, "Condition"},
    {2542, "Event / Value"},
    {2543, "Next Function"},
    {2544, "Mnemonic"},
    {2545, "Select the Function to use"},
    {2546, "Select the Condition to use"},
    {2547, "Select the Event or Insert the Value to use with Condition"},
    {2548, "Insert the Index of Next Function to Execute, 0 if no more Function must be Execute"},
    {2549, "Insert a description of Function"},

    // DALI Access window: functions checks
    {2550, "Functions - Error Row %d!! Condition cannot be empty"},
    {2551, "Functions - Error Row %d!! Value must be a valid float value"},
    {2552, "Functions - Error Row %d!! Next Function must be between 0 and %d"},

    // DALI Access window: input rules function check
    {2553, "Set Access - Error Row %d!! Function Must be between 0 and %d"},

    // DALI Access window: row delete confirmation
    {2554, "Are you sure to delete the Row number %d"},

    // DALI Access window: page captions
    {2555, "Select Device"},
    {2556, "Set Access"},
    {2557, "Functions"},

    // DALI Access window: input rules Num Bytes column
    {2558, "Num Bytes"},
    {2559, "Select the Number of Bytes, only for Sensor"},

    // DALI Access window: functions Channel and Brightness columns
    {2560, "Channel"},
    {2561, "Brightness"},
    {2562, "Select the DALI Channel"},
    {2563, "Insert the DALI Brightness, from 0 to 255"},

    // DALI Access window: functions event and condition checks
    {2564,
     "Function - Error Row %d!! Condition for this Event / Value must be \"When Equal to Value\""},
    {2565, "Function - Error Row %d!! Condition for this Event / Value must be \"NAND Logic with "
           "Value\""},
    {2566,
     "Function - Error Row %d!! Condition for this Event / Value must be \"AND Logic with Value\""},

    // Added beyond the original texts (2600-2649). Set Communication and DALI Access: a file
    // changed on disk since the window loaded it (the files are named below the text).
    {2600, "A file of this window was changed on disk after the window loaded it. Do you want to "
           "write over it with the values shown?"},

    // Texts added by this configurator (localisation/AddedMessages.h)
    {2650, "Functions - Row %d has no Function, so the list ends there: the values from there "
           "on are not saved (rows with values: %d). Save anyway?"},
    {2651, "Set Access - Row %d has no Dev/Sen, so the list ends there: the values from there "
           "on are not saved (rows with values: %d). Save anyway?"},
    {2652, "1 note on this project"},
    {2653, "%d notes on this project"},
    {2654, "Project Notes"},
    {2655, "Close"},
    {2656, "Error"},
    {2657, "Confirm"},
    {2658, "Warning"},
    {2659, "Yes"},
    {2660, "No"},
    {2661, "OK"},
    {2662, "The project files hold values these tables do not keep; saving drops them:"},
    {2663, "Save anyway?"},

    {2674, "Nothing was pasted: %s in row %d takes only an item of its list (Y or N for a check "
           "box), not \"%s\"."},
    {2675, "Nothing was pasted: %s in row %d cannot be changed."},
    {2676, "Nothing was pasted: the copied cells (%d rows, %d columns) reach beyond the end of the "
           "table."},

    // Update window: starting the updater and how it ended
    {2680, "The updater is running: the configurator waits until it ends, at most %d s."},
    {2681, "The updater could not be started:"},
    {2682, "It is a Windows program: install wine to run it on this system."},
    {2683, "The updater ended with exit status %d."},
    {2684, "The updater was ended by signal %d."},
    {2685, "The updater is still running after %d s; the configurator no longer waits for it."},
    {2686, "Set Communication was never confirmed for this project (it has no ParGen.xml): the "
           "device would get baud rate 0, Modbus slave address 0 and IP address 192.168.2.205, not "
           "the values that window shows. Send the configuration anyway?"},

    // DALI Access window: Export and Import of the tables as a workbook or CSV files (the
    // block 2700-2749 is reserved for them)
    {2700, "Export"},
    {2701, "Import"},
    {2702, "Write the tables as shown to a workbook (.xlsx) or to CSV files"},
    {2703, "Read a workbook (.xlsx) or CSV files into the tables; OK then checks and saves them"},
    {2704, "Export the DALI tables"},
    {2705, "Import the DALI tables"},
    {2706, "Workbook (*.xlsx)"},
    {2707, "CSV files devices.csv, rules.csv, functions.csv in the chosen folder (*.csv)"},
    {2708, "The tables could not be exported:"},
    {2709, "The file was not imported; the tables are unchanged:"},
    {2710, "These values change in the tables:"},
    {2711, "Put them into the tables? OK then checks and saves them."},
    {2712, "The file holds the values the tables show: nothing changes."},
    {2713, "... and %d more"},
    {2714, "%s exists already. Do you want to replace it?"},
    {2715, "These files exist already in %s: %s. Do you want to replace them?"},
    {2716, "Choose a workbook (.xlsx) or one of the CSV files devices.csv, rules.csv, "
           "functions.csv: \"%s\" is neither."},

    // Texts added by this configurator: the update history (history/HistoryMessages.h)
    {2750, "Updated %s to %s - unchanged since"},
    {2751, "Updated %s to %s - changed since (1 change)"},
    {2752, "Updated %s to %s - changed since (%d changes)"},
    {2753, "Updated %s to %s - the project cannot be compared now"},
    {2754, "Update History"},
    {2755, "Updates of this project, newest first"},
    {2756, "No."},
    {2757, "Date"},
    {2758, "Device"},
    {2759, "Option"},
    {2760, "Updater"},
    {2761, "Changes from the selected record to the project now"},
    {2762, "Restore"},
    {2763, "Close"},
    {2764, "Put back the project files of record %d? The present files are kept as a record "
           "first."},
    {2765, "Restored record %d. The files it replaced are kept as record %d."},
    {2766, "No changes: the project compiles to what this record holds"},
    {2767, "kept before a restore"},
    {2768, "Record %s left out: %s"},
    {2769, "Nothing was restored: %s"},
    {2770, "Put the project files of the selected record back"},
    {2771, "The update was not recorded: %s"},
    {2772, "The updater started before is still running. Start the next update once it has ended."},
    {2773, "The update of %s to %s did not end well (%s)"},
    {2785, "Rules row %d"},
    {2786, "Functions row %d"},
    {2787, "rule entry %d"},
};

// Checks at compile time that the table stays sorted, holds no duplicate index and keeps within 0
// to 2799. It is constexpr so that static_assert can call it, which means a mistake in the table
// fails the build instead of turning up while the program runs. A sorted, duplicate-free table
// gives each index exactly one default text.
static constexpr bool Strictly_Ascending_In_Range() {
  // Starting at -1 lets index 0, the first entry, pass, since 0 <= -1 is false. It also rules out
  // negative indices: a negative first index is at most -1, and any later negative one falls below
  // the index before it.
  int previous = -1;
  // Visits the entries in the order they are written, so the check concerns the source order, not
  // just the set of numbers: a table holding the right indices in a shuffled order still fails.
  for (const DefaultMessage &m : kDefaultMessages) {
    // Two conditions end the walk: an index not above the previous one, or an index at or beyond
    // 2800. The pair 2786 then 2787 passes. Two entries both numbered 103 fail at the second,
    // since 103 <= 103. Writing 1118 after 1120 fails at 1118, since 1118 <= 1120. A new entry
    // 2800 fails the upper bound even when it comes last, after 2787.
    if (m.index <= previous || m.index >= 2800) {
      // Returns on the first failing entry, so the static_assert shows its one fixed message and
      // does not say which index failed; comparing each entry with its neighbours finds it.
      return false;
    }
    // Updated only after an entry passes both tests, so each index is compared with its direct
    // predecessor in the array.
    previous = m.index;
  }
  // Reached only when every entry passed, so all indices lie in 0 to 2799 in strictly rising
  // order.
  return true;
}

// A new text goes in at its numeric place: 2788 after 2787 at the end, 1118 between 1117 and 1120,
// and 2664 between 2663 and 2674. Appending it at the end of the array whatever its number fails
// this assertion unless the number is above 2787. An index of 2800 or more also needs the limit in
// Strictly_Ascending_In_Range raised.
static_assert(Strictly_Ascending_In_Range(), "default messages must be ascending and below 2800");

// Hands out the array itself, not a copy: the span views the static constexpr array, so it stays
// valid for the whole run of the program. Its size is the number of listed entries, not 2800, and
// the entries keep the ascending order checked above. Several texts hold %d and %s conversions,
// for example 2535 with two %d and 1163 with three %s. Editing a text should keep their count,
// kind and order, since such conversions take their values in the order they appear.
std::span<const DefaultMessage> Default_Message_Texts() {
  // The array converts implicitly to std::span<const DefaultMessage>, which takes its length from
  // the array type.
  return kDefaultMessages;
}
