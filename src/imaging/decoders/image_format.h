#pragma once

#include <cstdint>
#include <filesystem>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <vector>

#include "common/byte_reader.h"
#include "imaging/decoders/image_graphic.h"

namespace orvane {

// The registry of the own decoders: which decoder class serves which file
// extension, and which one recognises a stream's content. The extension list
// with its descriptions is also what generic picture loading (file dialogs,
// the GUI's image reading) consults. Safe to query from worker threads.
class PictureFormat {
 public:
  struct Extension {
    std::string extension;    // without the dot, as registered
    std::string description;  // its own description, or its class's
    const ImageGraphicClass* graphicClass = nullptr;
    std::uint8_t kindFlags = 0;  // kept, not read
  };

  // Links a new extension to the class (whose entry is created on first use
  // and takes `commonDescription` when one is given). A known extension is
  // re-linked only with `replace` and another class.
  void RegisterFormat(std::string_view extension, std::string_view commonDescription,
                      std::string_view ownDescription, const ImageGraphicClass& graphicClass,
                      std::uint8_t kindFlags, bool replace);
  // Removes one extension (the class goes with its last one), or with an
  // empty extension the class and all its extensions.
  void UnregisterFormat(std::string_view extension, const ImageGraphicClass& graphicClass);

  // The first class, in registration order, that recognises the stream at
  // its position.
  const ImageGraphicClass* FindByContent(const ByteReader& stream) const;
  // FindByContent of the file's first bytes; nullptr when it cannot be read.
  const ImageGraphicClass* FindByFile(const std::filesystem::path& file) const;
  // Case-insensitive, without the dot.
  const ImageGraphicClass* FindByExtension(std::string_view extension) const;

  std::vector<Extension> Extensions() const;
  // Description of a class entry; empty when the class is not registered.
  std::string ClassDescription(const ImageGraphicClass& graphicClass) const;
  int ClassUseCount(const ImageGraphicClass& graphicClass) const;

 private:
  struct ClassEntry {
    const ImageGraphicClass* graphicClass;
    std::string description;
    int count;
  };

  ClassEntry* FindClass(const ImageGraphicClass* graphicClass);
  void ReleaseClass(const ImageGraphicClass* graphicClass);
  void RemoveClass(const ImageGraphicClass* graphicClass);

  mutable std::shared_mutex mutex_;
  std::vector<ClassEntry> classes_;
  std::vector<Extension> extensions_;
};

// "psd" (PhotoShop), "pdd" and "gif" (CompuServe images) with their decoders.
void RegisterStartupFormats(PictureFormat& formats);

// The program's one registry, made with the start-up registrations on first use.
PictureFormat& ImageFormatRegistry();

}  // namespace orvane
