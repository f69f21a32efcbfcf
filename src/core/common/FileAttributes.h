#pragma once
#include <filesystem>

// Whether a folder entry is hidden from the user: on POSIX a name beginning with "."; on
// Windows the hidden or system attribute.
bool Is_Hidden_Entry(const std::filesystem::directory_entry &entry);

// Whether a file may be offered as a language file: a regular file that is not read-only. On
// POSIX the owner-write bit decides (root passes access() checks); on Windows the attributes may
// hold nothing but hidden, system, archive, normal, sparse and not-content-indexed, so a file
// marked read-only, temporary, compressed, offline or encrypted, and any folder, is left out.
bool Is_Offered_Language_File(const std::filesystem::directory_entry &entry);
