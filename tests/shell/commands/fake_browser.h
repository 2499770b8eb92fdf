/*
 * Test doubles for the two interfaces the command code drives. FakeTarget answers each
 * BrowserCommandTarget query from a public field that a test sets beforehand. It turns each action
 * into a short text line in log, so a test can compare the whole sequence of calls with one string
 * from TakeLog. FakeWindow does the same for CommandWindow: it owns a real top-level QWidget with
 * a child that serves as the preview area, and it logs its few actions to its own list. Only the
 * activate, current, scroll and speed actions change fields, so queries made after those calls see
 * the new values.
 */
#pragma once

#include <QRect>
#include <QStringList>
#include <QWidget>

#include "shell/commands/browser_command_target.h"
#include "shell/commands/command_window.h"

namespace orvane {

// A browser that writes down what the commands ask of it.
class FakeTarget : public BrowserCommandTarget {
 public:
  // Holds the entries in call order. TakeLog joins them with commas and then empties the list.
  QStringList log;
  // Backs FileCount and FileNameAt. FileNameAt gives an empty string for an index outside the
  // list, because QStringList::value returns a default value there.
  QStringList names;
  // -1 means no current item until a test, ActivateItem or SetCurrentQuietly sets one.
  int current = -1;
  // -1 means nothing is selected, and SelectedCount then reports 0. Otherwise the count is the
  // inclusive span, so first 3 and last 5 give 3. SelectRange does not update these two fields, so
  // a test sets them itself.
  int firstSelected = -1;
  int lastSelected = -1;
  int columns = 4;
  FocusArea focus = FocusArea::ThumbnailPanel;
  bool folderSelected = true;
  bool pictureShown = true;
  bool previewVisible = true;
  bool workerRunning = false;
  bool autoScrolling = false;
  // Read by AutoScrollSpeed and overwritten by SetAutoScrollSpeed without a log entry, so a test
  // checks this field to see a speed change.
  int speed = 1;
  QString currentPath;
  QString undoCaption;

  bool HasSelectedFolder() const override { return folderSelected; }
  QString CurrentFilePath() const override { return currentPath; }
  int CurrentIndex() const override { return current; }
  int FileCount() const override { return static_cast<int>(names.size()); }
  QString FileNameAt(int index) const override { return names.value(index); }
  int FirstSelected() const override { return firstSelected; }
  int LastSelected() const override { return lastSelected; }
  int SelectedCount() const override { return firstSelected < 0 ? 0 : lastSelected - firstSelected + 1; }
  // Only index 1 counts as tagged, which gives the tests a fixed answer to rely on.
  bool IsTagged(int index) const override { return index == 1; }
  int GridColumns() const override { return columns; }
  FocusArea Focus() const override { return focus; }
  bool PictureShown() const override { return pictureShown; }
  bool PreviewAreaVisible() const override { return previewVisible; }
  bool ThumbnailWorkerRunning() const override { return workerRunning; }
  bool AutoScrollRunning() const override { return autoScrolling; }

