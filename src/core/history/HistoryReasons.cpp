/*
 * Puts an English reason or updater ending from the update history into the words of a message
 * table. Templates lists History_Reasons indices 1120-1149, and Reason_In_Words takes them in that
 * order.
 */
#include "history/HistoryReasons.h"

#include "localisation/ReasonWords.h"

namespace {
namespace R = History_Reasons;
// Most particular first: "record %s: %s" would read any reason that starts so.
constexpr int Templates[] = {
    R::Exit_Status,           R::Ended_By_Signal,       R::Still_Running,
    R::Not_Started,           R::Wine_Needed,           R::Not_A_Record_Name,
    R::Link_Not_Record,       R::Not_A_Folder,          R::File_Is_Link,
    R::File_Missing,          R::File_Unreadable,       R::Lists_No_Image,
    R::File_Not_Plain,        R::File_Size_Differs,     R::File_Bytes_Differ,
    R::Manifest_Not_Xml,      R::Manifest_Not_Record,   R::Manifest_Unknown_Kind,
    R::Manifest_Foreign_File, R::Cannot_Read_Path,      R::Path_Missing,
    R::Path_Unreadable,       R::Cannot_Create,         R::History_Is_Link,
    R::History_Not_Folder,    R::Cannot_List,           R::Cannot_Look_At,
    R::Number_Taken,          R::Record_Holds_No_Image, R::Record_Problem,
};
} // namespace

// Entry_Added and Entry_Removed are not in Templates, so this call does not look for them.
std::string History_Reason_In_Words(const std::string &english, const MessageTable &messages) {
  return Reason_In_Words(english, Templates, messages);
}
