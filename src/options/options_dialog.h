#pragma once

#include <QDialog>
#include <QImage>
#include <QPixmap>
#include <memory>
#include <string>

#include "options/options_values.h"
#include "platform/settings_file/settings_store.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvane {

class FileAssociations;
class OptionsHost;

// The modal Options dialog: the thumbnail appearance and the cache, the
// preview and fullscreen settings, and the media kinds with the programs
// the desktop opens them with. It reads the stored values when it is made
// and stores them all on "&Apply" and "&OK".
class OptionsDialog : public QDialog {
  Q_OBJECT
 public:
  enum Page { kThumbnailsPage = 0, kPreviewPage = 1, kFiltersPage = 2 };
  static constexpr int kStripWidth = 36;

  OptionsDialog(SettingsStore& store, OptionsHost& host, const QImage& sideStrip, QWidget* parent = nullptr);
  ~OptionsDialog() override;

  void ShowPage(int page);
  int currentPage() const;

  // "&Apply": stores every value and hands them to the browser. False when
  // the new cache folder was refused; the old one stays in use then and the
  // user is told why.
  bool ApplyOptions();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* CreateThumbnailsPage();
  QWidget* CreatePreviewPage();
  QWidget* CreateFiltersPage();
  void LoadOptions();
  void TakeControls();
  void DrawThumbSample();
  void ShowCacheSize();
  void ShowAssociations();
  void ShowPreviewColour();
  void ChooseColour(std::int32_t& stored);
  void PickCacheFolder();
  void DeleteFolderCache();
  void OnKindChanged(QTreeWidgetItem* row);
  void OnKindSelected();
  // Exactly one item of the list is checked: `item`.
  void CheckOnly(QListWidget* list, QListWidgetItem* item);

  SettingsStore& store_;
  OptionsHost& host_;
  QPixmap strip_;
  OptionsValues values_;
  std::string folderAtOpening_;
  std::unique_ptr<FileAssociations> associations_;
  std::vector<QString> programs_;  // per media kind row, once looked up
  bool associationsShown_ = false;
  bool loading_ = false;

  QTabWidget* pages_ = nullptr;
  // "&Thumbnails"
  QSlider* thumbSizeBar_ = nullptr;
  QRadioButton* landscape_ = nullptr;
  QRadioButton* portrait_ = nullptr;
  QLabel* thumbSizeLabel_ = nullptr;
  QLabel* sample_ = nullptr;
  QCheckBox* showFrames_ = nullptr;
  QSlider* frameSizeBar_ = nullptr;
  QLabel* frameSizeLabel_ = nullptr;
  QListWidget* captionLines_ = nullptr;
  QCheckBox* cacheThumbs_ = nullptr;
  QCheckBox* highQuality_ = nullptr;
  QCheckBox* exifThumbs_ = nullptr;
  QLineEdit* cacheFolder_ = nullptr;
  QPushButton* cacheFolderButton_ = nullptr;
  QLabel* cacheSize_ = nullptr;
  QRadioButton* unifiedCache_ = nullptr;
  QRadioButton* separateCache_ = nullptr;
  QPushButton* deleteCacheButton_ = nullptr;
  // "Image &Preview"
  QLabel* previewColourShape_ = nullptr;
  QLabel* fullscreenColourShape_ = nullptr;
  QRadioButton* primaryMonitor_ = nullptr;
  QRadioButton* secondaryMonitor_ = nullptr;
  QListWidget* effects_ = nullptr;
  QListWidget* mosaicSizes_ = nullptr;
  QCheckBox* mosaicQuality_ = nullptr;
  QCheckBox* videoRenderer_ = nullptr;
  // "Media &Filters"
  QTreeWidget* kinds_ = nullptr;
  QLabel* locationLabel_ = nullptr;
};

}  // namespace orvane
