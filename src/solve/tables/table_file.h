#pragma once

// Files that keep the solver's tables between runs. A file is a fixed header (magic, format
// version, byte order mark, the layout of the table set, the payload's size and checksum)
// followed by the tables' bytes. A file is used only when every field matches what this
// program expects and the checksum matches; anything else reads as no file.

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

inline constexpr std::uint32_t kTableFormatVersion = 1;
inline constexpr std::size_t kTableHeaderSize = 40;

// The tables of one set, in the order the file holds them. Reading fills them in place.
using TableParts = std::vector<std::span<std::uint8_t>>;

// Checksum of the parts as one stream of bytes: 64-bit FNV-1a, eight bytes to a step.
std::uint64_t TableChecksum(const TableParts& parts);

// The whole file for the parts: header and payload.
std::vector<std::uint8_t> TableFileBytes(std::uint32_t layout, const TableParts& parts);

// Checks `bytes` as a whole file of the layout whose parts have exactly the sizes of `parts`,
// and copies its payload into them. False (the parts partly overwritten) if it fails a check.
bool ParseTableFile(std::span<const std::uint8_t> bytes, std::uint32_t layout,
                    const TableParts& parts);

// The same from a file; false when it is missing or unreadable too.
bool ReadTableFile(const std::filesystem::path& file, std::uint32_t layout,
                   const TableParts& parts);

// Writes the file whole under a temporary name in the same folder (made if missing), syncs it,
// renames it into place and syncs the folder, so that a reader never sees half a file and a
// power cut leaves the old file or the new one. False if that fails; the folder is then left
// as it was (or, when only the folder's sync failed, with the new file in place).
bool WriteTableFile(const std::filesystem::path& file, std::uint32_t layout,
                    const TableParts& parts);

// Removes temporary files (NAME.tmp-NUMBER) of writes that were killed before renaming them.
// A build writes while it holds NAME's lock (table_lock.h): a temporary whose lock is free
// belongs to no live build and goes at once, one whose lock is held stays. Where the lock
// cannot be looked at, a temporary goes once it is older than `min_age_seconds`.
void RemoveStaleTableTemporaries(const std::filesystem::path& folder, int min_age_seconds = 600);
