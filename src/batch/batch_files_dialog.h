#pragma once

#include <QDialog>
#include <QPixmap>
#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "batch/batch_rows_model.h"
#include "batch/new_names.h"
#include "batch/picture_jobs.h"
#include "batch/rename_templates.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSpinBox;
class QTabWidget;
class QTreeView;

namespace orvane {

class PictureRun;

// What the dialog needs from the window that opens it.
struct BatchDialogHooks {
  // off while outputs are written into the shown folder, on afterwards.
  std::function<void(bool on)> watchFolder;
  // Files were written or renamed: the listing is read again, once.
  std::function<void()> filesChanged;
  // A rename succeeded: the folder's remembered current file becomes this name.
  std::function<void(const std::string& folder, const std::string& firstNewName)> renamed;
  // The folder picker from `start`; empty when nothing was chosen.
  std::function<QString(QWidget* owner, const QString& start)> pickFolder;
};

// Renames, converts or exports thumbnails of the files selected when it
// opened, in the folder shown then. Not modal; stays on top; deletes itself
// when closed.
class BatchFilesDialog : public QDialog {
  Q_OBJECT

 public:
  BatchFilesDialog(const std::string& folder, const std::vector<std::string>& names, RenameTemplates& templates,
                   BatchDialogHooks hooks, QWidget* parent = nullptr);
  ~BatchFilesDialog() override;

  const std::string& folder() const { return folder_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void reject() override;

 private:
  QWidget* CreateRenamePage();
  QWidget* CreateConvertPage();
  QWidget* CreateExportPage();
  QWidget* CreateOutputField(QLineEdit*& field, const char* buttonName);
  void PageChanged(int page);
  void UpdateNewNames();
  void DigitCountChanged(int digits);
  void StartNumberEdited();
  void TemplateChosen(int index);
  void UseRowAsPrefix(const QModelIndex& index);
  void ConvertEntryChanged();
  void ExportSettingsChanged();
  void ShowThumbnailPreview();
  void PickOutputFolder(QLineEdit* field);
  void File_Ops();
  void Rename();
  void StartPictureRun(BatchPage page);
  void PictureRowDone(BatchPage page, int row, const JobResult& result);
  void PictureRunEnded(BatchPage page);
  RenamePattern Pattern() const;
  ThumbnailSettings ExportSettings() const;
  void SetCaption();
  void ShowStatus(const QString& text);

  const std::string folder_;
  RenameTemplates& templates_;
  BatchDialogHooks hooks_;
  BatchRowsModel* model_ = nullptr;
  bool running_ = false;

  QTabWidget* pages_ = nullptr;
  QTreeView* list_ = nullptr;
  QLabel* status_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QPushButton* action_ = nullptr;
  QPushButton* undo_ = nullptr;
  QPushButton* cancel_ = nullptr;

  QLineEdit* prefix_ = nullptr;
  QCheckBox* numbered_ = nullptr;
  QLineEdit* start_ = nullptr;
  QSpinBox* digits_ = nullptr;
  QLineEdit* format_ = nullptr;
  QLineEdit* suffix_ = nullptr;
  QComboBox* templateList_ = nullptr;

  QListWidget* formats_ = nullptr;
  QScrollBar* quality_ = nullptr;
  QLabel* qualityText_ = nullptr;
  QLineEdit* convertFolder_ = nullptr;

  QScrollBar* exportWidth_ = nullptr;
  QScrollBar* exportHeight_ = nullptr;
  QLabel* exportWidthText_ = nullptr;
  QLabel* exportHeightText_ = nullptr;
  QComboBox* scaling_ = nullptr;
  QRadioButton* gif_ = nullptr;
  QRadioButton* jpeg_ = nullptr;
  QScrollBar* exportQuality_ = nullptr;
  QLabel* exportQualityText_ = nullptr;
  QLineEdit* exportFolder_ = nullptr;
  QPixmap strip_;  // the skin strip along the left edge
  QWidget* previewPanel_ = nullptr;
  QLabel* preview_ = nullptr;

  // The run in progress and its tallies.
  QPointer<PictureRun> run_;
  std::vector<OutputPlan> plans_;
  int done_ = 0;
  int written_ = 0;
  int skipped_ = 0;
  bool failureShown_ = false;
};

}  // namespace orvane
