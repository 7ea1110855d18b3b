#pragma once

// How much memory the machine can still give without swapping, so that a search whose tables
// would not fit says so instead of driving the machine into its swap.

#include <cstdint>
#include <optional>
#include <string_view>

// MemAvailable from the text of /proc/meminfo, in bytes; nothing when the text has none.
std::optional<std::uint64_t> AvailableMemoryIn(std::string_view meminfo);
// The same for this machine now; nothing where it cannot be read (then the search goes on).
std::optional<std::uint64_t> AvailableMemory();
// Whether tables of `needed` bytes fit, with room to spare for the rest of the machine.
bool MemoryFits(std::uint64_t needed, std::optional<std::uint64_t> available);

// Which tables an optimal search takes: the small set (`small` bytes) alone, or with the larger
// table (`large` bytes more), by what is in memory already and what the machine has free;
// Refuse when not even the small set fits.
enum class OptimalTableChoice { Refuse, Small, Large };
OptimalTableChoice ChooseOptimalTables(std::optional<std::uint64_t> available, std::uint64_t small,
                                       bool small_loaded, std::uint64_t large, bool large_loaded);
