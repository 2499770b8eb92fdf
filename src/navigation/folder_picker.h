#pragma once

#include <QByteArray>
#include <QDialog>
#include <QPixmap>
#include <QPointer>

class QLabel;
class QPushButton;
class QTreeWidgetItem;

namespace orvane {

struct NavigationServices;
class TFrame1;

// The modal folder picker: a read-only folder tree, the chosen folder above
// it, and "New Folder...", "OK" and "Cancel" below.
class TFrm_Folders : public QDialog {
  Q_OBJECT
 public:
  TFrm_Folders(NavigationServices& services, const QString& caption, QWidget* parent = nullptr);

  // Selects the start folder when its volume is ready and it exists; else nothing.
  void Preselect(const QByteArray& startPath);
  const QByteArray& ChosenFolder() const { return chosen_; }
  TFrame1* folderTree() const { return NAV_; }

  // The main window's tree, which lists a folder made here as well.
  void setMainTree(TFrame1* tree) { mainTree_ = tree; }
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
  TFrame1* NAV_;
  QLabel* Lbl_Folder_;
  QPushButton* Btn_NewFolder_;
  QPushButton* Btn_OK_;
  QPushButton* Btn_Cancel_;
  QByteArray chosen_;
  QPointer<TFrame1> mainTree_;
  QPixmap strip_;
};

// Shows the picker modally: the chosen folder after "OK", else empty.
// An empty caption gives "Select Folder".
QByteArray PickFolder(NavigationServices& services, QWidget* owner, const QByteArray& startPath,
                      const QString& caption, TFrame1* mainTree = nullptr);

}  // namespace orvane
