/*
 * Hands free heap memory back to the system through glibc's malloc_trim, keeping no extra padding.
 */
#include "platform/process_memory.h"

#include <malloc.h>

namespace orvane {

void TrimProcessMemory() { malloc_trim(0); }

}  // namespace orvane
