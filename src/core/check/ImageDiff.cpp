/*
 * Compares two configurations, each given as a project folder or a single image file, and lists
 * their differences as Config_Change entries. Load_Diff_Side compiles a folder into image buffers,
 * or reads a file whose size tells its kind. Diff_Configurations settles on one image kind and
 * finds the rule, function, parameter and device blocks in both buffers. It compares table entries
 * field by field, parameters by named field, and device words flag by flag; bytes no field shows
 * are reported as runs. Change_Text renders one change as a line, and User_Changes drops the
 * changes marked Derived.
 */
#include "check/ImageDiff.h"

#include <cstring>
#include <functional>

#include "common/InputFile.h"
#include "common/PathText.h"
#include "image/CompileProject.h"
#include "image/ImageDecode.h"
#include "image/ImageFiles.h"
#include "image/ImageText.h"
#include "shell/Workspace.h"
#include "shell/WorkspaceFolders.h"

namespace fs = std::filesystem;
namespace L = Image_Layout;
namespace P = Image_Layout::Param;

namespace {

// Esp32_2 falls out of the switch to the final return, so every kind yields a name; File_Size and
// Buffer use the same pattern.
const char *File_Name(Image_File_Kind kind) {
  switch (kind) {
  case Image_File_Kind::Bank:
    return Bank_File_Name;
  case Image_File_Kind::Esp32_1:
    return Esp32_1_File_Name;
  case Image_File_Kind::Esp32_2:
    break;
  }
  return Esp32_2_File_Name;
}

size_t File_Size(Image_File_Kind kind) {
  switch (kind) {
  case Image_File_Kind::Bank:
    return L::Bank_Size;
  case Image_File_Kind::Esp32_1:
    return L::Esp32_1_Size;
  case Image_File_Kind::Esp32_2:
    break;
  }
  return L::Esp32_2_Size;
}

const std::string &Buffer(const Image_Buffers &images, Image_File_Kind kind) {
  switch (kind) {
  case Image_File_Kind::Bank:
    return images.Bank;
  case Image_File_Kind::Esp32_1:
    return images.Esp32_1;
  case Image_File_Kind::Esp32_2:
    break;
  }
  return images.Esp32_2;
}

// Where each block lies in an image file of one kind; nullptr for a block the file lacks.
struct Blocks {
  const uint8_t *Rules = nullptr;
  const uint8_t *Functions = nullptr;
  const uint8_t *Parameters = nullptr;
  const uint8_t *Devices = nullptr;
};

// Bank holds rules at 0, functions after them, parameters at Bank_Parameter_Offset and devices
// right after the parameters. Esp32_1 holds only parameters. Esp32_2 holds rules, functions and
// devices back to back with no parameter block.
Blocks Blocks_Of(const std::string &bytes, Image_File_Kind kind) {
  const auto *at = reinterpret_cast<const uint8_t *>(bytes.data());
  switch (kind) {
  case Image_File_Kind::Bank:
    return {at, at + L::Rule_Table_Size, at + L::Bank_Parameter_Offset,
            at + L::Bank_Parameter_Offset + L::Parameter_Size};
  case Image_File_Kind::Esp32_1:
    return {nullptr, nullptr, at, nullptr};
  case Image_File_Kind::Esp32_2:
    break;
  }
  return {at, at + L::Rule_Table_Size, nullptr, at + L::Rule_Table_Size + L::Function_Table_Size};
}

// Joins bytes with spaces; substr(2) drops the first two characters of each Hex_Text result.
std::string Byte_List(const uint8_t *bytes, size_t size) {
  std::string text;
  for (size_t i = 0; i < size; ++i)
    text += (i ? " " : "") + Hex_Text(bytes[i], 2).substr(2);
  return text;
}

using Changes = std::vector<Config_Change>;
using Place = Config_Change::Place;
using Kind = Config_Change::Kind;

// One change per run of differing bytes that `skip` does not exclude: the bytes themselves for a
// short run, only the range for a long one.
void Byte_Runs(const Config_Change &where, const uint8_t *a, const uint8_t *b, size_t size,
               const std::function<bool(size_t)> &skip, Changes &changes) {
  constexpr size_t Shown_Bytes = 8;
  // Skips equal or excluded bytes; a run grows while bytes differ and are not excluded. Bytes 4 to
  // 6 differing give "bytes 4..6" with both sides listed. A run of 20 gives only "20 bytes differ"
  // in To, and Change_Text prints To alone when From is empty.
  size_t offset = 0;
  while (offset < size) {
    if (a[offset] == b[offset] || skip(offset)) {
      ++offset;
      continue;
    }
    size_t end = offset + 1;
    while (end < size && a[end] != b[end] && !skip(end))
      ++end;
    const size_t count = end - offset;
    Config_Change change = where;
    change.What = Kind::Bytes;
    change.Field = std::string("byte") + (count > 1 ? "s " : " ") + std::to_string(offset);
    if (count > 1)
      change.Field += ".." + std::to_string(end - 1);
    if (count <= Shown_Bytes) {
      change.From = Byte_List(a + offset, count);
      change.To = Byte_List(b + offset, count);
    } else {
      change.To = std::to_string(count) + " bytes differ";
    }
    changes.push_back(std::move(change));
    offset = end;
  }
}

// The fields a rule of its kind has: the event and the two-byte flag belong to sensors.
std::vector<Image_Field> Fields_Of_Its_Kind(const Rule_Record &rule) {
  std::vector<Image_Field> fields = Rule_Fields(rule);
  // Every rule that is not of Kind 1 loses both named fields.
  if (rule.Kind != 1)
    std::erase_if(fields, [](const Image_Field &field) {
      return std::string_view(field.Name) == "event" || std::string_view(field.Name) == "flags";
    });
  return fields;
}

// The row a rule entry is named by: the project's row on the side that holds it, or on the
// other side when only that one tells its rows, else the entry.
Config_Change Rule_Place(size_t entry, const Diff_Side &side, const Diff_Side &other) {
  Config_Change change;
  // Rule_Rows gives the project row of each entry, and a value above 0 means known. An image-file
  // side has none, so the entry number + 1 is used and Row_Is_Entry makes Change_Text say "rule
  // entry".
  change.Where = Place::Rule;
  for (const Diff_Side *rows : {&side, &other})
    if (entry < rows->Rule_Rows.size() && rows->Rule_Rows[entry] > 0) {
      change.Row = rows->Rule_Rows[entry];
      return change;
    }
  change.Row = static_cast<int>(entry) + 1;
  change.Row_Is_Entry = true;
  return change;
}

// Entries of a rule or function table. An entry of zeros is unused, so one side's zeros against
// the other's entry is an entry added or removed; two entries are compared field by field.
template <class Decode, class Fields, class Name>
void Diff_Table(const uint8_t *a, const uint8_t *b, size_t count, size_t entry_size, Decode decode,
                Fields fields, Name place_of, Changes &changes) {
  // Identical entries are skipped, so an entry that is all zeros on both sides never reaches the
  // added and removed cases.
  for (size_t n = 0; n < count; ++n) {
    const uint8_t *entry_a = a + n * entry_size;
    const uint8_t *entry_b = b + n * entry_size;
    if (std::memcmp(entry_a, entry_b, entry_size) == 0)
      continue;
    // The entry exists only on the second side, so it is named from that side (place_of with
    // false).
    if (Is_Zero(entry_a, entry_size)) {
      Config_Change change = place_of(n, false);
      change.What = Kind::Added;
      change.To = Entry_Text(fields(decode(entry_b)));
      changes.push_back(std::move(change));
      continue;
    }
    // Named from the first side, which is correct for a removal; a changed entry is named again
    // below from the second side.
    Config_Change place = place_of(n, true);
    if (Is_Zero(entry_b, entry_size)) {
      place.What = Kind::Removed;
      place.From = Entry_Text(fields(decode(entry_a)));
      changes.push_back(std::move(place));
      continue;
    }
    place = place_of(n, false);
    const std::vector<Image_Field> fields_a = fields(decode(entry_a));
    const std::vector<Image_Field> fields_b = fields(decode(entry_b));
    const auto value_in = [](const std::vector<Image_Field> &list, std::string_view name) {
      for (const Image_Field &field : list)
        if (name == field.Name)
          return std::optional<std::string>(field.Value);
      return std::optional<std::string>();
    };
    bool field_differs = false;
    // Fields of either side, by name: a rule that changed its kind gains or loses some.
    std::vector<Image_Field> all = fields_a;
    for (const Image_Field &field : fields_b)
      if (!value_in(fields_a, field.Name))
        all.push_back(field);
    for (const Image_Field &field : all) {
      const auto from = value_in(fields_a, field.Name), to = value_in(fields_b, field.Name);
      if (from == to)
        continue;
      Config_Change change = place;
      change.Field = field.Name;
      change.From = from.value_or("none");
      change.To = to.value_or("none");
      change.Unit = field.Unit;
      changes.push_back(std::move(change));
      field_differs = true;
    }
    // Bytes that no field shows (spare bytes, another bit pattern of the same float).
    if (!field_differs)
      Byte_Runs(
          place, entry_a, entry_b, entry_size, [](size_t) { return false; }, changes);
  }
}

// Worked out by the compiler, or fixed: no user sets these.
bool Is_Derived_Parameter(std::string_view name) {
  for (const std::string_view derived :
       {"internal data length", "rule count", "version", "device block address",
        "rule table address", "function table address", "web files address"})
    if (name == derived)
      return true;
  return false;
}

void Diff_Parameters(const uint8_t *a, const uint8_t *b, Changes &changes) {
  const Parameter_Record block_a = Decode_Parameters(a);
  const Parameter_Record block_b = Decode_Parameters(b);
  const std::vector<Image_Field> fields_a = Parameter_Fields(block_a);
  const std::vector<Image_Field> fields_b = Parameter_Fields(block_b);
  // Fields are paired by position, and each change takes its name and unit from the first side's
  // field.
  for (size_t i = 0; i < fields_a.size(); ++i)
    if (fields_a[i].Value != fields_b[i].Value) {
      Config_Change change;
      change.Field = fields_a[i].Name;
      change.From = fields_a[i].Value;
      change.To = fields_b[i].Value;
      change.Unit = fields_a[i].Unit;
      change.Derived = Is_Derived_Parameter(fields_a[i].Name);
      changes.push_back(std::move(change));
    }
  // Excludes the four checksum bytes and every byte a named field covers, so the byte scan reports
  // only bytes no field shows.
  const auto in_field = [&fields_a](size_t offset) {
    if (offset >= P::Checksum && offset < P::Checksum + 4)
      return true;
    for (const Image_Field &field : fields_a)
      if (offset >= field.Offset && offset < field.Offset + field.Width)
        return true;
    return false;
  };
  Byte_Runs(Config_Change{}, a, b, L::Parameter_Size, in_field, changes);
  // A changed field changes the sum too; the checksum is news only when one is wrong.
  const std::string checksum_a = Checksum_Text(block_a);
  const std::string checksum_b = Checksum_Text(block_b);
  // Every field change also changes the sum, so the checksum is reported only when at least one
  // side's sum is wrong, and it is marked Derived.
  if (checksum_a != checksum_b && !(Checksum_Right(block_a) && Checksum_Right(block_b))) {
    Config_Change change;
    change.Field = "checksum";
    change.From = checksum_a;
    change.To = checksum_b;
    change.Derived = true;
    changes.push_back(std::move(change));
  }
}

void Diff_Devices(const uint8_t *a, const uint8_t *b, Changes &changes) {
  // named is the union of all flag masks; bits outside it are compared together as "other bits".
  uint16_t named = 0;
  for (const Device_Flag_Name &flag : Device_Flag_Names)
    named |= flag.Mask;
  for (size_t n = 0; n < L::Device_Word_Count; ++n) {
    const uint16_t word_a = Decode_Device_Word(a, n);
    const uint16_t word_b = Decode_Device_Word(b, n);
    Config_Change device;
    device.Where = Place::Device;
    // Device rows are the word index n, from 0; Change_Text prints it as "DALI ID Device n".
    device.Row = static_cast<int>(n);
    for (const Device_Flag_Name &flag : Device_Flag_Names)
      if ((word_a & flag.Mask) != (word_b & flag.Mask)) {
        Config_Change change = device;
        change.Field = flag.Name;
        change.From = (word_a & flag.Mask) ? "yes" : "no";
        change.To = (word_b & flag.Mask) ? "yes" : "no";
        changes.push_back(std::move(change));
      }
    if ((word_a & ~named) != (word_b & ~named)) {
      Config_Change change = device;
      change.Field = "other bits";
      change.From = Hex_Text(word_a & ~named, 4);
      change.To = Hex_Text(word_b & ~named, 4);
      changes.push_back(std::move(change));
    }
  }
  // The device words are already compared flag by flag, so the block scan skips their 2 *
  // Device_Word_Count bytes.
  const auto in_word = [](size_t offset) {
    return offset >= L::Device_Words_Offset &&
           offset < L::Device_Words_Offset + 2 * L::Device_Word_Count;
  };
  Config_Change block;
  block.Where = Place::Device_Block;
  Byte_Runs(block, a, b, L::Device_Block_Size, in_word, changes);
}

std::string Described(const Diff_Side &side) {
  if (!side.File_Kind)
    return "\"" + side.Name + "\" (a project)";
  return "\"" + side.Name + "\" (" + File_Name(*side.File_Kind) + ")";
}

std::optional<Diff_Side> Load_Project(const fs::path &dir, std::string &error) {
  Workspace workspace;
  workspace.Project_Dir = dir;
  Set_Files(workspace);
  const ProjectFiles &files = workspace.Files;
  // Anything under the name counts, a link loop too: the compiler then says why it cannot read it.
  const auto there = [](const fs::path &file) {
    std::error_code ec;
    return fs::symlink_status(file, ec).type() != fs::file_type::not_found;
  };
  if (!there(files.File_ParGen) && !there(files.File_DALI_Access) &&
      !there(files.File_DALI2_Access)) {
    error = "\"" + Utf8_Of(dir) +
            "\" is not a project folder: it holds none of ParGen.xml, DALI_Access.xml and "
            "DALI2_Access.xml";
    return std::nullopt;
  }
  Image_Records image;
  const Compile_Result result = Read_Project_Image(files, image);
  if (!result.Ok()) {
    error = result.Message;
    return std::nullopt;
  }
  // A project side has no File_Kind and carries all buffers, together with the project row of each
  // rule entry.
  return Diff_Side{Utf8_Of(dir), std::nullopt, Build_Image_Buffers(image),
                   std::vector<int>(image.Rule_Rows.begin(), image.Rule_Rows.end())};
}

std::optional<Diff_Side> Load_Image_File(const fs::path &path, std::string &error) {
  // Only a regular file of one of the three sizes: a FIFO or a device would block or never end.
  Input_File read = Read_Input_File(path, Image_Input);
  if (!read.Read()) {
    error = "cannot read \"" + Utf8_Of(path) + "\": " +
            (read.Status == Input_Status::Missing ? "no such file or folder" : read.Reason);
    return std::nullopt;
  }
  const auto kind = Recognise_Image(read.Bytes.size());
  if (!kind) { // the reader took only the three sizes
    error = "cannot read \"" + Utf8_Of(path) + "\"";
    return std::nullopt;
  }
  Diff_Side side{Utf8_Of(path), kind, {}};
  switch (*kind) {
  case Image_File_Kind::Bank:
    side.Images.Bank = std::move(read.Bytes);
    break;
  case Image_File_Kind::Esp32_1:
    side.Images.Esp32_1 = std::move(read.Bytes);
    break;
  case Image_File_Kind::Esp32_2:
    side.Images.Esp32_2 = std::move(read.Bytes);
    break;
  }
  return side;
}

} // namespace

