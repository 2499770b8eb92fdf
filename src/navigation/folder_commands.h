#pragma once

class QTreeWidgetItem;
class QWidget;

namespace orvane {

class TFrame1;

// The folder commands of the tree's context menu.
enum class FolderCommand { NewFolder, RenameFolder, DeleteFolder, Explore, Properties };

// Carries out a folder command on a node of the main window's tree.
class FolderCommands {
 public:
  FolderCommands(TFrame1& tree, QWidget* owner) : tree_(tree), owner_(owner) {}

  void Menu_Folder_OnClick(FolderCommand command, QTreeWidgetItem* node);

 private:
  void NewFolder(QTreeWidgetItem* node);
  void DeleteFolder(QTreeWidgetItem* node);

  TFrame1& tree_;
  QWidget* owner_;
};

}  // namespace orvane
