#include "solve/tables/table_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <random>
#include <string>

#include "solve/tables/table_lock.h"

namespace {

// Between the table file's name and the writer's own number in its temporary file's name.
constexpr char kTemporaryMark[] = ".tmp-";

constexpr char kMagic[8] = {'Z', 'E', 'K', 'O', 'R', 'T', 'A', 'B'};
// Written in the writer's own byte order; read back as another number on the other order.
constexpr std::uint32_t kByteOrderMark = 0x01020304;

struct Header {
  char magic[8];
  std::uint32_t version;
  std::uint32_t byte_order;
  std::uint32_t layout;
  std::uint32_t reserved;
  std::uint64_t payload_size;
  std::uint64_t checksum;
};
static_assert(sizeof(Header) == kTableHeaderSize);

std::uint64_t PayloadSize(const TableParts& parts) {
  std::uint64_t size = 0;
  for (const auto& part : parts) size += part.size();
  return size;
}

Header HeaderFor(std::uint32_t layout, const TableParts& parts) {
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.version = kTableFormatVersion;
  h.byte_order = kByteOrderMark;
  h.layout = layout;
  h.payload_size = PayloadSize(parts);
  return h;
}

// Every field but the checksum, which needs the payload.
bool HeaderFits(const Header& h, std::uint32_t layout, const TableParts& parts) {
  return std::memcmp(h.magic, kMagic, sizeof kMagic) == 0 && h.version == kTableFormatVersion &&
         h.byte_order == kByteOrderMark && h.layout == layout && h.reserved == 0 &&
         h.payload_size == PayloadSize(parts);
}

}  // namespace

std::uint64_t TableChecksum(const TableParts& parts) {
  constexpr std::uint64_t kPrime = 0x100000001b3ULL;
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  // Words are taken as they lie in memory; the byte order mark keeps files of the other order
  // out before this is ever compared.
  std::uint8_t carry[8];
  std::size_t carried = 0;
  const auto eat = [&](const std::uint8_t* word) {
    std::uint64_t w;
    std::memcpy(&w, word, 8);
    hash = (hash ^ w) * kPrime;
  };
  for (const auto& part : parts) {
    std::size_t i = 0;
    while (carried > 0 && carried < 8 && i < part.size()) carry[carried++] = part[i++];
    if (carried == 8) {
      eat(carry);
      carried = 0;
    }
    for (; i + 8 <= part.size(); i += 8) eat(part.data() + i);
    for (; i < part.size(); ++i) carry[carried++] = part[i];
  }
  for (std::size_t i = 0; i < carried; ++i) hash = (hash ^ carry[i]) * kPrime;
  return hash;
}

std::vector<std::uint8_t> TableFileBytes(std::uint32_t layout, const TableParts& parts) {
  Header h = HeaderFor(layout, parts);
  h.checksum = TableChecksum(parts);
  std::vector<std::uint8_t> bytes(kTableHeaderSize);
  std::memcpy(bytes.data(), &h, kTableHeaderSize);
  for (const auto& part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
  return bytes;
}

bool ParseTableFile(std::span<const std::uint8_t> bytes, std::uint32_t layout,
                    const TableParts& parts) {
  if (bytes.size() < kTableHeaderSize) return false;
  Header h;
  std::memcpy(&h, bytes.data(), kTableHeaderSize);
  if (!HeaderFits(h, layout, parts) || bytes.size() - kTableHeaderSize != h.payload_size)
    return false;
  std::size_t at = kTableHeaderSize;
  for (const auto& part : parts) {
    if (!part.empty()) std::memcpy(part.data(), bytes.data() + at, part.size());
    at += part.size();
  }
  return TableChecksum(parts) == h.checksum;
}

bool ReadTableFile(const std::filesystem::path& file, std::uint32_t layout,
                   const TableParts& parts) {
  std::error_code error;
  // Only a plain file of exactly the expected size is read at all, so no size field can make
  // this read or allocate more than the tables need.
  if (!std::filesystem::is_regular_file(file, error)) return false;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size != kTableHeaderSize + PayloadSize(parts)) return false;
  std::ifstream in(file, std::ios::binary);
  Header h;
  if (!in.read(reinterpret_cast<char*>(&h), kTableHeaderSize) || !HeaderFits(h, layout, parts))
    return false;
  for (const auto& part : parts) {
    if (!in.read(reinterpret_cast<char*>(part.data()), static_cast<std::streamsize>(part.size())))
      return false;
  }
  // Nothing may follow the payload (the file may have grown since its size was taken).
  if (in.peek() != std::ifstream::traits_type::eof()) return false;
  return TableChecksum(parts) == h.checksum;
}

namespace {

// Writes all of `size` bytes, going on after a short write or a signal.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t wrote = ::write(fd, data, size);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    data += wrote;
    size -= static_cast<std::size_t>(wrote);
  }
  return true;
}

// Syncs the folder, so that a rename into it survives a power cut. A file system that cannot
// sync a folder (EINVAL) has nothing to sync there.
bool SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
  ::close(fd);
  return synced;
}

}  // namespace

bool WriteTableFile(const std::filesystem::path& file, std::uint32_t layout,
                    const TableParts& parts) {
  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  // A name of its own for every writer, so that two programs writing at once never share one.
  std::random_device entropy;
  const std::filesystem::path temporary =
      file.string() + kTemporaryMark + std::to_string(entropy()) + std::to_string(entropy());
  Header h = HeaderFor(layout, parts);
  h.checksum = TableChecksum(parts);
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool written = WriteAll(fd, reinterpret_cast<const std::uint8_t*>(&h), kTableHeaderSize);
  for (const auto& part : parts) written = written && WriteAll(fd, part.data(), part.size());
  // The data reaches the disk before the name does: a power cut leaves the old file or the
  // new one, never a new name on missing data.
  written = written && ::fsync(fd) == 0;
  written = ::close(fd) == 0 && written;
  if (written && ::rename(temporary.c_str(), file.c_str()) == 0)
    return SyncFolder(file.parent_path());
  ::unlink(temporary.c_str());
  return false;
}

void RemoveStaleTableTemporaries(const std::filesystem::path& folder, int min_age_seconds) {
  std::error_code error;
  const auto cutoff =
      std::filesystem::file_time_type::clock::now() - std::chrono::seconds(min_age_seconds);
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    const std::size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string::npos || mark == 0) continue;
    const std::string number = name.substr(mark + std::strlen(kTemporaryMark));
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) continue;
    std::error_code entry_error;
    // Plain files only: a link of that name is left alone, and so is what it points to.
    if (!it->is_regular_file(entry_error) || it->is_symlink(entry_error)) continue;
    switch (TableBuildLock::StateOf(folder / name.substr(0, mark))) {
      case TableBuildLock::State::Held:
        continue;
      case TableBuildLock::State::Free:
        break;
      case TableBuildLock::State::Unknown:
        if (const auto modified = it->last_write_time(entry_error);
            entry_error || modified >= cutoff)
          continue;
        break;
    }
    std::filesystem::remove(it->path(), entry_error);
  }
}
