/*
 * Runs the print preview window. Pictures named by ShowPrintPreview or dropped on the page are
 * read by PrintPictureLoader off the UI thread. Each is kept as a reduced QImage in kept_ and
 * placed in layout_, which PrintPageView draws. Worker results return through a queued call to
 * OnPicturesRead, which adds new pictures or swaps in sharper pixels. ReloadWhereTooCoarse queues
 * those reloads after resizing, scaling or a printer change. Menu commands change layout_ and then
 * refresh the page list, the coordinate fields and the view. Printing and saving paint the layout
 * with PaintLayoutPage, reading pixels again only where the kept ones are too small.
 */
#include "print/print_preview_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

#include "common/rounding.h"
#include "imaging/draw/qimage_conversion.h"
#include "imaging/picture_size_reduction.h"
#include "imaging/save_picture.h"
#include "print/picture_resolution.h"
#include "print/print_page_painter.h"
#include "print/print_page_view.h"

namespace orvane {
namespace {

const QString kTitle = QStringLiteral("Print Preview");
constexpr QSize kFirstSize(368, 520);
// The PDF file printer prints at this resolution when no printer is set up.
constexpr int kPdfPrinterDpi = 600;
// Where the page sits in its view: this far from the edges at least.
constexpr int kPageMargin = 8;
constexpr int kMostPicturesPerDrop = 15;
constexpr int kSaveQuality = 80;

// Letter where the system measures in US imperial units, A4 everywhere else; used only for the PDF
// fallback printer.
QPageSize LocalePaper() {
  return QPageSize(QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                                       : QPageSize::A4);
}

// The system's default printer; without one a PDF file in the documents folder.
std::unique_ptr<QPrinter> MakePrinter() {
  const QPrinterInfo system = QPrinterInfo::defaultPrinter();
  // HighResolution lets the printer report its device resolution. The fallback writes "Print
  // Preview.pdf" into the documents folder, or the home folder when that location is unknown.
  if (!system.isNull()) return std::make_unique<QPrinter>(system, QPrinter::HighResolution);
  auto pdf = std::make_unique<QPrinter>(QPrinter::HighResolution);
  pdf->setOutputFormat(QPrinter::PdfFormat);
  pdf->setResolution(kPdfPrinterDpi);
  pdf->setPageSize(LocalePaper());
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  pdf->setOutputFileName(QDir(documents.isEmpty() ? QDir::homePath() : documents).filePath(
      QStringLiteral("Print Preview.pdf")));
  return pdf;
}

// Two decimals, e.g. 1.5 shows as "1.50".
QString Coordinate(double value) { return QString::number(value, 'f', 2); }

QAction* AddItem(QMenu* menu, const QString& caption, const QString& name, const QString& shownKey = {}) {
  // The key text is only shown after a tab; no shortcut is bound here.
  QAction* item = menu->addAction(shownKey.isEmpty() ? caption : caption + u'\t' + shownKey);
  item->setObjectName(name);
  return item;
}

}  // namespace

PrintPreviewWindow::PrintPreviewWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
  setObjectName(QStringLiteral("Frm_Print"));
  setWindowTitle(kTitle);
  printer_ = MakePrinter();
  // resultsReady runs on a worker thread, so it only queues OnPicturesRead by name onto this
  // window's thread; that member must stay invokable under this name.
  loader_ = std::make_unique<PrintPictureLoader>(
      [this] { QMetaObject::invokeMethod(this, "OnPicturesRead", Qt::QueuedConnection); });
  BuildControls();
  BuildMenu();
  resize(kFirstSize);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
}

// Resetting the loader joins its threads first, so no worker calls back while the window's other
// members are being destroyed.
PrintPreviewWindow::~PrintPreviewWindow() { loader_.reset(); }

