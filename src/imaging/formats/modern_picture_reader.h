#pragma once

#include <string>

#include "imaging/formats/formats_module_interface.h"
#include "imaging/formats/picture_request.h"
#include "imaging/picture_readers.h"
#include "imaging/program_module.h"

namespace orvane {

inline constexpr const char* kFormatsModuleFileName = "orvane_formats_module.so";

// How the formats module (formats_module_interface.h) is recognised.
ModuleIdentity FormatsModuleIdentity();

// The program's formats module, from ProgramModuleFolders(). A failure to
// load it is written once to stderr: those formats then give no picture.
ProgramModule& ProgramFormatsModule();

// A HEIF, AVIF, JPEG XL or camera RAW picture through the formats
// module, which is loaded on the first such picture from any thread; a
// reduced load ends up covering the request's target. Without a loadable
// module: no picture, kNoReader.
ReadResult ReadModernPicture(OrvaneFormat format, const std::string& path, const PictureRequest& request,
                             ProgramModule& module = ProgramFormatsModule());

}  // namespace orvane
