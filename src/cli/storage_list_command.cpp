/*
 * Implements storage-list. It opens a compound file for reading, walks its storages depth first
 * with an explicit stack, and prints each stream's path and size. Each name is made printable
 * before it joins the path. A child storage that cannot be opened or enumerated stops the listing
 * with a damaged-file message.
 */
#include "cli/storage_list_command.h"

#include <cstdio>
#include <string>
#include <vector>

#include "cli/cli_commands.h"
#include "platform/storage/compound_file.h"

namespace orvane::cli {
namespace {

using namespace orvane::storage;

// Collects runs of units at or above 0x20 and converts each run to UTF-8 in one piece. Each unit
// below 0x20 is printed as \xNN; unit 5, for example, prints as \x05.
std::string PrintableName(const std::u16string& name) {
  std::string out;
  std::u16string run;
  for (char16_t unit : name) {
    if (unit >= 0x20) {
      run.push_back(unit);
      continue;
    }
    out += NameToUtf8(run);
    run.clear();
    char escaped[8];
    // Eight bytes hold the four characters of \xNN and the terminator.
    std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned>(unit));
    out += escaped;
  }
  return out + NameToUtf8(run);
}

}  // namespace

int RunStorageList(std::span<char* const> args, std::ostream& out, std::ostream& err) {
  if (args.size() != 1) {
    err << "usage: orvane-cli storage-list FILE\n";
    return kExitUsage;
  }
  auto file = CompoundFile::Open(args[0], OpenMode::kRead);
  if (!file) {
    err << "orvane-cli: " << args[0] << ": " << StorageErrorText(file.error()) << "\n";
    return kExitNoPicture;
  }
  // Depth first in each storage's name order, without recursion: a damaged
  // file may nest storages very deep.
  struct Frame {
    Storage storage;
    std::string prefix;
    std::vector<ElementInfo> elements;
    std::size_t next = 0;
  };
  std::vector<Frame> stack;
  auto push = [&](Storage storage, std::string prefix) {
    auto elements = storage.Enumerate();
    if (!elements) return false;
    stack.push_back(Frame{std::move(storage), std::move(prefix), std::move(*elements), 0});
    return true;
  };
  // A root that cannot be enumerated returns no-picture without printing a message.
  if (!push(file->Root(), "")) return kExitNoPicture;
  while (!stack.empty()) {
    // frame and element are references into the stack, so neither is used after push may have
    // grown it.
    Frame& frame = stack.back();
    if (frame.next == frame.elements.size()) {
      stack.pop_back();
      continue;
    }
    // next advances before the element is handled. When the walk returns to this frame after a
    // child storage, it resumes with the following element.
    const ElementInfo& element = frame.elements[frame.next++];
    const std::string path = frame.prefix + PrintableName(element.name);
    if (element.kind == ElementKind::kStream) {
      out << path << "\t" << element.size << "\n";
      continue;
    }
    auto child = frame.storage.OpenStorage(element.name);
    // A child storage lists its contents under the parent's path followed by "/".
    if (!child || !push(std::move(*child), path + "/")) {
      err << "orvane-cli: " << args[0] << ": " << StorageErrorText(StorageError::kDamaged) << "\n";
      return kExitNoPicture;
    }
  }
  return kExitOk;
}

}  // namespace orvane::cli