void PrintPreviewWindow::BuildControls() {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);

  auto* status = new QFrame(this);
  status->setObjectName(QStringLiteral("StatusBar1"));
  auto* statusRow = new QHBoxLayout(status);
  statusRow->setContentsMargins(2, 1, 2, 1);
  const auto panel = [status, statusRow](int width, Qt::Alignment align) {
    auto* label = new QLabel(status);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setMinimumWidth(width);
    label->setAlignment(align | Qt::AlignVCenter);
    statusRow->addWidget(label);
    return label;
  };
  progressPanel_ = panel(16, Qt::AlignLeft);
  progress_ = new QProgressBar(status);
  progress_->setObjectName(QStringLiteral("ReadProgress"));
  progress_->setMaximumWidth(120);
  progress_->hide();
  statusRow->addWidget(progress_);
  printerPanel_ = panel(150, Qt::AlignLeft);
  printerPanel_->setObjectName(QStringLiteral("PrinterName"));
  dpiPanel_ = panel(50, Qt::AlignLeft);
  dpiPanel_->setObjectName(QStringLiteral("PrinterDpi"));
  pagePanel_ = panel(50, Qt::AlignRight);
  pagePanel_->setObjectName(QStringLiteral("PageNumber"));
  statusRow->addStretch(1);
  column->addWidget(status);

  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(4, 0, 4, 0);
  const auto button = [this, buttons](const QString& caption, const QString& name) {
    auto* b = new QToolButton(this);
    b->setText(caption);
    b->setObjectName(name);
    b->setAutoRaise(true);
    buttons->addWidget(b);
    return b;
  };
  connect(button(QStringLiteral("&Close"), QStringLiteral("SpeedButton1")), &QToolButton::clicked, this,
          &QWidget::close);
  connect(button(QStringLiteral("&Print"), QStringLiteral("Btn_Print")), &QToolButton::clicked, this,
          &PrintPreviewWindow::Print);
  connect(button(QStringLiteral("&Setup..."), QStringLiteral("Btn_Setup")), &QToolButton::clicked, this,
          &PrintPreviewWindow::Setup);
  connect(button(QStringLiteral("Save &As..."), QStringLiteral("Btn_SaveAs")), &QToolButton::clicked, this,
          &PrintPreviewWindow::SaveAs);
  layoutButton_ = button(QStringLiteral("&Layout"), QStringLiteral("Btn_Layout"));
  connect(layoutButton_, &QToolButton::clicked, this,
          [this] { menu_->popup(layoutButton_->mapToGlobal(QPoint(0, layoutButton_->height()))); });
  buttons->addStretch(1);
  pageList_ = new QComboBox(this);
  pageList_->setObjectName(QStringLiteral("PageNum_Combo"));
  buttons->addWidget(pageList_);
  pageSpin_ = new QSpinBox(this);
  pageSpin_->setObjectName(QStringLiteral("UpDown1"));
  pageSpin_->setRange(0, 0);
  buttons->addWidget(pageSpin_);
  connect(pageList_, &QComboBox::activated, this, [this](int page) { ShowPageChosen(page); });
  connect(pageSpin_, &QSpinBox::valueChanged, this, [this](int number) {
    // Skips the page already shown, so setting the current value does not show it again.
    if (number - 1 != layout_.shownPage()) ShowPageChosen(number - 1);
  });
  column->addLayout(buttons);

  // The view asks for kept pixels by picture id through KeptPixels.
  view_ = new PrintPageView(layout_, captions_, [this](int id) { return KeptPixels(id); }, this);
  scroll_ = new QScrollArea(this);
  scroll_->setWidget(view_);
  scroll_->setWidgetResizable(true);
  scroll_->setBackgroundRole(QPalette::Dark);
  column->addWidget(scroll_, 1);
  connect(view_, &PrintPageView::resized, this, &PrintPreviewWindow::LayoutPage);
  connect(view_, &PrintPageView::picturesChanged, this, &PrintPreviewWindow::ShowCoordinates);
  connect(view_, &PrintPageView::pictureResized, this, [this](int) { ReloadWhereTooCoarse(); });
  connect(view_, &PrintPageView::menuRequested, this, [this](const QPoint& at) { menu_->popup(at); });
  // Missing files are skipped silently. Once 15 existing files are taken, the next existing one
  // brings up the message and the rest of the drop is ignored, e.g. a drop of 20 existing files
  // places 15.
  connect(view_, &PrintPageView::filesDropped, this, [this](const QStringList& paths, const QPoint& at) {
    QStringList existing;
    for (const QString& path : paths) {
      if (!QFileInfo::exists(path)) continue;
      if (existing.size() == kMostPicturesPerDrop) {
        QMessageBox::information(this, QStringLiteral("Orvane10"),
                                 QStringLiteral("Only 15 images can be placed in a page"));
        break;
      }
      existing << path;
    }
    AddPictures(existing, LayoutPoint{at.x(), at.y()});
  });

  auto* bottom = new QHBoxLayout;
  bottom->setContentsMargins(4, 0, 4, 2);
  auto* label = new QLabel(QStringLiteral("x,y:"), this);
  label->setObjectName(QStringLiteral("Label1"));
  bottom->addWidget(label);
  const auto* number = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d*\\.?\\d*")), this);
  for (QLineEdit** field : {&xField_, &yField_}) {
    *field = new QLineEdit(this);
    (*field)->setValidator(number);
    (*field)->setMaximumWidth(56);
    bottom->addWidget(*field);
  }
  xField_->setObjectName(QStringLiteral("Edit1"));
  yField_->setObjectName(QStringLiteral("Edit2"));
  connect(xField_, &QLineEdit::returnPressed, this, [this] { MoveFromFields(true); });
  connect(yField_, &QLineEdit::returnPressed, this, [this] { MoveFromFields(false); });
  unitList_ = new QComboBox(this);
  unitList_->setObjectName(QStringLiteral("Combo_Unit"));
  unitList_->addItems({QStringLiteral("Inch"), QStringLiteral("cm")});
  connect(unitList_, &QComboBox::currentIndexChanged, this, &PrintPreviewWindow::OnUnitChanged);
  bottom->addWidget(unitList_);
  samePage_ = new QCheckBox(QStringLiteral("Multiple images in one page"), this);
  samePage_->setObjectName(QStringLiteral("DragBtn_SamePage"));
  bottom->addWidget(samePage_);
  bottom->addStretch(1);
  column->addLayout(bottom);
}

