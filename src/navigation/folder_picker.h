#pragma once

#include <QByteArray>
#include <QDialog>
#include <QImage>
#include <QPixmap>
#include <QPointer>

class QLabel;
class QPushButton;
class QTreeWidgetItem;

namespace orvane {

struct NavigationServices;
class FolderTree;

// The modal folder picker: a read-only folder tree, the chosen folder above
// it, and "New Folder...", "OK" and "Cancel" below.
class FolderPickerDialog : public QDialog {
  Q_OBJECT
 public:
  FolderPickerDialog(NavigationServices& services, const QString& caption, QWidget* parent = nullptr);

  // Selects the start folder when its volume is ready and it exists; else nothing.
  void Preselect(const QByteArray& startPath);
  const QByteArray& ChosenFolder() const { return chosen_; }
  FolderTree* folderTree() const { return folderTree_; }

  // The main window's tree, which lists a folder made here as well.
  void setMainTree(FolderTree* tree) { mainTree_ = tree; }
  // The skin strip painted along the left edge.
  void setSideStrip(const QPixmap& strip);

  // "New Folder...": a folder of the asked name in the selected folder.
  void Btn_NewFolderClick();

  static constexpr int kStripWidth = 36;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void TreeSelectionChange();
  QTreeWidgetItem* SelectedNode() const;

  NavigationServices& services_;
  FolderTree* folderTree_;
  QLabel* folderLabel_;
  QPushButton* newFolderButton_;
  QPushButton* okButton_;
  QPushButton* cancelButton_;
  QByteArray chosen_;
  QPointer<FolderTree> mainTree_;
  QPixmap strip_;
};

// Shows the picker modally: the chosen folder after "OK", else empty.
// An empty caption gives "Select Folder".
QByteArray PickFolder(NavigationServices& services, QWidget* owner, const QByteArray& startPath,
                      const QString& caption, FolderTree* mainTree = nullptr, const QImage& sideStrip = {});

}  // namespace orvane
