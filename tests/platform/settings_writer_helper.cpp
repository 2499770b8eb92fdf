// Writes settings from a separate process: settings_writer_helper FILE PREFIX COUNT
// sets COUNT integer values PREFIX0..PREFIXn-1, each as its own change.
#include <cstdlib>
#include <string>

#include "platform/settings_file/settings_store.h"

int main(int argc, char* argv[]) {
  if (argc != 4) return 2;
  orvane::SettingsStore store(argv[1]);
  const int count = std::atoi(argv[3]);
  for (int i = 0; i < count; ++i) {
    store.set("Software\\Orvane1000\\Test", std::string(argv[2]) + std::to_string(i), i);
    if (!store.lastWrite()) return 1;
  }
  return 0;
}