void PrintPreviewWindow::BuildMenu() {
  menu_ = new QMenu(this);
  menu_->setObjectName(QStringLiteral("PopupMenu1"));
  const auto command = [this](QMenu* in, const QString& caption, const QString& name, auto run,
                              const QString& key = {}) {
    // Every menu command refreshes the page list, the fields and the view after it runs.
    connect(AddItem(in, caption, name, key), &QAction::triggered, this, [this, run] {
      run();
      AfterCommand();
    });
  };
  command(menu_, QStringLiteral("Select All"), QStringLiteral("m_SelectAll"), [this] { layout_.SelectAll(); },
          QStringLiteral("F4"));
  movePageMenu_ = menu_->addMenu(QStringLiteral("Move To Page"));
  movePageMenu_->setObjectName(QStringLiteral("m_MovePage"));
  command(menu_, QStringLiteral("Clear selected images"), QStringLiteral("m_Clear"), [this] {
    layout_.ClearSelected();
    xField_->clear();
    yField_->clear();
  }, QStringLiteral("Del"));
  menu_->addSeparator();
  QMenu* align = menu_->addMenu(QStringLiteral("Align"));
  align->setObjectName(QStringLiteral("Align1"));
  const std::pair<const char*, AlignCommand> aligns[] = {
      {"Align Left", AlignCommand::kLeft},
      {"Align Right", AlignCommand::kRight},
      {"Align Top", AlignCommand::kTop},
      {"Align Bottom", AlignCommand::kBottom},
      {"Align Center Horizontal", AlignCommand::kCenterHorizontal},
      {"Align Center Vertical", AlignCommand::kCenterVertical},
      {"Center to Page", AlignCommand::kCenterToPage},
  };
  for (const auto& [caption, which] : aligns) {
    // The init-capture copies the enum value out of the structured binding into the lambda.
    command(align, QString::fromLatin1(caption), {}, [this, which = which] { layout_.Align(which); });
  }
  QMenu* scale = menu_->addMenu(QStringLiteral("Scale Size"));
  scale->setObjectName(QStringLiteral("Size1"));
  const std::pair<const char*, ScaleCommand> scales[] = {
      {"Width - to Smallest", ScaleCommand::kWidthToSmallest},
      {"Width - to Largest", ScaleCommand::kWidthToLargest},
      {"Height - to Smallest", ScaleCommand::kHeightToSmallest},
      {"Height - to Largest", ScaleCommand::kHeightToLargest},
  };
  for (const auto& [caption, which] : scales) {
    command(scale, QString::fromLatin1(caption), {}, [this, which = which] {
      layout_.Scale(which);
      // Scaling can enlarge pictures past what their kept pixels cover.
      ReloadWhereTooCoarse();
    });
  }
  QMenu* spacing = menu_->addMenu(QStringLiteral("Spacing"));
  spacing->setObjectName(QStringLiteral("m_Spacing"));
  command(spacing, QStringLiteral("Adjust Horizontal"), {}, [this] { layout_.Space(true, view_->LineHeight()); });
  command(spacing, QStringLiteral("Adjust Vetical"), {}, [this] { layout_.Space(false, view_->LineHeight()); });
  menu_->addSeparator();
  command(menu_, QStringLiteral("Bring to front"), QStringLiteral("mZOrder_F"), [this] { layout_.BringToFront(); });
  command(menu_, QStringLiteral("Send to back"), QStringLiteral("mZOrder_B"), [this] { layout_.SendToBack(); });
  menu_->addSeparator();
  QMenu* caption = menu_->addMenu(QStringLiteral("Image Caption"));
  caption->setObjectName(QStringLiteral("ImageCaption1"));
  const std::pair<const char*, bool CaptionSettings::*> checks[] = {
      {"Show file name", &CaptionSettings::name},
      {"Show file path", &CaptionSettings::path},
      {"Show file size", &CaptionSettings::size},
      {"Show file properties", &CaptionSettings::properties},
  };
  std::vector<std::pair<QAction*, bool CaptionSettings::*>> checkItems;
  for (const auto& [text, field] : checks) {
    QAction* item = caption->addAction(QString::fromLatin1(text));
    item->setCheckable(true);
    item->setChecked(captions_.*field);
    connect(item, &QAction::toggled, this, [this, field = field](bool on) {
      captions_.*field = on;
      view_->update();
    });
    checkItems.emplace_back(item, field);
  }
  caption->addSeparator();
  // Show All and Hide All set every check except the file path. Each change goes through the
  // toggled handler above, updating captions_ and the view.
  for (const bool show : {false, true}) {
    QAction* item = caption->addAction(show ? QStringLiteral("Show All") : QStringLiteral("Hide All"));
    connect(item, &QAction::triggered, this, [this, show, checkItems] {
      for (const auto& [check, field] : checkItems) {
        if (field != &CaptionSettings::path) check->setChecked(show);
      }
    });
  }
  command(menu_, QStringLiteral("Actual size"), QStringLiteral("m_Size"), [this] {
    layout_.ActualSize();
    ReloadWhereTooCoarse();
  }, QStringLiteral("F5"));
}

