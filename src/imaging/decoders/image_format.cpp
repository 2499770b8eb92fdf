/*
 * Keeps the decoder registry: class entries, each with a description and a count of the extensions
 * linked to it, and extensions pointing at their classes, both guarded by one shared mutex.
 * Registering and unregistering take the lock exclusively; lookups take it shared. Releasing an
 * extension lowers its class's count, and at zero the class and all its extensions are erased.
 * Content lookups try classes in the order they were first registered, and the program-wide
 * registry is built with the start-up formats on its first call.
 */
#include "imaging/decoders/image_format.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include "imaging/decoders/file_range.h"
#include "imaging/decoders/image_gif.h"
#include "imaging/decoders/image_psd.h"

namespace orvane {
namespace {

// The cast to unsigned char keeps tolower defined for bytes above 127.
bool SameExtension(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

// The caller holds the lock; the pointer is valid only until classes_ next changes.
PictureFormat::ClassEntry* PictureFormat::FindClass(const ImageGraphicClass* graphicClass) {
  auto it = std::find_if(classes_.begin(), classes_.end(),
                         [&](const ClassEntry& e) { return e.graphicClass == graphicClass; });
  return it == classes_.end() ? nullptr : &*it;
}

void PictureFormat::RemoveClass(const ImageGraphicClass* graphicClass) {
  std::erase_if(classes_, [&](const ClassEntry& e) { return e.graphicClass == graphicClass; });
  std::erase_if(extensions_, [&](const Extension& e) { return e.graphicClass == graphicClass; });
}

void PictureFormat::ReleaseClass(const ImageGraphicClass* graphicClass) {
  ClassEntry* entry = FindClass(graphicClass);
  // An unregistered class is ignored.
  if (entry && --entry->count <= 0) RemoveClass(graphicClass);
}

void PictureFormat::RegisterFormat(std::string_view extension, std::string_view commonDescription,
                                  std::string_view ownDescription, const ImageGraphicClass& graphicClass,
                                  std::uint8_t kindFlags, bool replace) {
  std::unique_lock lock(mutex_);
  ClassEntry* entry = FindClass(&graphicClass);
  // On first use the class gets an entry with no extensions yet; push_back may move other entries,
  // so only this fresh pointer is used from here.
  if (!entry) {
    classes_.push_back({&graphicClass, {}, 0});
    entry = &classes_.back();
  }
  if (!commonDescription.empty()) entry->description = commonDescription;
  // Chosen before the extension is looked up, so a new link and a re-link store the same text.
  const std::string description = ownDescription.empty() ? entry->description : std::string(ownDescription);

  auto known = std::find_if(extensions_.begin(), extensions_.end(),
                            [&](const Extension& e) { return SameExtension(e.extension, extension); });
  if (known == extensions_.end()) {
    ++entry->count;
    extensions_.push_back({std::string(extension), description, &graphicClass, kindFlags});
    return;
  }
  if (replace && known->graphicClass != &graphicClass) {
    const ImageGraphicClass* old = known->graphicClass;
    known->graphicClass = &graphicClass;
    known->kindFlags = kindFlags;
    // The new class is counted before the old one is released, and entry is not used after
    // ReleaseClass, whose erase may move class entries.
    ++entry->count;
    ReleaseClass(old);  // may erase other extension entries, never this one
    // The erase in ReleaseClass invalidates the iterator, so the extension is found again.
    known = std::find_if(extensions_.begin(), extensions_.end(),
                         [&](const Extension& e) { return SameExtension(e.extension, extension); });
  }
  // Without replace, or with the same class, only the description changes and no count moves.
  known->description = description;
}

void PictureFormat::UnregisterFormat(std::string_view extension, const ImageGraphicClass& graphicClass) {
  std::unique_lock lock(mutex_);
  // An empty extension drops the class and every extension of it, whatever its count.
  if (extension.empty()) {
    RemoveClass(&graphicClass);
    return;
  }
  const auto removed = std::erase_if(extensions_, [&](const Extension& e) {
    return e.graphicClass == &graphicClass && SameExtension(e.extension, extension);
  });
  // The count is lowered only when this class really held the extension.
  if (removed != 0) ReleaseClass(&graphicClass);
}

const ImageGraphicClass* PictureFormat::FindByContent(const ByteReader& stream) const {
  std::shared_lock lock(mutex_);
  for (const ClassEntry& entry : classes_) {
    ByteReader probe(stream);  // each test reads from the same position
    if (entry.graphicClass->canLoadStream(probe)) return entry.graphicClass;
  }
  return nullptr;
}

const ImageGraphicClass* PictureFormat::FindByFile(const std::filesystem::path& file) const {
  // Only the first kFileHeadBytes bytes are probed.
  auto head = ReadFileHead(file);
  if (!head) return nullptr;
  ByteReader stream(*head);
  return FindByContent(stream);
}

const ImageGraphicClass* PictureFormat::FindByExtension(std::string_view extension) const {
  std::shared_lock lock(mutex_);
  for (const Extension& e : extensions_) {
    if (SameExtension(e.extension, extension)) return e.graphicClass;
  }
  return nullptr;
}

std::vector<PictureFormat::Extension> PictureFormat::Extensions() const {
  std::shared_lock lock(mutex_);
  return extensions_;
}

std::string PictureFormat::ClassDescription(const ImageGraphicClass& graphicClass) const {
  std::shared_lock lock(mutex_);
  for (const ClassEntry& e : classes_) {
    if (e.graphicClass == &graphicClass) return e.description;
  }
  return {};
}

int PictureFormat::ClassUseCount(const ImageGraphicClass& graphicClass) const {
  std::shared_lock lock(mutex_);
  for (const ClassEntry& e : classes_) {
    if (e.graphicClass == &graphicClass) return e.count;
  }
  return 0;
}

void RegisterStartupFormats(PictureFormat& formats) {
  // "psd" creates the PsdDecoder entry with its description; "pdd", with empty descriptions, takes
  // that description and raises the class's count to 2.
  formats.RegisterFormat("psd", "PhotoShop", "", PsdDecoder::Class(), 10, false);
  formats.RegisterFormat("pdd", "", "", PsdDecoder::Class(), 10, false);
  formats.RegisterFormat("gif", "CompuServe images", "", GifDecoder::Class(), 13, false);
}

PictureFormat& ImageFormatRegistry() {
  struct StartupRegistry {
    StartupRegistry() { RegisterStartupFormats(formats); }
    PictureFormat formats;
  };
  // A function-local static is built once, thread-safely, on the first call, so the start-up
  // registrations run exactly once.
  static StartupRegistry registry;
  return registry.formats;
}

}  // namespace orvane
