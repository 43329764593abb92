#include "FileContents.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>

namespace {

// The first read asks for what the file says it holds, plus one byte to see that it ends there.
constexpr std::size_t kFirstChunk = 64 * 1024;

// What a refusal of memory for the bytes is told as: the file is no less readable for it.
constexpr const char* kNoMemory = "there is not memory enough to read it";

}  // namespace

FileContents FileContents::read(const std::string& path, std::size_t limit) {
  const OpenedFile file = OpenedFile::open(path, limit);
  if (!file.ok()) return {file.refusal(), file.reason()};

  // Never more than limit + 1 bytes: the one past the limit shows that a file that grew since
  // fstat (or lied about its size) holds too much. A limit of SIZE_MAX has no byte past it to
  // read, and none is needed: no file read into memory can be larger.
  const std::size_t most = limit == SIZE_MAX ? limit : limit + 1;
  Data data;
  std::size_t filled = 0;
  try {
    data.resize(std::min(most, std::max(static_cast<std::size_t>(file.size()) + 1, kFirstChunk)));
    for (;;) {
      if (filled == data.size()) {
        if (data.size() == most) break;
        data.resize(data.size() > most / 2 ? most : data.size() * 2);
      }
      const ssize_t n = ::read(file.descriptor(), data.data() + filled, data.size() - filled);
      if (n == 0) break;
      if (n < 0) {
        if (errno == EINTR) continue;
        return {Refusal::Unreadable, std::strerror(errno)};
      }
      filled += static_cast<std::size_t>(n);
    }
  } catch (const std::bad_alloc&) {
    return {Refusal::Unreadable, kNoMemory};
  } catch (const std::length_error&) {
    return {Refusal::Unreadable, kNoMemory};
  }
  if (filled > limit) return {Refusal::TooLarge, OpenedFile::tooLargeReason(limit)};
  data.resize(filled);
  return FileContents(std::move(data));
}

FileContents FileContents::readSlice(const std::string& path, std::uint64_t offset, std::size_t length) {
  const OpenedFile file = OpenedFile::open(path, OpenedFile::kAnySize);
  if (!file.ok()) return {file.refusal(), file.reason()};
  // What the file holds from the offset on, as fstat saw it: nothing is allocated for bytes a
  // file does not have.
  Data data(offset >= file.size() ? 0 : static_cast<std::size_t>(std::min<std::uint64_t>(length, file.size() - offset)));
  std::size_t filled = 0;
  while (filled < data.size()) {
    const ssize_t n = ::pread(file.descriptor(), data.data() + filled, data.size() - filled, static_cast<off_t>(offset + filled));
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return {Refusal::Unreadable, std::strerror(errno)};
    }
    filled += static_cast<std::size_t>(n);
  }
  data.resize(filled);
  return FileContents(std::move(data));
}