  void ActivateItem(int index) override { Log(QStringLiteral("activate %1").arg(index)); current = index; }
  void SetCurrentQuietly(int index) override { Log(QStringLiteral("current %1").arg(index)); current = index; }
  void ClearSelection() override { Log(QStringLiteral("clear")); }
  void SelectRange(int first, int last) override { Log(QStringLiteral("select %1-%2").arg(first).arg(last)); }
  void SelectAll() override { Log(QStringLiteral("select all")); }
  void SetTagOfSelected(bool tagged) override { Log(tagged ? QStringLiteral("tag") : QStringLiteral("untag")); }
  void ToggleTagOfSelected() override { Log(QStringLiteral("toggle tag")); }
  void ShowTaggedOnly() override { Log(QStringLiteral("tagged only")); }
  void Rescan() override { Log(QStringLiteral("rescan")); }
  void Sort(SortMenuEntry entry) override { Log(QStringLiteral("sort %1").arg(static_cast<int>(entry))); }
  void StopThumbnailWorker() override { Log(QStringLiteral("stop worker")); }
  // Logs the direction and the speed, for example "scroll up 2". It also marks scrolling as
  // running, so AutoScrollRunning reports true afterwards.
  void StartAutoScroll(bool up, int s) override {
    Log(QStringLiteral("scroll %1 %2").arg(up ? "up" : "down").arg(s));
    autoScrolling = true;
  }
  void StopAutoScroll() override {
    Log(QStringLiteral("stop scroll"));
    autoScrolling = false;
  }
  int AutoScrollSpeed() const override { return speed; }
  // Leaves no log entry; tests look at speed instead.
  void SetAutoScrollSpeed(int s) override { speed = s; }
  void SetAutoScrollButtons(bool up, bool down) override { Log(QStringLiteral("buttons %1%2").arg(up).arg(down)); }
  void ShowPictureOverThumbnails() override { Log(QStringLiteral("over thumbnails")); }
  void SetPreviewZoomDigit(int digit) override { Log(QStringLiteral("zoom %1").arg(digit)); }
  void StepPreviewZoom(bool in) override { Log(in ? QStringLiteral("zoom in") : QStringLiteral("zoom out")); }
  void ChoosePreviewFit(PreviewFit fit) override { Log(QStringLiteral("fit %1").arg(static_cast<int>(fit))); }
  void PanPreview(int x, int y) override { Log(QStringLiteral("pan %1 %2").arg(x).arg(y)); }
  void EndPreviewPan() override { Log(QStringLiteral("end pan")); }
  void WheelPreview(int notches, bool sideways) override {
    // Logs "wheel -2 sideways" for a sideways turn and "wheel 1" for an ordinary one.
    Log(QStringLiteral("wheel %1%2").arg(notches).arg(sideways ? QStringLiteral(" sideways") : QString()));
  }
  void CopySelectedTo() override { Log(QStringLiteral("copy to")); }
  void MoveSelectedTo() override { Log(QStringLiteral("move to")); }
  void DeleteSelected() override { Log(QStringLiteral("delete")); }
  // The fake has no fullscreen window, yet FullscreenShowsSlides still answers true.
  const QWidget* FullscreenWindow() const override { return nullptr; }
  bool FullscreenShowsSlides() const override { return true; }
  // Logs one of three forms: "fullscreen" when no mode is given, otherwise "fullscreen mosaic" or
  // "fullscreen slides".
  void StartFullscreenViewer(std::optional<bool> mosaic) override {
    Log(mosaic ? (*mosaic ? QStringLiteral("fullscreen mosaic") : QStringLiteral("fullscreen slides"))
               : QStringLiteral("fullscreen"));
  }
  void DeleteSelectedPermanently() override { Log(QStringLiteral("delete permanently")); }
  QString FileUndoCaption() const override { return undoCaption; }
  void UndoFileOperation() override { Log(QStringLiteral("undo")); }
  void NewFolder() override { Log(QStringLiteral("new folder")); }
  void RenameFolder() override { Log(QStringLiteral("rename folder")); }
  void DeleteFolder() override { Log(QStringLiteral("delete folder")); }
  void ExploreFolder() override { Log(QStringLiteral("explore")); }
  void FolderProperties() override { Log(QStringLiteral("properties")); }
  void RenameConvertSelected() override { Log(QStringLiteral("batch")); }
  void PrintPreviewSelected() override { Log(QStringLiteral("print")); }
  void SelectFolder(const QString& path) override { Log(QStringLiteral("folder ") + path); }
  void SaveAcquiredPicture(const QImage& picture, const QString& name) override {
    Log(QStringLiteral("save %1x%2 %3").arg(picture.width()).arg(picture.height()).arg(name));
  }

  // Returns every entry since the last call, joined by commas (for example "clear,select 2-4"). It
  // then empties log so the next check starts fresh.
  QString TakeLog() {
    const QString text = log.join(u',');
    log.clear();
    return text;
  }

 private:
  void Log(const QString& line) { log << line; }
};

// A main window stand-in.
class FakeWindow : public CommandWindow {
 public:
  // The top-level widget returned by widget(). preview is built as its child, so the two are torn
  // down together.
  QWidget window;
  QWidget preview{&window};
  QStringList log;
  QStringList history;
  QString programFolder;

  QWidget* widget() override { return &window; }
  void ShowPreviewPane() override { log << QStringLiteral("show preview"); }
  void ZoomThumbnails(bool larger) override { log << (larger ? QStringLiteral("bigger") : QStringLiteral("smaller")); }
  // Places the buttons 24 pixels apart starting at x 100, so button 2 gives QRect(148, 4, 22, 22).
  QRect ButtonRect(int button) const override { return QRect(100 + button * 24, 4, 22, 22); }
  QString ProgramFolder() const override { return programFolder; }
  QStringList FolderHistory() const override { return history; }
  void ClearFolderHistory() override { log << QStringLiteral("clear history"); }
  QWidget* PreviewArea() override { return &preview; }
};

}  // namespace orvane
