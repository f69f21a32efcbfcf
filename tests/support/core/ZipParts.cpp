/*
 * Reads every entry of a zip file into a map by name, and writes such a map back as a new zip with
 * libzip. Read_Zip discards the archive because it changes nothing. Write_Zip truncates, so the
 * file ends up holding only the given parts.
 */
#include "support/core/ZipParts.h"

#include <stdexcept>
#include <zip.h>

Zip_Parts Read_Zip(const std::filesystem::path &file) {
  int error = 0;
  zip_t *archive = zip_open(file.string().c_str(), ZIP_RDONLY, &error);
  if (!archive)
    throw std::runtime_error("cannot open " + file.string());
  Zip_Parts parts;
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
    zip_stat_t stat;
    zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
    // stat.size is the uncompressed size, and an empty entry skips the read.
    std::string bytes(stat.size, '\0');
    zip_file_t *entry = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
    if (!bytes.empty())
      zip_fread(entry, bytes.data(), bytes.size());
    zip_fclose(entry);
    parts[stat.name] = std::move(bytes);
  }
  zip_discard(archive);
  return parts;
}

void Write_Zip(const std::filesystem::path &file, const Zip_Parts &parts) {
  int error = 0;
  zip_t *archive = zip_open(file.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!archive)
    throw std::runtime_error("cannot create " + file.string());
  for (const auto &[name, bytes] : parts) {
    // With freep 0, libzip does not take the buffers. It reads them at zip_close, while parts is
    // still alive.
    zip_source_t *source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE);
  }
  // The data is compressed and written only in zip_close, so write failures show up here.
  if (zip_close(archive) != 0)
    throw std::runtime_error("cannot write " + file.string());
}
