#pragma once

#include <QString>

#include <optional>
#include <string>

namespace orvane {

// A folder the viewer stepped into.
struct EnteredFolder {
  QString path;
  int itemCount = 0;
};

// What the list knows of an item for the menu's details line.
struct ViewerItemInfo {
  QString name;
  QString typeName;
  int width = 0;
  int height = 0;
  int bits = 24;
};

// What the fullscreen viewer asks of the main window: the same file list
// and current item, the grid's selection, the folder tree's neighbours.
class ViewerHost {
 public:
  virtual ~ViewerHost() = default;

  virtual int ItemCount() const = 0;
  // The full path of list item `index`; empty when there is no such item.
  virtual std::string ItemPath(int index) const = 0;
  virtual int CurrentIndex() const = 0;
  // Makes `index` the current item and the grid's only selection.
  virtual void SelectItem(int index) = 0;
  // Lists the tree's next or previous sibling folder without going to its
  // remembered file; nothing when there is no such sibling.
  virtual std::optional<EnteredFolder> EnterAdjacentFolder(bool next) = 0;
  // The grid's tag command on the selected files.
  virtual void ToggleTagOfSelected() = 0;
  // The viewer went: the main window shows the current item again.
  virtual void ViewerClosed() = 0;
  virtual ViewerItemInfo ItemInfo(int index) const = 0;
  // True for a media item, which the viewer plays instead of drawing.
  virtual bool IsMediaItem(int index) const = 0;
  // The main window's "&Delete Files" command on its selection.
  virtual void DeleteSelectedFiles() = 0;
};

}  // namespace orvane
