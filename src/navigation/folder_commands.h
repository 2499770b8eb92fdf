#pragma once

class QTreeWidgetItem;
class QWidget;

namespace orvane {

class FolderTree;

// The folder commands of the tree's context menu.
enum class FolderCommand { NewFolder, RenameFolder, DeleteFolder, Explore, Properties };

// Carries out a folder command on a node of the main window's tree.
class FolderCommands {
 public:
  FolderCommands(FolderTree& tree, QWidget* owner) : tree_(tree), owner_(owner) {}

  void OnFolderCommand(FolderCommand command, QTreeWidgetItem* node);

 private:
  void NewFolder(QTreeWidgetItem* node);
  void DeleteFolder(QTreeWidgetItem* node);

  FolderTree& tree_;
  QWidget* owner_;
};

}  // namespace orvane
