#pragma once

#include <QString>
#include <cstdint>

#include "store/kept_state.h"

// The journal's records replayed onto the snapshot they continue.
struct JournalReplay {
  KeptState state;  // the snapshot with every record kept
  std::uint64_t records = 0;
  std::int64_t bytes = 0;  // of the journal up to the last record kept
  // The journal ends with the last record kept, so that writing may append to it.
  bool continues = false;
  QString note;  // what was dropped, when more than a record cut short by a kill
};

// Reads the journal at `path` and applies every record up to the first that is cut short,
// does not check or does not continue the state, then checks the whole result (CheckKept); if
// that fails, the snapshot alone. A journal of another generation is passed over.
JournalReplay ReplayJournal(const QString& path, std::uint64_t generation,
                            const KeptState& snapshot);
