#pragma once

namespace orvane {

// Hands the heap's free pages back to the system, so that a new thumbnail
// job starts from a small footprint after large pictures were shown.
void TrimProcessMemory();

}  // namespace orvane
