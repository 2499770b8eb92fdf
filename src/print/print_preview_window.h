#pragma once

#include <QImage>
#include <QPrinter>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>

#include "print/print_captions.h"
#include "print/print_layout.h"
#include "print/print_picture_loader.h"
#include "print/print_units.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QScrollArea;
class QSpinBox;
class QToolButton;

namespace orvane {

class PrintPageView;

// The "Print Preview" window: pages of the current printer's paper on which
// pictures are laid out, printed one page at a time or saved as a picture.
// Made once and kept; closing it empties the layout.
class PrintPreviewWindow : public QWidget {
  Q_OBJECT
 public:
  explicit PrintPreviewWindow(QWidget* owner);
  ~PrintPreviewWindow() override;

  // Adds the pictures (read on worker threads, in this order) and shows the
  // window. `saveFolder` is where "Save As..." starts until a save was made.
  void ShowPrintPreview(const QStringList& paths, const QString& saveFolder);

  // The printer pages are laid out for and printed on.
  QPrinter& printer() { return *printer_; }
  const PrintLayout& layout() const { return layout_; }
  // Rearranges the shown page from outside (tools and benchmarks), then
  // shows and rereads what changed.
  void Rearrange(const std::function<void(PrintLayout&)>& change);
  // Pictures still being read.
  int PicturesLoading() const;
  // The kept pixels of a picture object.
  const QImage* KeptPixels(int id) const;

  // `LayoutPage`: reads the printer again and places the page.
  void LayoutPage();
  // "&Print": the shown page on the printer.
  void Print();

 public slots:
  // Fetches what the workers read; queued from their threads.
  void OnPicturesRead();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  void BuildMenu();
  void AddPictures(const QStringList& paths, std::optional<LayoutPoint> drop);
  void AddRead(PrintPictureResult&& result);
  void ReloadWhereTooCoarse();
  void AfterCommand();
  void ShowPageList();
  void ShowPageChosen(int page);
  void ShowCoordinates();
  void MoveFromFields(bool left);
  void OnUnitChanged(int unit);
  void ShowProgress();
  void Setup();
  void SaveAs();
  QImage PixelsFor(const PrintPicture& picture, PictureSize need, double dpiX, double dpiY);
  void ClearPrintLayout();

  struct Kept {
    QImage image;
    std::string path;
  };
  struct Pending {
    std::optional<LayoutPoint> drop;
  };

  PrintLayout layout_;
  CaptionSettings captions_;
  std::unique_ptr<QPrinter> printer_;
  PrinterPage printerPage_;
  std::unordered_map<int, Kept> kept_;
  std::set<int> reloading_;
  std::optional<LayoutPoint> drop_;  // where the pictures being read were dropped
  QStringList skipped_;
  int readTotal_ = 0;
  LengthUnit unit_ = LengthUnit::kInch;
  QString lastSaveFolder_;
  QString startSaveFolder_;
  std::unique_ptr<PrintPictureLoader> loader_;

  QLabel* progressPanel_ = nullptr;
  QLabel* printerPanel_ = nullptr;
  QLabel* dpiPanel_ = nullptr;
  QLabel* pagePanel_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QComboBox* pageList_ = nullptr;
  QSpinBox* pageSpin_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  PrintPageView* view_ = nullptr;
  QLineEdit* xField_ = nullptr;
  QLineEdit* yField_ = nullptr;
  QComboBox* unitList_ = nullptr;
  QCheckBox* samePage_ = nullptr;
  QMenu* menu_ = nullptr;
  QMenu* movePageMenu_ = nullptr;
  QToolButton* layoutButton_ = nullptr;
};

}  // namespace orvane