// A folder is loaded as a project; anything else, including a missing path, as an image file.
std::optional<Diff_Side> Load_Diff_Side(const fs::path &path, std::string &error) {
  std::error_code ec;
  if (fs::is_directory(path, ec))
    return Load_Project(path, error);
  return Load_Image_File(path, error);
}

std::optional<Changes> Diff_Configurations(const Diff_Side &a, const Diff_Side &b,
                                           std::string &error) {
  // Two image files must be of the same kind. A project side holds every kind, so it matches any
  // file, and two projects are compared as Bank images.
  if (a.File_Kind && b.File_Kind && *a.File_Kind != *b.File_Kind) {
    error = Described(a) + " and " + Described(b) + " are images of different kinds";
    return std::nullopt;
  }
  const Image_File_Kind kind = a.File_Kind   ? *a.File_Kind
                               : b.File_Kind ? *b.File_Kind
                                             : Image_File_Kind::Bank;
  const std::string &bytes_a = Buffer(a.Images, kind);
  const std::string &bytes_b = Buffer(b.Images, kind);
  // Both buffers must have the layout size for this kind; a side lacking that buffer ends the
  // comparison here.
  if (bytes_a.size() != File_Size(kind) || bytes_b.size() != File_Size(kind)) {
    error = std::string("no ") + File_Name(kind) + " to compare";
    return std::nullopt;
  }
  const Blocks blocks_a = Blocks_Of(bytes_a, kind);
  const Blocks blocks_b = Blocks_Of(bytes_b, kind);
  Changes changes;
  // Both sides share one kind and so one layout, so checking the first side's blocks is enough.
  if (blocks_a.Rules) {
    // A removed entry is named by the side that held it, any other by the second side.
    const auto rule_place = [&](size_t n, bool first_side) {
      return first_side ? Rule_Place(n, a, b) : Rule_Place(n, b, a);
    };
    Diff_Table(blocks_a.Rules, blocks_b.Rules, L::Rule_Count, L::Rule_Size, Decode_Rule,
               Fields_Of_Its_Kind, rule_place, changes);
    // Entry 0 is "no function"; entry n is the Functions row n.
    const auto function_place = [](size_t n, bool) {
      Config_Change change;
      change.Where = Place::Function;
      change.Row = static_cast<int>(n);
      return change;
    };
    Diff_Table(blocks_a.Functions, blocks_b.Functions, L::Function_Count, L::Function_Size,
               Decode_Function, Function_Fields, function_place, changes);
  }
  if (blocks_a.Parameters)
    Diff_Parameters(blocks_a.Parameters, blocks_b.Parameters, changes);
  if (blocks_a.Devices)
    Diff_Devices(blocks_a.Devices, blocks_b.Devices, changes);
  return changes;
}

