#pragma once

#include <QImage>
#include <QString>
#include <optional>

#include "shell/commands/file_menu.h"

class QWidget;

namespace orvane {

// "Open With...": lets the user choose a program for a file. The program
// uses a dialog listing the desktop's applications; tests answer directly.
class OpenWithChooser {
 public:
  virtual ~OpenWithChooser() = default;
  virtual std::optional<LearnedProgram> Choose(QWidget* owner, const QString& file) = 0;
};

// Scanning: is any device there, which one, and one 24-bit colour picture.
class ScannerService {
 public:
  virtual ~ScannerService() = default;
  virtual bool Available() = 0;
  // The chosen device's name, or nothing when the choice was cancelled.
  virtual std::optional<QString> SelectSource(QWidget* owner) = 0;
  virtual std::optional<QImage> Acquire(const QString& device) = 0;
};

// Starting programs; the real one runs them without a shell.
class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;
  virtual bool Start(const QStringList& arguments) = 0;
  // The desktop's default handler for a URL (the help page).
  virtual bool OpenUrl(const QString& url) = 0;
};

}  // namespace orvane
