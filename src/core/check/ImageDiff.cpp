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

using Lines = std::vector<std::string>;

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

std::string Byte_List(const uint8_t *bytes, size_t size) {
  std::string text;
  for (size_t i = 0; i < size; ++i)
    text += (i ? " " : "") + Hex_Text(bytes[i], 2).substr(2);
  return text;
}

// One line per run of differing bytes that `skip` does not exclude: the bytes themselves for a
// short run, only the range for a long one.
void Byte_Runs(const std::string &record, const uint8_t *a, const uint8_t *b, size_t size,
               const std::function<bool(size_t)> &skip, Lines &lines) {
  constexpr size_t Shown_Bytes = 8;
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
    std::string line = record + " byte" + (count > 1 ? "s " : " ") + std::to_string(offset);
    if (count > 1)
      line += ".." + std::to_string(end - 1);
    if (count <= Shown_Bytes)
      line += ": " + Byte_List(a + offset, count) + " -> " + Byte_List(b + offset, count);
    else
      line += ": " + std::to_string(count) + " bytes differ";
    lines.push_back(std::move(line));
    offset = end;
  }
}

// Entries of a rule or function table. An entry of zeros is unused, so one side's zeros against
// the other's entry is an entry added or removed; two entries are compared field by field.
template <class Decode, class Fields>
void Diff_Table(const char *record, const uint8_t *a, const uint8_t *b, size_t count,
                size_t entry_size, Decode decode, Fields fields, Lines &lines) {
  for (size_t n = 0; n < count; ++n) {
    const uint8_t *entry_a = a + n * entry_size;
    const uint8_t *entry_b = b + n * entry_size;
    if (std::memcmp(entry_a, entry_b, entry_size) == 0)
      continue;
    const std::string name = std::string(record) + " " + std::to_string(n);
    if (Is_Zero(entry_a, entry_size)) {
      lines.push_back(name + ": added: " + Entry_Text(fields(decode(entry_b))));
      continue;
    }
    if (Is_Zero(entry_b, entry_size)) {
      lines.push_back(name + ": removed: " + Entry_Text(fields(decode(entry_a))));
      continue;
    }
    const std::vector<Image_Field> fields_a = fields(decode(entry_a));
    const std::vector<Image_Field> fields_b = fields(decode(entry_b));
    bool field_differs = false;
    for (size_t i = 0; i < fields_a.size(); ++i)
      if (fields_a[i].Value != fields_b[i].Value) {
        lines.push_back(name + ": " + fields_a[i].Name + " " + fields_a[i].Value + " -> " +
                        fields_b[i].Value + fields_a[i].Unit);
        field_differs = true;
      }
    // Bytes that no field shows (spare bytes, another bit pattern of the same float).
    if (!field_differs)
      Byte_Runs(
          name + ":", entry_a, entry_b, entry_size, [](size_t) { return false; }, lines);
  }
}

void Diff_Parameters(const uint8_t *a, const uint8_t *b, Lines &lines) {
  const Parameter_Record block_a = Decode_Parameters(a);
  const Parameter_Record block_b = Decode_Parameters(b);
  const std::vector<Image_Field> fields_a = Parameter_Fields(block_a);
  const std::vector<Image_Field> fields_b = Parameter_Fields(block_b);
  for (size_t i = 0; i < fields_a.size(); ++i)
    if (fields_a[i].Value != fields_b[i].Value)
      lines.push_back(std::string("parameter ") + fields_a[i].Name + ": " + fields_a[i].Value +
                      " -> " + fields_b[i].Value + fields_a[i].Unit);
  const auto in_field = [&fields_a](size_t offset) {
    if (offset >= P::Checksum && offset < P::Checksum + 4)
      return true;
    for (const Image_Field &field : fields_a)
      if (offset >= field.Offset && offset < field.Offset + field.Width)
        return true;
    return false;
  };
  Byte_Runs("parameter", a, b, L::Parameter_Size, in_field, lines);
  // A changed field changes the sum too; the checksum is news only when one is wrong.
  const std::string checksum_a = Checksum_Text(block_a);
  const std::string checksum_b = Checksum_Text(block_b);
  if (checksum_a != checksum_b && !(Checksum_Right(block_a) && Checksum_Right(block_b)))
    lines.push_back("parameter checksum: " + checksum_a + " -> " + checksum_b);
}

void Diff_Devices(const uint8_t *a, const uint8_t *b, Lines &lines) {
  uint16_t named = 0;
  for (const Device_Flag_Name &flag : Device_Flag_Names)
    named |= flag.Mask;
  for (size_t n = 0; n < L::Device_Word_Count; ++n) {
    const uint16_t word_a = Decode_Device_Word(a, n);
    const uint16_t word_b = Decode_Device_Word(b, n);
    const std::string name = "device " + std::to_string(n) + ": ";
    for (const Device_Flag_Name &flag : Device_Flag_Names)
      if ((word_a & flag.Mask) != (word_b & flag.Mask))
        lines.push_back(name + flag.Name + ((word_a & flag.Mask) ? " yes -> no" : " no -> yes"));
    if ((word_a & ~named) != (word_b & ~named))
      lines.push_back(name + "other bits " + Hex_Text(word_a & ~named, 4) + " -> " +
                      Hex_Text(word_b & ~named, 4));
  }
  const auto in_word = [](size_t offset) {
    return offset >= L::Device_Words_Offset &&
           offset < L::Device_Words_Offset + 2 * L::Device_Word_Count;
  };
  Byte_Runs("device block", a, b, L::Device_Block_Size, in_word, lines);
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
  return Diff_Side{Utf8_Of(dir), std::nullopt, Build_Image_Buffers(image)};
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

std::optional<Diff_Side> Load_Diff_Side(const fs::path &path, std::string &error) {
  std::error_code ec;
  if (fs::is_directory(path, ec))
    return Load_Project(path, error);
  return Load_Image_File(path, error);
}

std::optional<Lines> Diff_Configurations(const Diff_Side &a, const Diff_Side &b,
                                         std::string &error) {
  if (a.File_Kind && b.File_Kind && *a.File_Kind != *b.File_Kind) {
    error = Described(a) + " and " + Described(b) + " are images of different kinds";
    return std::nullopt;
  }
  const Image_File_Kind kind = a.File_Kind   ? *a.File_Kind
                               : b.File_Kind ? *b.File_Kind
                                             : Image_File_Kind::Bank;
  const std::string &bytes_a = Buffer(a.Images, kind);
  const std::string &bytes_b = Buffer(b.Images, kind);
  if (bytes_a.size() != File_Size(kind) || bytes_b.size() != File_Size(kind)) {
    error = std::string("no ") + File_Name(kind) + " to compare";
    return std::nullopt;
  }
  const Blocks blocks_a = Blocks_Of(bytes_a, kind);
  const Blocks blocks_b = Blocks_Of(bytes_b, kind);
  Lines lines;
  if (blocks_a.Rules) {
    Diff_Table("rule", blocks_a.Rules, blocks_b.Rules, L::Rule_Count, L::Rule_Size, Decode_Rule,
               Rule_Fields, lines);
    Diff_Table("function", blocks_a.Functions, blocks_b.Functions, L::Function_Count,
               L::Function_Size, Decode_Function, Function_Fields, lines);
  }
  if (blocks_a.Parameters)
    Diff_Parameters(blocks_a.Parameters, blocks_b.Parameters, lines);
  if (blocks_a.Devices)
    Diff_Devices(blocks_a.Devices, blocks_b.Devices, lines);
  return lines;
}
