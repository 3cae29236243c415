#include "platform/host/working_set.h"

#if defined(__linux__)
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

namespace plat {

namespace {

#if defined(__linux__)
struct Walk {
  int pagemap = -1;
  std::uintptr_t page = 4096;
};

// A page the process wrote to (a relocated code page, a debugger's
// breakpoint) is a private copy that cannot be read back from the file: it stays.
bool privateCopy(std::uint64_t entry) {
  constexpr std::uint64_t kPresent = 1ull << 63, kSwapped = 1ull << 62, kFile = 1ull << 61;
  return (entry & kSwapped) != 0 || ((entry & kPresent) != 0 && (entry & kFile) == 0);
}

void dropFilePages(const Walk& walk, std::uintptr_t first, std::uintptr_t end) {
  std::vector<std::uint64_t> entries((end - first) / walk.page);
  const auto bytes = static_cast<ssize_t>(entries.size() * sizeof(std::uint64_t));
  const auto at = static_cast<off_t>(first / walk.page * sizeof(std::uint64_t));
  if (pread(walk.pagemap, entries.data(), static_cast<std::size_t>(bytes), at) != bytes) return;
  std::size_t runStart = 0;
  for (std::size_t i = 0; i <= entries.size(); ++i) {
    if (i < entries.size() && !privateCopy(entries[i])) continue;
    if (i > runStart)
      madvise(reinterpret_cast<void*>(first + runStart * walk.page), (i - runStart) * walk.page,
              MADV_DONTNEED);
    runStart = i + 1;
  }
}

// Segments mapped without write access; the loader's lock, held during the
// walk, keeps each object mapped until the walk is done.
int dropReadOnlySegments(dl_phdr_info* info, std::size_t, void* data) {
  const Walk& walk = *static_cast<const Walk*>(data);
  if (std::string_view(info->dlpi_name).starts_with("linux-vdso")) return 0;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
    if (segment.p_type != PT_LOAD || (segment.p_flags & PF_W) != 0) continue;
    const std::uintptr_t start = info->dlpi_addr + segment.p_vaddr;
    const std::uintptr_t first = start & ~(walk.page - 1);
    const std::uintptr_t end = (start + segment.p_memsz + walk.page - 1) & ~(walk.page - 1);
    dropFilePages(walk, first, end);
  }
  return 0;
}
#endif

}  // namespace

void trimWorkingSet() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
#if defined(__linux__)
  Walk walk{.pagemap = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC),
            .page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE))};
  if (walk.pagemap < 0) return;
  dl_iterate_phdr(&dropReadOnlySegments, &walk);
  close(walk.pagemap);
#endif
}

std::size_t residentBytes() {
#if defined(__linux__)
  // Opened once: the window reads it every frame, and opening costs more than reading.
  static const int statm = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
  char text[96];
  const ssize_t length = statm < 0 ? -1 : pread(statm, text, sizeof text - 1, 0);
  if (length <= 0) return 0;
  text[length] = '\0';
  unsigned long sizePages = 0, residentPages = 0;
  const bool read = std::sscanf(text, "%lu %lu", &sizePages, &residentPages) == 2;
  return read ? residentPages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) : 0;
#else
  return 0;
#endif
}

void WorkingSetWatch::trimNow() {
  trimWorkingSet();
  settling_ = true;
  afterTrim_ = residentBytes();
}

bool WorkingSetWatch::trimIfGrown() {
  const std::size_t now = residentBytes();
  if (now == 0) return false;
  if (now >= afterTrim_ + growthBytes_) {
    trimNow();
    return true;
  }
  // The code in use comes back within a frame of a trim: growth is measured from that set.
  if (std::exchange(settling_, false)) afterTrim_ = std::max(afterTrim_, now);
  return false;
}

}  // namespace plat
