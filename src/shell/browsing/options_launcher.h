#pragma once

#include <QObject>

#include "options/options_host.h"

namespace orvane {

class BrowsingController;
class MainWindow;
class RunState;

// Opens the Options dialog over the running browser and hands what it
// changes to the window, the browsing side and the run's settings. The
// title button reopens it on the page it showed last in the run.
class OptionsLauncher : public QObject, public OptionsHost {
  Q_OBJECT
 public:
  OptionsLauncher(MainWindow& window, RunState& run, BrowsingController& browsing);

  // F4: the first page; the title button: the page shown last; the viewer's
  // item: the second page. Modal; returns when the dialog is closed.
  void OpenOptions(int page);
  void OpenOptionsOnLastPage() { OpenOptions(lastPage_); }

  // OptionsHost.
  std::string SelectedFolder() const override;
  QString PickFolder(QWidget* owner, const QString& start) override;
  QColor ShownColour(std::int32_t stored) const override;
  int MonitorCount() const override;
  bool VideoRenderer() const override;
  MediaKinds Kinds() const override;
  void SetViewerMonitor(int monitor) override;
  void SetTransitionEffect(int effect) override;
  void SetMosaicSize(int size) override;
  void SetKinds(const MediaKinds& kinds) override;
  void OptionsApplied() override;

 private:
  MainWindow& window_;
  RunState& run_;
  BrowsingController& browsing_;
  int lastPage_ = 0;
  bool open_ = false;
};

}  // namespace orvane
