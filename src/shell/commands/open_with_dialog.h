#pragma once

#include "shell/commands/command_services.h"

namespace orvane {

// The Open With chooser: the desktop applications registered for the file's
// type, and "Other program..." for any executable.
class OpenWithDialogChooser : public OpenWithChooser {
 public:
  std::optional<LearnedProgram> Choose(QWidget* owner, const QString& file) override;
};

// Starts programs without a shell; opens URLs with the desktop's handler.
class DesktopProgramStarter : public ProgramStarter {
 public:
  bool Start(const QStringList& arguments) override;
  bool OpenUrl(const QString& url) override;
};

// A learned program from a desktop application's Exec line, or nothing when
// the line cannot be read.
std::optional<LearnedProgram> LearnDesktopApp(const QString& name, const QString& exec, const QString& icon,
                                              const QString& entryPath);
// A learned program from a chosen executable.
LearnedProgram LearnExecutable(const QString& path);

}  // namespace orvane