// LayoutPage runs before AddPictures, so printerPage_ holds the printer's dpi when the per-picture
// pixel ratio is derived from it.
void PrintPreviewWindow::ShowPrintPreview(const QStringList& paths, const QString& saveFolder) {
  startSaveFolder_ = saveFolder;
  show();
  raise();
  activateWindow();
  LayoutPage();
  AddPictures(paths, std::nullopt);
}

void PrintPreviewWindow::Rearrange(const std::function<void(PrintLayout&)>& change) {
  change(layout_);
  ReloadWhereTooCoarse();
  AfterCommand();
}

int PrintPreviewWindow::PicturesLoading() const { return loader_->Outstanding(); }

const QImage* PrintPreviewWindow::KeptPixels(int id) const {
  const auto found = kept_.find(id);
  return found == kept_.end() ? nullptr : &found->second.image;
}

void PrintPreviewWindow::LayoutPage() {
  const QRect printable = printer_->pageRect(QPrinter::DevicePixel).toRect();
  // Records the printer's logical dpi and its printable area in device pixels; PreviewPageSize
  // maps these to the page size on screen.
  printerPage_ = {printer_->logicalDpiX(), printer_->logicalDpiY(), printable.width(), printable.height()};
  const PictureSize size = PreviewPageSize(printerPage_);
  view_->setMinimumSize(size.width + 2 * kPageMargin, size.height + 2 * kPageMargin);
  // A portrait page hangs from the top; a landscape one is centred, never above the view's top.
  const int left = std::max(kPageMargin, (view_->width() - size.width) / 2);
  const int top = size.height > size.width ? kPageMargin
                                            : std::max(kPageMargin, (view_->height() - size.height) / 2);
  layout_.SetPage({left, top, size.width, size.height});
  const QString name = printer_->outputFormat() == QPrinter::PdfFormat
                           ? QStringLiteral("PDF file: ") + QFileInfo(printer_->outputFileName()).fileName()
                           : printer_->printerName();
  printerPanel_->setText(name);
  dpiPanel_->setText(QString::number(printerPage_.dpiX) + QStringLiteral(" dpi"));
  view_->update();
}

