#pragma once

#include <QColor>
#include <QString>
#include <cstdint>
#include <string>

#include "browser/file_list/media_kinds.h"

class QWidget;

namespace orvane {

// What the Options dialog asks of the running browser. Main thread only.
class OptionsHost {
 public:
  virtual ~OptionsHost() = default;

  // The folder the main window shows; empty when none is selected.
  virtual std::string SelectedFolder() const = 0;
  // The folder picker, starting at `start`; empty when it was cancelled.
  virtual QString PickFolder(QWidget* owner, const QString& start) = 0;
  // A stored colour as the panes show it (system colours from the palette).
  virtual QColor ShownColour(std::int32_t stored) const = 0;
  virtual int MonitorCount() const = 0;
  // The main window's renderer flag.
  virtual bool VideoRenderer() const = 0;
  // The run's table of media kinds.
  virtual MediaKinds Kinds() const = 0;

  // Take effect at once, before "&Apply" and whatever closes the dialog:
  // the viewer's monitor, the transition effect, the mosaic size, and the
  // kinds the next folder scan lists.
  virtual void SetViewerMonitor(int monitor) = 0;
  virtual void SetTransitionEffect(int effect) = 0;
  virtual void SetMosaicSize(int size) = 0;
  virtual void SetKinds(const MediaKinds& kinds) = 0;

  // "&Apply" has stored the values: the browser takes them (grid, preview,
  // viewer, worker, cache and media kinds).
  virtual void OptionsApplied() = 0;
};

}  // namespace orvane