// A Bytes change reads, for example, "parameter bytes 4..6: 01 02 03 -> 04 05 06"; a rule,
// function or device place adds a colon before the field.
std::string Change_Text(const Config_Change &change) {
  std::string place;
  switch (change.Where) {
  case Place::Rule:
    place = (change.Row_Is_Entry ? "rule entry " : "Rules row ") + std::to_string(change.Row);
    break;
  case Place::Function:
    place = "Functions row " + std::to_string(change.Row);
    break;
  case Place::Device:
    place = "DALI ID Device " + std::to_string(change.Row);
    break;
  case Place::Device_Block:
    place = "device block";
    break;
  case Place::Parameter:
    place = "parameter";
    break;
  }
  switch (change.What) {
  case Kind::Added:
    return place + ": added: " + change.To;
  case Kind::Removed:
    return place + ": removed: " + change.From;
  case Kind::Bytes: {
    const bool row = change.Where != Place::Parameter && change.Where != Place::Device_Block;
    return place + (row ? ": " : " ") + change.Field + ": " +
           (change.From.empty() ? change.To : change.From + " -> " + change.To);
  }
  case Kind::Field:
    break;
  }
  // Parameters read "parameter IP address: a -> b"; table rows "Rules row 3: time send a -> b".
  if (change.Where == Place::Parameter)
    return place + " " + change.Field + ": " + change.From + " -> " + change.To + change.Unit;
  return place + ": " + change.Field + " " + change.From + " -> " + change.To + change.Unit;
}

// Keeps every change not marked Derived, in its original order.
std::vector<Config_Change> User_Changes(std::vector<Config_Change> changes) {
  std::erase_if(changes, [](const Config_Change &change) { return change.Derived; });
  return changes;
}