void PrintPreviewWindow::AddPictures(const QStringList& paths, std::optional<LayoutPoint> drop) {
  if (paths.isEmpty()) return;
  // One drop point serves the whole batch. A later AddPictures replaces it, even for pictures of
  // an earlier batch still being read.
  drop_ = drop;
  // The picture size is unknown until it is read, so the need is given as printer dots per layout
  // pixel and sized by the decoder.
  const double perPicturePixel = static_cast<double>(printerPage_.dpiX) / kLayoutPixelsPerInch;
  for (const QString& path : paths) {
    loader_->Add({0, path.toStdString(), PrintNeed{{}, perPicturePixel, kKeptPixelBudget}});
  }
  // Added to readTotal_, so a batch started during another extends the same progress bar.
  readTotal_ += static_cast<int>(paths.size());
  ShowProgress();
}

void PrintPreviewWindow::OnPicturesRead() {
  for (PrintPictureResult& result : loader_->TakeResults()) {
    // Id 0 marks a new picture; any other id is a reload for an existing one.
    if (result.job.id == 0) {
      AddRead(std::move(result));
      continue;
    }
    reloading_.erase(result.job.id);
    auto kept = kept_.find(result.job.id);
    // The picture may have been removed while reloading, and a failed reload keeps the older
    // pixels.
    if (kept == kept_.end() || result.picture.dib.empty()) continue;
    kept->second.image = ToQImage(result.picture.dib);
    view_->ForgetDrawn(result.job.id);
  }
  ShowProgress();
  view_->update();
  // Skipped files are reported together once nothing is left to read; the box is modeless and
  // deletes itself when closed.
  if (loader_->Outstanding() == 0 && !skipped_.isEmpty()) {
    auto* box = new QMessageBox(QMessageBox::Warning, kTitle,
                                QStringLiteral("These files were left out:\n") + skipped_.join(u'\n'),
                                QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    skipped_.clear();
  }
}

void PrintPreviewWindow::AddRead(PrintPictureResult&& result) {
  DecodedPrintPicture& read = result.picture;
  const QString path = QString::fromStdString(read.path);
  // Failed or empty reads are listed by file name with the error text and are not placed.
  if (read.error || read.dib.empty()) {
    const auto reason = read.error ? ImagingErrorText(*read.error) : std::string_view("no picture");
    skipped_ << QFileInfo(path).fileName() + QStringLiteral(": ") + QString::fromUtf8(reason.data(),
                                                                                       static_cast<int>(reason.size()));
    return;
  }
  layout_.AddPicture(read.natural, {read.path, read.fileBytes, read.bits}, drop_, samePage_->isChecked());
  // The added picture is taken as the front of pictures(), so this relies on AddPicture inserting
  // it there.
  const PrintPicture& added = layout_.pictures().front();
  kept_[added.id] = {ToQImage(read.dib), read.path};
  ShowPageList();
  ShowCoordinates();
}

void PrintPreviewWindow::ReloadWhereTooCoarse() {
  for (const PrintPicture& picture : layout_.pictures()) {
    const auto kept = kept_.find(picture.id);
    // reloading_ allows one reload job per picture at a time; OnPicturesRead clears the entry when
    // the result arrives.
    if (kept == kept_.end() || reloading_.contains(picture.id)) continue;
    const PictureSize need = PrintedSize(picture.bounds, printerPage_.dpiX, printerPage_.dpiY);
    const int reduction = ReductionFor(picture.natural, need, kKeptPixelBudget);
    const PictureSize wanted = ReducedSize(picture.natural.width, picture.natural.height, reduction);
    // Only widths are compared, e.g. a natural width of 4000 needing a reduction of 2 wants about
    // 2000 pixels, so kept pixels 1000 wide bring a reload.
    if (kept->second.image.width() >= wanted.width) continue;
    reloading_.insert(picture.id);
    loader_->Add({picture.id, picture.facts.path, PrintNeed{need, 0, kKeptPixelBudget}});
  }
  ShowProgress();
}

void PrintPreviewWindow::AfterCommand() {
  ShowPageList();
  ShowCoordinates();
  view_->update();
}

void PrintPreviewWindow::ShowPageList() {
  const int pages = layout_.pageCount();
  // The list and the Move To Page menu are rebuilt only when the page count changes; the current
  // index is set every time.
  if (pageList_->count() != pages) {
    pageList_->clear();
    for (int i = 1; i <= pages; ++i) pageList_->addItem(QString::number(i));
    movePageMenu_->clear();
    for (int i = 1; i <= pages; ++i) {
      QAction* item = movePageMenu_->addAction(QStringLiteral("Page ") + QString::number(i));
      connect(item, &QAction::triggered, this, [this, page = i - 1] {
        if (layout_.MoveSelectedToPage(page)) AfterCommand();
      });
    }
  }
  pageList_->setCurrentIndex(layout_.shownPage());
  {
    // Blocks valueChanged, so syncing the spin box does not call ShowPageChosen.
    const QSignalBlocker quiet(pageSpin_);
    // With no pages the range is 0 to 0.
    pageSpin_->setRange(pages > 0 ? 1 : 0, pages);
    pageSpin_->setValue(layout_.shownPage() + 1);
  }
  pagePanel_->setText(QStringLiteral("Page:  ") + (pages > 0 ? QString::number(layout_.shownPage() + 1) : QString()));
}

void PrintPreviewWindow::ShowPageChosen(int page) {
  layout_.ShowPage(page);
  AfterCommand();
}

void PrintPreviewWindow::ShowCoordinates() {
  const int primary = layout_.primary();
  // Without a primary picture the fields keep their last text.
  if (primary < 0) return;
  const LayoutRect& b = layout_.pictures()[static_cast<std::size_t>(primary)].bounds;
  // Given from the page's top left corner, in the chosen unit.
  xField_->setText(Coordinate(PreviewToUnit(b.left - layout_.page().left, unit_)));
  yField_->setText(Coordinate(PreviewToUnit(b.top - layout_.page().top, unit_)));
}

void PrintPreviewWindow::MoveFromFields(bool left) {
  bool ok = false;
  const double value = (left ? xField_ : yField_)->text().toDouble(&ok);
  // Empty or partial text such as "-" leaves the picture where it is.
  if (!ok) return;
  const int at = UnitToPreview(value, unit_);
  // Moves only the axis whose field got Enter; the other axis is passed as nullopt.
  layout_.MovePrimaryTo(left ? std::optional<int>(at) : std::nullopt, left ? std::nullopt : std::optional<int>(at));
  view_->update();
}

void PrintPreviewWindow::OnUnitChanged(int unit) {
  // Index 1 is cm and any other index is inches, matching the order the items were added.
  const LengthUnit to = unit == 1 ? LengthUnit::kCentimetre : LengthUnit::kInch;
  bool xOk = false, yOk = false;
  const double x = xField_->text().toDouble(&xOk);
  const double y = yField_->text().toDouble(&yOk);
  // The text is converted only when both fields parse; otherwise it keeps the old unit's numbers
  // while unit_ changes.
  if (xOk && yOk) {
    xField_->setText(Coordinate(ConvertUnit(x, unit_, to)));
    yField_->setText(Coordinate(ConvertUnit(y, unit_, to)));
  }
  unit_ = to;
}

void PrintPreviewWindow::ShowProgress() {
  const int outstanding = loader_->Outstanding();
  // At zero the total is reset, so the next batch counts from nothing.
  if (outstanding == 0) {
    readTotal_ = 0;
    progress_->hide();
    unsetCursor();
    return;
  }
  // Reload jobs raise Outstanding without adding to readTotal_, so the total is lifted to match;
  // e.g. 5 added with 2 left shows "3 of 5".
  readTotal_ = std::max(readTotal_, outstanding);
  progress_->setRange(0, readTotal_);
  progress_->setValue(readTotal_ - outstanding);
  progress_->setFormat(QStringLiteral("%v of %m"));
  progress_->show();
  setCursor(Qt::BusyCursor);
}

QImage PrintPreviewWindow::PixelsFor(const PrintPicture& picture, PictureSize need, double, double) {
  const QImage* kept = KeptPixels(picture.id);
  // Kept pixels are enough when they are as wide as the need or already the picture's full width,
  // since no wider read exists.
  if (kept && (kept->width() >= need.width || kept->width() >= picture.natural.width)) return *kept;
  // Printed larger than it is kept: read it once more at what this output needs.
  PictureLoadContext context;
  const DecodedPrintPicture read = DecodeForPrint(picture.facts.path, PrintNeed{need, 0, 0}, context);
  // If the fresh read fails, the kept pixels are used instead, or an empty image when none are
  // kept.
  if (read.dib.empty()) return kept ? *kept : QImage();
  return ToQImage(read.dib);
}

void PrintPreviewWindow::Print() {
  // An empty shown page prints nothing and shows no message.
  if (layout_.PicturesOnPage(layout_.shownPage()).empty()) return;
  QPainter painter;
  if (!painter.begin(printer_.get())) {
    QMessageBox::warning(this, kTitle,
                         QStringLiteral("The printer \"%1\" did not take the page.").arg(printerPanel_->text()));
    return;
  }
  QFont font(QStringLiteral("Arial"));
  font.setPointSize(8);
  // Uses the dpi recorded by the last LayoutPage, not one read from the printer here.
  const double dpiX = printerPage_.dpiX, dpiY = printerPage_.dpiY;
  PaintLayoutPage(painter, layout_, dpiX, dpiY, captions_, font,
                  [&](const PrintPicture& picture, PictureSize need) { return PixelsFor(picture, need, dpiX, dpiY); });
  if (!painter.end()) {
    QMessageBox::warning(this, kTitle,
                         QStringLiteral("The printer \"%1\" did not finish the page.").arg(printerPanel_->text()));
  }
}

void PrintPreviewWindow::Setup() {
  QPrintDialog dialog(printer_.get(), this);
  // The dialog's result is ignored. The page is laid out again either way, and a higher resolution
  // may make the kept pixels too coarse.
  dialog.exec();
  LayoutPage();
  ReloadWhereTooCoarse();
}

void PrintPreviewWindow::SaveAs() {
  const LayoutRect& page = layout_.page();
  // The sheet is the page size scaled by kPreviewScale and rounded half to even; painting uses
  // layout pixels per inch on both axes.
  QImage sheet(RoundHalfEven(page.width * kPreviewScale), RoundHalfEven(page.height * kPreviewScale),
               QImage::Format_RGB32);
  // QImage is null when its size is zero or its memory cannot be had.
  if (sheet.isNull()) return;
  sheet.fill(Qt::white);
  {
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    PaintLayoutPage(painter, layout_, kLayoutPixelsPerInch, kLayoutPixelsPerInch, captions_, QFont(),
                    [&](const PrintPicture& picture, PictureSize need) {
                      return PixelsFor(picture, need, kLayoutPixelsPerInch, kLayoutPixelsPerInch);
                    });
  }
  // The folder of the last save wins over the one given to ShowPrintPreview.
  const QString folder = lastSaveFolder_.isEmpty() ? startSaveFolder_ : lastSaveFolder_;
  QFileDialog dialog(this, QStringLiteral("Save current image as"), QDir(folder).filePath(QStringLiteral("PrintSave-")));
  dialog.setObjectName(QStringLiteral("SaveDialog1"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  const QStringList filters = {QStringLiteral("Bitmap (*.bmp)"), QStringLiteral("Gif    (*.gif)"),
                               QStringLiteral("Jpeg   (*.jpg)"), QStringLiteral("Png    (*.png)"),
                               QStringLiteral("Tiff   (*.tif)")};
  dialog.setNameFilters(filters);
  dialog.selectNameFilter(filters[2]);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  QString file = dialog.selectedFiles().front();
  if (QFileInfo(file).suffix().isEmpty()) {
    // The chosen filter names the format when the name does not.
    const QString filter = dialog.selectedNameFilter();
    // e.g. "Jpeg   (*.jpg)": from the dot after "*" to before ")" gives ".jpg".
    file += filter.mid(filter.indexOf(QStringLiteral("*.")) + 1).chopped(1);
  }
  // Remembered before saving, so a failed save still sets the next start folder.
  lastSaveFolder_ = QFileInfo(file).absolutePath();
  // Always saved with 24 bits and kSaveQuality, whatever the format; the name is encoded for the
  // local file system.
  const auto saved = SavePictureDib(QFile::encodeName(file).toStdString(), DibFromQImage(sheet), 24, kSaveQuality);
  if (!saved) {
    const std::string_view reason = ImagingErrorText(saved.error());
    QMessageBox::warning(this, kTitle,
                         QStringLiteral("The page could not be saved as %1: %2")
                             .arg(file, QString::fromUtf8(reason.data(), static_cast<int>(reason.size()))));
  }
}

void PrintPreviewWindow::closeEvent(QCloseEvent* event) {
  // Closing empties the window instead of destroying it, so the next ShowPrintPreview starts with
  // no pictures.
  ClearPrintLayout();
  event->accept();
}

void PrintPreviewWindow::ClearPrintLayout() {
  // Cancel comes first, so no result of the old layout is handed out afterwards. It also brings
  // Outstanding to zero, so the ShowProgress below hides the bar.
  loader_->Cancel();
  layout_.Clear();
  kept_.clear();
  reloading_.clear();
  skipped_.clear();
  view_->ForgetAllDrawn();
  samePage_->setChecked(false);
  xField_->clear();
  yField_->clear();
  ShowPageList();
  ShowProgress();
}

}  // namespace orvane
