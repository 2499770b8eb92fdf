/*
 * Carries out the tree context menu's folder commands on one node. It makes a "New Folder" and
 * selects it, starts an in-place rename, deletes through the journaled file operation, or hands
 * existing folders to the file manager or the properties dialog. A delete relists the parent
 * inside a silent change batch and then fires one change for the whole step.
 */
#include "navigation/folder_commands.h"

#include <QFile>
#include <QTreeWidgetItem>
#include <sys/stat.h>

#include "navigation/file_operation_journal.h"
#include "navigation/folder_tree.h"
#include "navigation/folder_tree_view.h"
#include "platform/path_helpers.h"

namespace orvane {
namespace {

const QByteArray kNewFolderName = "New Folder";

}  // namespace

void FolderCommands::OnFolderCommand(FolderCommand command, QTreeWidgetItem* node) {
  if (!node) return;
  NavigationPrompts& prompts = tree_.services().prompts;
  const QByteArray path = tree_.NodePath(node);
  switch (command) {
    case FolderCommand::NewFolder:
      NewFolder(node);
      break;
    case FolderCommand::RenameFolder:
      tree_.StartRename(node);
      break;
    case FolderCommand::DeleteFolder:
      DeleteFolder(node);
      break;
    case FolderCommand::Explore:
      if (IsExistingFolder(path)) prompts.OpenInFileManager(path);
      break;
    case FolderCommand::Properties:
      if (IsExistingFolder(path)) prompts.ShowFolderProperties(owner_, path);
      break;
  }
}

void FolderCommands::NewFolder(QTreeWidgetItem* node) {
  const QByteArray path = tree_.NodePath(node);
  // The name is fixed, so when "New Folder" already exists mkdir fails and nothing happens.
  if (!IsExistingFolder(path) || ::mkdir(JoinPath(path, kNewFolderName).constData(), 0777) != 0)
    return;
  tree_.Relist(node);
  // Relist rebuilt the children, so the new node is found again by its name.
  for (int i = 0; i < node->childCount(); ++i) {
    if (const FolderNode* child = AsFolderNode(node->child(i)); child && child->name == kNewFolderName) {
      tree_.treeView()->setCurrentItem(node->child(i));
      tree_.treeView()->scrollToItem(node->child(i));
      break;
    }
  }
}

void FolderCommands::DeleteFolder(QTreeWidgetItem* node) {
  // The top node has no parent and cannot be deleted.
  if (!node->parent()) return;
  NavigationServices& services = tree_.services();
  const QByteArray path = tree_.NodePath(node);
  if (path.isEmpty() || path == kGalleryMarker) return;
  if (services.watcher) services.watcher->StopWatching();
  FileOperationRequest request;
  request.kind = FileOpKind::Delete;
  request.sources = {path};
  request.toTrash = services.deleteToTrash;
  const Status<FileOpError> status = RunJournaledOperation(services, owner_, request);
  if (!status) {
    // A cancel by the user stays silent; any other failure gets a message.
    if (status.error() != FileOpError::Cancelled)
      services.prompts.ShowMessage(
          owner_, QStringLiteral("Unable to delete folder \"%1\"").arg(QFile::decodeName(path)));
    return;
  }
  {
    // The relist may move the selection up from the deleted node; Fire::Never keeps that quiet,
    // and FireChange then reports the selection once.
    FolderTree::ChangeBatch batch(tree_, FolderTree::ChangeBatch::Fire::Never);
    tree_.Relist(node->parent());
  }
  tree_.FireChange();
}

}  // namespace orvane
