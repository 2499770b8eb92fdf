/*
 * Builds and runs the three-tab Options dialog over an OptionsValues snapshot that ReadOptions
 * fills and WriteOptions stores. LoadOptions copies that snapshot into the widgets with loading_
 * raised, so that signal handlers stay quiet. TakeControls copies the widgets back, and
 * ApplyOptions then stores them and tells the host. Some choices reach the host at once, before
 * any Apply: the monitor, the transition effect and the listed media kinds. The new cache folder
 * is prepared and the legacy file is moved before the folder is stored. A refusal keeps the folder
 * that was in use when the dialog opened.
 */
#include "options/options_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <sys/stat.h>

#include <optional>

#include "browser/thumbnail_cache/thumbnail_cache_store.h"
#include "common/locale_format.h"
#include "options/cache_folder_change.h"
#include "options/options_host.h"
#include "options/thumbnail_sample.h"
#include "platform/desktop_apps/file_associations.h"
#include "platform/program_folders.h"

namespace orvane {
namespace {

// Starting size of the dialog, passed to resize() once the layouts are built.
constexpr int kClientWidth = 452;
constexpr int kClientHeight = 406;
constexpr int kFormatColumnWidth = 160;
constexpr int kAssociatedColumnWidth = 125;
constexpr int kColourDialogTop = 210;
constexpr QSize kShapeSize(64, 40);

const char* const kCaptionLines[] = {"File name", "File size", "File date", "File properties"};
const char* const kEffects[] = {"None", "Wipe Horizontal from Center", "Wipe Vertical from Center",
                                "Wipe Vertical from Top", "Curtain Horizontal from Edge",
                                "Curtain Vertical from Edge"};

// Sets the object name and hands the same widget back, so that creation, naming and assignment fit
// in one expression.
template <typename W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// Every item starts unchecked and checkable. The captions list allows any mix of checks, while the
// effects and mosaic lists are kept to a single check by CheckOnly.
QListWidget* CheckList(const char* name, std::initializer_list<QString> items) {
  auto* list = Named(new QListWidget, name);
  for (const QString& text : items) {
    auto* item = new QListWidgetItem(text, list);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  return list;
}

// Returns row 0 when nothing is checked, so a single-choice list always maps to a valid index.
int CheckedRow(const QListWidget* list) {
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->checkState() == Qt::Checked) return i;
  return 0;
}

// Packs red into the low byte, green into the next and blue into bits 16 to 23, leaving the top
// byte zero. For example, (255, 128, 0) gives 255 | 128 << 8 = 33023.
std::int32_t StoredColour(const QColor& colour) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(colour.red()) |
                                   static_cast<std::uint32_t>(colour.green()) << 8 |
                                   static_cast<std::uint32_t>(colour.blue()) << 16);
}

QString FieldText(const std::string& text) { return QString::fromStdString(text); }
// Trims surrounding whitespace, so a folder typed with stray spaces compares and stores without
// them.
std::string FromField(const QString& text) { return text.trimmed().toStdString(); }

// Returns 0 both for a missing path and for anything that is not a regular file, such as a folder.
qint64 PlainFileSize(const std::string& path) {
  struct stat info{};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) ? static_cast<qint64>(info.st_size) : 0;
}

}  // namespace

// Every page must exist before LoadOptions runs at the end, because it fills all of their widgets.
OptionsDialog::OptionsDialog(SettingsStore& store, OptionsHost& host, const QImage& sideStrip, QWidget* parent)
    : QDialog(parent), store_(store), host_(host), strip_(QPixmap::fromImage(sideStrip)) {
  setObjectName(QStringLiteral("Frm_Options"));
  setWindowTitle(QStringLiteral("Options"));
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setModal(true);

  pages_ = Named(new QTabWidget, "PageControl1");
  pages_->addTab(CreateThumbnailsPage(), QStringLiteral("&Thumbnails"));
  pages_->addTab(CreatePreviewPage(), QStringLiteral("Image &Preview"));
  pages_->addTab(CreateFiltersPage(), QStringLiteral("Media &Filters"));
  // The media kinds' associations are looked up only when the filters tab is first shown, not
  // while the dialog is built.
  connect(pages_, &QTabWidget::currentChanged, this, [this](int page) {
    if (page == kFiltersPage) ShowAssociations();
  });

  auto* apply = Named(new QPushButton(QStringLiteral("&Apply")), "Btn_Apply");
  auto* ok = Named(new QPushButton(QStringLiteral("&OK")), "Btn_OK");
  auto* cancel = Named(new QPushButton(QStringLiteral("&Cancel")), "Btn_Cancel");
  ok->setDefault(true);
  connect(apply, &QPushButton::clicked, this, [this] { ApplyOptions(); });
  // OK closes the dialog only when ApplyOptions succeeds. After a refused cache folder the dialog
  // stays open with the warning shown.
  connect(ok, &QPushButton::clicked, this, [this] {
    if (ApplyOptions()) accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(apply);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  // The extra left margin of kStripWidth keeps the tabs clear of the side strip that paintEvent
  // draws along the left edge.
  layout->setContentsMargins(kStripWidth + 6, 6, 6, 6);
  layout->addWidget(pages_, 1);
  layout->addLayout(buttons);
  resize(kClientWidth, kClientHeight);

  LoadOptions();
}

OptionsDialog::~OptionsDialog() = default;

QWidget* OptionsDialog::CreateThumbnailsPage() {
  auto* page = new QWidget;
  sample_ = Named(new QLabel, "Pic_Thumb");
  sample_->setFixedSize(kThumbSampleSide, kThumbSampleSide);

  thumbSizeBar_ = Named(new QSlider(Qt::Horizontal), "SCB_ThumbSize");
  thumbSizeBar_->setRange(kThumbSizeMin, kThumbSizeMax);
  thumbSizeBar_->setSingleStep(kThumbSizeStep);
  thumbSizeBar_->setPageStep(kThumbSizeStep);
  thumbSizeLabel_ = Named(new QLabel, "Lbl_ThumbSize");
  auto* orientation = Named(new QGroupBox(QStringLiteral("Orientation")), "GroupOrientation");
  landscape_ = Named(new QRadioButton(QStringLiteral("Landscape")), "Chk_TLand");
  portrait_ = Named(new QRadioButton(QStringLiteral("Potrait")), "Chk_TPot");
  auto* orientationLayout = new QVBoxLayout(orientation);
  orientationLayout->setContentsMargins(6, 2, 6, 2);
  orientationLayout->setSpacing(0);
  orientationLayout->addWidget(landscape_);
  orientationLayout->addWidget(portrait_);

  auto* backColour = Named(new QPushButton(QStringLiteral("&Back color...")), "Btn_ThumbBack");
  auto* textColour = Named(new QPushButton(QStringLiteral("&Text color...")), "Btn_ThumbText");
  showFrames_ = Named(new QCheckBox(QStringLiteral("Show Frame Border")), "Chk_Frames");
  frameSizeBar_ = Named(new QSlider(Qt::Horizontal), "TB_FrameSize");
  frameSizeBar_->setRange(kFrameSizeMin, kFrameSizeMax);
  frameSizeLabel_ = Named(new QLabel, "Lbl_FrameSize");
  captionLines_ = CheckList("CheckList_Captions", {kCaptionLines[0], kCaptionLines[1], kCaptionLines[2],
                                                  kCaptionLines[3]});
  captionLines_->setMaximumHeight(4 * 17 + 4);
  cacheThumbs_ = Named(new QCheckBox(QStringLiteral("Cache thumbs")), "Chk_TBcache");
  highQuality_ = Named(new QCheckBox(QStringLiteral("High Quality")), "Chk_TBquality");
  exifThumbs_ = Named(new QCheckBox(QStringLiteral("Camera's own thumbs")), "Chk_ExifThumbs");
  exifThumbs_->setToolTip(QStringLiteral("Use the thumbnail stored in camera JPEGs when it is large enough"));

  auto* frameRow = new QHBoxLayout;
  frameRow->addWidget(new QLabel(QStringLiteral("Frame Size")));
  frameRow->addWidget(frameSizeBar_, 1);
  frameRow->addWidget(frameSizeLabel_);
  auto* checks = new QHBoxLayout;
  checks->addWidget(cacheThumbs_);
  checks->addWidget(highQuality_);
  auto* side = new QVBoxLayout;
  side->setSpacing(2);
  side->addWidget(thumbSizeBar_);
  side->addWidget(thumbSizeLabel_);
  side->addWidget(orientation);
  side->addWidget(backColour);
  side->addWidget(textColour);
  side->addWidget(showFrames_);
  side->addLayout(frameRow);
  side->addWidget(captionLines_);
  side->addLayout(checks);
  side->addWidget(exifThumbs_);
  side->addStretch(1);

  auto* cache = Named(new QGroupBox(QStringLiteral("Cache Location:")), "GroupCache");
  cacheFolder_ = Named(new QLineEdit, "Txt_CacheDir");
  cacheFolderButton_ = Named(new QPushButton(QStringLiteral("...")), "Btn_CacheDir");
  cacheFolderButton_->setFixedWidth(28);
  cacheSize_ = Named(new QLabel, "Lbl_CacheSize");
  unifiedCache_ = Named(new QRadioButton(QStringLiteral("Unified")), "OPT_cache1");
  unifiedCache_->setToolTip(QStringLiteral("One cache file for all folders"));
  separateCache_ = Named(new QRadioButton(QStringLiteral("Separate")), "OPT_cache2");
  separateCache_->setToolTip(QStringLiteral("Separate cache file for each folder"));
  deleteCacheButton_ = Named(new QPushButton(QStringLiteral("Delete")), "Btn_DeleteCache");
  deleteCacheButton_->setToolTip(QStringLiteral("Delete current folder cache"));
  auto* cacheLayout = new QGridLayout(cache);
  cacheLayout->setContentsMargins(6, 2, 6, 4);
  cacheLayout->setVerticalSpacing(2);
  cacheLayout->addWidget(new QLabel(QStringLiteral("Location:")), 0, 0);
  cacheLayout->addWidget(cacheFolder_, 0, 1, 1, 3);
  cacheLayout->addWidget(cacheFolderButton_, 0, 4);
  cacheLayout->addWidget(new QLabel(QStringLiteral("Size:")), 1, 0);
  cacheLayout->addWidget(cacheSize_, 1, 1);
  cacheLayout->addWidget(unifiedCache_, 1, 2);
  cacheLayout->addWidget(separateCache_, 1, 3);
  cacheLayout->addWidget(deleteCacheButton_, 1, 4);
  cacheLayout->setColumnStretch(1, 1);

  auto* top = new QHBoxLayout;
  top->addWidget(sample_, 0, Qt::AlignTop);
  top->addLayout(side, 1);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(4);
  layout->addLayout(top, 1);
  layout->addWidget(cache);

  // Suppressed while LoadOptions sets the controls, so the sample is drawn once at the end of
  // loading rather than once per control.
  const auto redraw = [this] {
    if (!loading_) DrawThumbSample();
  };
  connect(thumbSizeBar_, &QSlider::valueChanged, this, redraw);
  connect(landscape_, &QRadioButton::toggled, this, redraw);
  // The label follows the slider even during loading. Only the sample redraw is held back.
  connect(frameSizeBar_, &QSlider::valueChanged, this, [this, redraw](int value) {
    frameSizeLabel_->setNum(value);
    redraw();
  });
  connect(showFrames_, &QCheckBox::toggled, this, redraw);
  connect(captionLines_, &QListWidget::itemChanged, this, redraw);
  // The colour buttons keep their choice only in values_, since there is no widget holding it. The
  // sample is redrawn from there.
  connect(backColour, &QPushButton::clicked, this, [this] {
    ChooseColour(values_.colorThumbBack);
    DrawThumbSample();
  });
  connect(textColour, &QPushButton::clicked, this, [this] {
    ChooseColour(values_.colorThumbText);
    DrawThumbSample();
  });
  // Only the unified mode uses the typed cache folder. In separate mode the cache file sits with
  // each folder, so the field and its picker are disabled.
  connect(unifiedCache_, &QRadioButton::toggled, this, [this](bool unified) {
    cacheFolder_->setEnabled(unified);
    cacheFolderButton_->setEnabled(unified);
  });
  connect(cacheFolderButton_, &QPushButton::clicked, this, &OptionsDialog::PickCacheFolder);
  connect(deleteCacheButton_, &QPushButton::clicked, this, &OptionsDialog::DeleteFolderCache);
  return page;
}

QWidget* OptionsDialog::CreatePreviewPage() {
  auto* page = new QWidget;
  const auto shape = [](const char* name) {
    auto* frame = Named(new QLabel, name);
    frame->setFixedSize(kShapeSize);
    return frame;
  };
  previewColourShape_ = shape("Shape_Preview");
  fullscreenColourShape_ = shape("Shape_FullScreen");
  auto* previewColour = Named(new QPushButton(QStringLiteral("&Back color...")), "Btn_PreviewColor");
  auto* colours = new QGridLayout;
  colours->addWidget(new QLabel(QStringLiteral("Preview back color:")), 0, 0);
  colours->addWidget(new QLabel(QStringLiteral("Full screen color:")), 0, 1);
  colours->addWidget(previewColourShape_, 1, 0);
  colours->addWidget(fullscreenColourShape_, 1, 1);
  colours->addWidget(previewColour, 1, 2, Qt::AlignBottom);

  auto* monitor = Named(new QGroupBox(QStringLiteral("Full screen preview monitor")), "GroupMonitor");
  primaryMonitor_ = Named(new QRadioButton(QStringLiteral("Primary")), "OPT_Primary");
  secondaryMonitor_ = Named(new QRadioButton(QStringLiteral("Secondary")), "OPT_Secondary");
  auto* monitorLayout = new QHBoxLayout(monitor);
  monitorLayout->addWidget(primaryMonitor_);
  monitorLayout->addWidget(secondaryMonitor_);

  auto* effects = Named(new QGroupBox(QStringLiteral("Image Transition effects:")), "GroupEffects");
  effects_ = CheckList("CheckList_Effects", {kEffects[0], kEffects[1], kEffects[2], kEffects[3], kEffects[4],
                                             kEffects[5]});
  auto* effectsLayout = new QVBoxLayout(effects);
  effectsLayout->setContentsMargins(4, 2, 4, 4);
  effectsLayout->addWidget(effects_);

  auto* mosaic = Named(new QGroupBox(QStringLiteral("Mosaic Images layout:")), "GroupMosaic");
  mosaicSizes_ = CheckList("CheckList_Mosaic", {QStringLiteral("2 x 2"), QStringLiteral("3 x 3"),
                                                QStringLiteral("4 x 4"), QStringLiteral("5 x 5"),
                                                QStringLiteral("6 x 6")});
  mosaicQuality_ = Named(new QCheckBox(QStringLiteral("High Quality")), "Chk_MosaicQuality");
  auto* mosaicLayout = new QVBoxLayout(mosaic);
  mosaicLayout->setContentsMargins(4, 2, 4, 4);
  mosaicLayout->addWidget(mosaicSizes_);
  mosaicLayout->addWidget(mosaicQuality_);
  videoRenderer_ = Named(new QCheckBox(QStringLiteral("VMR9 Video rendering")), "Chk_VMR");

  auto* lists = new QHBoxLayout;
  lists->addWidget(effects, 3);
  lists->addWidget(mosaic, 2);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(colours);
  layout->addWidget(monitor);
  layout->addLayout(lists, 1);
  layout->addWidget(videoRenderer_);

  connect(previewColour, &QPushButton::clicked, this, [this] {
    ChooseColour(values_.colorPreview);
    ShowPreviewColour();
  });
  // toggled fires for the button going off as well as on, so checking Secondary arrives here with
  // false and sends monitor 2.
  connect(primaryMonitor_, &QRadioButton::toggled, this, [this](bool primary) {
    if (!loading_) host_.SetViewerMonitor(primary ? 1 : 2);
  });
  // A click always forces the single check. A change made by the check box itself is handled too,
  // but not while loading, where CheckOnly is called directly.
  for (QListWidget* list : {effects_, mosaicSizes_}) {
    connect(list, &QListWidget::itemClicked, this, [this, list](QListWidgetItem* item) { CheckOnly(list, item); });
    connect(list, &QListWidget::itemChanged, this, [this, list](QListWidgetItem* item) {
      if (!loading_) CheckOnly(list, item);
    });
  }
  return page;
}

QWidget* OptionsDialog::CreateFiltersPage() {
  auto* page = new QWidget;
  kinds_ = Named(new QTreeWidget, "ListView1");
  kinds_->setRootIsDecorated(false);
  kinds_->setHeaderLabels({QStringLiteral("Ext"), QStringLiteral("Format"), QStringLiteral("Associated with")});
  kinds_->header()->setStretchLastSection(false);
  kinds_->setColumnWidth(1, kFormatColumnWidth);
  kinds_->setColumnWidth(2, kAssociatedColumnWidth);
  locationLabel_ = Named(new QLabel(QStringLiteral("Location:")), "Lbl_Location");
  locationLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(new QLabel(QStringLiteral("Image file filters and file associations:")));
  layout->addWidget(kinds_, 1);
  layout->addWidget(locationLabel_);
  auto* note1 = new QLabel(QStringLiteral("Use this feature to enable or disable the selected image filter."));
  auto* note2 = new QLabel(QStringLiteral("Uncheck the selected image type to disable image display."));
  for (QLabel* note : {note1, note2}) {
    note->setWordWrap(true);
    layout->addWidget(note);
  }
  // Text changes also emit itemChanged. ShowAssociations raises loading_ while it writes columns 1
  // and 2, so only real check changes reach OnKindChanged.
  connect(kinds_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* row) {
    if (!loading_) OnKindChanged(row);
  });
  connect(kinds_, &QTreeWidget::itemSelectionChanged, this, &OptionsDialog::OnKindSelected);
  return page;
}

void OptionsDialog::LoadOptions() {
  // Raised for the whole fill so that the slots skip their redraws and host calls.
  loading_ = true;
  OptionsContext context;
  context.monitorCount = host_.MonitorCount();
  context.videoRenderer = host_.VideoRenderer();
  context.defaultCacheFolder = DefaultCacheFolder();
  context.kinds = host_.Kinds();
  values_ = ReadOptions(store_, context);

  // Secondary can only be chosen with two or more monitors. ReadOptions already falls back to 1
  // when there are fewer.
  secondaryMonitor_->setEnabled(context.monitorCount >= 2);
  (values_.previewMonitor > 1 ? secondaryMonitor_ : primaryMonitor_)->setChecked(true);
  // Same order as kCaptionLines and as the four rows of captionLines_.
  const bool captions[] = {values_.captions.fileName, values_.captions.fileSize, values_.captions.fileDate,
                           values_.captions.fileProperties};
  for (int i = 0; i < 4; ++i) captionLines_->item(i)->setCheckState(captions[i] ? Qt::Checked : Qt::Unchecked);
  showFrames_->setChecked(values_.showFrames);
  cacheThumbs_->setChecked(values_.cacheThumbs);
  highQuality_->setChecked(values_.highQualityThumbs);
  exifThumbs_->setChecked(values_.exifThumbs);
  frameSizeBar_->setValue(values_.frameSize);
  frameSizeLabel_->setNum(values_.frameSize);
  thumbSizeBar_->setValue(values_.thumbSize.bar);
  (values_.thumbSize.landscape ? landscape_ : portrait_)->setChecked(true);
  // The folder the cache lives in now. ApplyOptions compares the field against it and moves the
  // legacy file away from it. DeleteFolderCache also uses it.
  folderAtOpening_ = values_.cacheFolder;
  cacheFolder_->setText(FieldText(values_.cacheFolder));
  (values_.unifiedCache ? unifiedCache_ : separateCache_)->setChecked(true);
  cacheFolder_->setEnabled(values_.unifiedCache);
  cacheFolderButton_->setEnabled(values_.unifiedCache);
  // With loading_ still true, CheckOnly sets the checks without reporting the effect to the host.
  CheckOnly(effects_, effects_->item(values_.transitionEffect));
  // The row is the size less kMosaicSizeMin, the inverse of the sum in TakeControls. An
  // out-of-range row gives a null item, which CheckOnly ignores.
  CheckOnly(mosaicSizes_, mosaicSizes_->item(values_.mosaicSize - kMosaicSizeMin));
  mosaicQuality_->setChecked(values_.mosaicHighQuality);
  videoRenderer_->setChecked(values_.videoRenderer);
  // The held mosaic size counts for the run from now on.
  host_.SetMosaicSize(values_.mosaicSize);

  // Rows are added in the order of values_.kinds, so a row index is also a kinds index.
  // TakeControls, OnKindChanged and programs_ all depend on this.
  for (const MediaKind& kind : values_.kinds) {
    auto* row = new QTreeWidgetItem(kinds_, {QString::fromStdString(kind.extension).toLower()});
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setCheckState(0, kind.listed ? Qt::Checked : Qt::Unchecked);
  }
  // Lowered before the final drawing calls so that later user changes are handled normally.
  loading_ = false;
  ShowPreviewColour();
  DrawThumbSample();
  ShowCacheSize();
}

// The reverse of LoadOptions. The colours are not read here because they already live in values_.
void OptionsDialog::TakeControls() {
  values_.previewMonitor = secondaryMonitor_->isChecked() ? 2 : 1;
  values_.thumbSize = {thumbSizeBar_->value(), landscape_->isChecked()};
  values_.cacheThumbs = cacheThumbs_->isChecked();
  values_.cacheFolder = FromField(cacheFolder_->text());
  values_.unifiedCache = unifiedCache_->isChecked();
  values_.highQualityThumbs = highQuality_->isChecked();
  values_.exifThumbs = exifThumbs_->isChecked();
  values_.frameSize = frameSizeBar_->value();
  values_.captions = {captionLines_->item(0)->checkState() == Qt::Checked,
                      captionLines_->item(1)->checkState() == Qt::Checked,
                      captionLines_->item(2)->checkState() == Qt::Checked,
                      captionLines_->item(3)->checkState() == Qt::Checked};
  values_.showFrames = showFrames_->isChecked();
  values_.transitionEffect = CheckedRow(effects_);
  values_.mosaicSize = CheckedRow(mosaicSizes_) + kMosaicSizeMin;
  values_.mosaicHighQuality = mosaicQuality_->isChecked();
  values_.videoRenderer = videoRenderer_->isChecked();
  // Bounded by both counts, so a table row without a matching kind is ignored.
  for (int i = 0; i < kinds_->topLevelItemCount() && i < static_cast<int>(values_.kinds.size()); ++i)
    values_.kinds[static_cast<std::size_t>(i)].listed = kinds_->topLevelItem(i)->checkState(0) == Qt::Checked;
}

bool OptionsDialog::ApplyOptions() {
  TakeControls();
  std::optional<std::string> refusal;
  bool folderChanged = false;
  // An empty field, or one naming the same folder with only different trailing separators, counts
  // as no change, and nothing is moved.
  if (!values_.cacheFolder.empty() && !SameFolder(values_.cacheFolder, folderAtOpening_)) {
    Status<CacheFolderRefusal> ready = PrepareCacheFolder(values_.cacheFolder);
    // The legacy file moves only once the new folder has been prepared. The first refusal stops
    // the chain and supplies the message.
    if (ready) ready = MoveLegacyCacheFile(folderAtOpening_, values_.cacheFolder);
    if (ready) {
      folderChanged = true;
    } else {
      refusal = ready.error().reason;
    }
  }
  // The other values are stored and applied even after a refusal. Only CacheStorage is left
  // unwritten, so the stored folder stays the old one.
  WriteOptions(store_, values_, folderChanged);
  // Updated only after a successful change, so a second Apply sees no change and does not try the
  // move again.
  if (folderChanged) folderAtOpening_ = values_.cacheFolder;
  host_.SetKinds(values_.kinds);
  host_.OptionsApplied();
  ShowCacheSize();
  if (refusal) {
    QMessageBox::warning(this, QStringLiteral("Options"),
                         QString::fromStdString(*refusal) + QStringLiteral("\nThe cache stays in \"") +
                             FieldText(folderAtOpening_) + QStringLiteral("\"."));
    // The dialog stays open so that the user can edit the folder or cancel.
    return false;
  }
  return true;
}

void OptionsDialog::ShowPage(int page) { pages_->setCurrentIndex(page); }

int OptionsDialog::currentPage() const { return pages_->currentIndex(); }

// Reads the sliders and checks directly rather than values_, so the sample shows changes that have
// not been applied. For example, bar 130 in landscape gives 130 x 98.
void OptionsDialog::DrawThumbSample() {
  ThumbSampleLook look;
  look.size = ThumbSizeOf({thumbSizeBar_->value(), landscape_->isChecked()});
  look.frame = frameSizeBar_->value();
  look.captions = {captionLines_->item(0)->checkState() == Qt::Checked,
                   captionLines_->item(1)->checkState() == Qt::Checked,
                   captionLines_->item(2)->checkState() == Qt::Checked,
                   captionLines_->item(3)->checkState() == Qt::Checked};
  look.showFrames = showFrames_->isChecked();
  look.back = host_.ShownColour(values_.colorThumbBack);
  look.text = host_.ShownColour(values_.colorThumbText);
  sample_->setPixmap(QPixmap::fromImage(orvane::DrawThumbSample(look, palette(), font())));
  thumbSizeLabel_->setText(QStringLiteral("%1 x %2").arg(look.size.width).arg(look.size.height));
}

// Both shapes show the same colour, colorPreview.
void OptionsDialog::ShowPreviewColour() {
  QPixmap swatch(kShapeSize);
  swatch.fill(host_.ShownColour(values_.colorPreview));
  QPainter painter(&swatch);
  painter.setPen(palette().color(QPalette::Dark));
  // The -1 adjustment keeps the right and bottom edges of the one-pixel border inside the pixmap.
  painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
  painter.end();
  for (QLabel* shape : {previewColourShape_, fullscreenColourShape_}) shape->setPixmap(swatch);
}

void OptionsDialog::ChooseColour(std::int32_t& stored) {
  QColorDialog chooser(host_.ShownColour(stored), this);
  chooser.setObjectName(QStringLiteral("ColorDialog1"));
  const QPalette& p = palette();
  const QColor custom[] = {p.color(QPalette::Button), p.color(QPalette::Dark),   p.color(QPalette::Shadow),
                           p.color(QPalette::Window), p.color(QPalette::Base),   p.color(QPalette::HighlightedText),
                           p.color(QPalette::Light)};
  // setCustomColor is static, so these seven palette colours fill the custom slots of every
  // QColorDialog in the application.
  for (int i = 0; i < 7; ++i) QColorDialog::setCustomColor(i, custom[i]);
  chooser.move(mapToGlobal(QPoint(0, kColourDialogTop)));
  // A cancelled dialog leaves `stored` unchanged.
  if (chooser.exec() == QDialog::Accepted) stored = StoredColour(chooser.selectedColor());
}

// Shows 0 KB when the host has no selected folder or the cache file does not exist.
void OptionsDialog::ShowCacheSize() {
  const std::string folder = host_.SelectedFolder();
  qint64 size = 0;
  if (!folder.empty()) {
    // In unified mode the file is derived from the field as typed, which may not be applied yet.
    // Separate mode uses the selected folder's own cache file.
    size = PlainFileSize(unifiedCache_->isChecked() ? UnifiedCacheFile(FromField(cacheFolder_->text()), folder)
                                                    : PerFolderCacheFile(folder));
  }
  // size / 1024 is an integer division, so 1536 bytes shows as 1 KB and anything under 1024 bytes
  // as 0 KB.
  cacheSize_->setText(FormatLocalNumber(u"#,##0", static_cast<double>(size / 1024)) + QStringLiteral(" KB"));
}

void OptionsDialog::PickCacheFolder() {
  const QString chosen = host_.PickFolder(this, cacheFolder_->text());
  // A cancelled picker returns an empty string and leaves the field as it was.
  if (!chosen.isEmpty()) cacheFolder_->setText(chosen);
}

void OptionsDialog::DeleteFolderCache() {
  const std::string folder = host_.SelectedFolder();
  if (folder.empty()) return;
  QMessageBox ask(QMessageBox::Question, QStringLiteral("Delete cache"),
                  QStringLiteral("Delete the cache file for current folder?"), QMessageBox::Yes | QMessageBox::No,
                  this);
  // No is the default, so Enter does not delete.
  ask.setDefaultButton(QMessageBox::No);
  if (ask.exec() != QMessageBox::Yes) return;
  if (unifiedCache_->isChecked()) {
    // Deletes from the folder in use when the dialog opened, not from a folder typed but not yet
    // applied.
    if (orvane::DeleteFolderCache(folder, CachePlacement{true, folderAtOpening_})) {
      QMessageBox::information(this, QStringLiteral("Deleted Cache storage"),
                               QStringLiteral("Cache storage has been deleted"));
    }
  } else if (orvane::DeleteFolderCache(folder, CachePlacement{false, folderAtOpening_})) {
    cacheSize_->setText(QStringLiteral("0.00 MB"));
    QMessageBox::information(this, QStringLiteral("Updated cache file"), QStringLiteral("New cache has been created"));
    // The separate-mode success path ends here without reading the size again. Every other outcome
    // falls through to ShowCacheSize.
    return;
  }
  ShowCacheSize();
}

void OptionsDialog::ShowAssociations() {
  // Runs once per dialog, so programs_ gets exactly one entry per row.
  if (associationsShown_) return;
  associationsShown_ = true;
  if (!associations_) associations_ = std::make_unique<FileAssociations>(AssociationFoldersFromEnvironment());
  // Writing the format and program columns emits itemChanged, which this flag keeps from
  // OnKindChanged.
  loading_ = true;
  for (int i = 0; i < kinds_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* row = kinds_->topLevelItem(i);
    const FileAssociation found = associations_->Lookup(row->text(0));
    row->setText(1, found.fileType);
    row->setText(2, ProgramFileName(found.program));
    programs_.push_back(found.program);
  }
  loading_ = false;
}

void OptionsDialog::OnKindChanged(QTreeWidgetItem* row) {
  const int index = kinds_->indexOfTopLevelItem(row);
  // Rejects rows that have no matching kind. An index of -1 means the row is not a top-level item.
  if (index < 0 || index >= static_cast<int>(values_.kinds.size())) return;
  const bool listed = row->checkState(0) == Qt::Checked;
  MediaKind& kind = values_.kinds[static_cast<std::size_t>(index)];
  // Skips itemChanged signals that do not alter the check, such as the ones caused by text
  // changes.
  if (kind.listed == listed) return;
  // The next folder scan lists by it, whether or not the dialog is applied.
  kind.listed = listed;
  host_.SetKinds(values_.kinds);
}

void OptionsDialog::OnKindSelected() {
  const QList<QTreeWidgetItem*> selected = kinds_->selectedItems();
  // With no selection, or before ShowAssociations has filled programs_, the program is an empty
  // string.
  const int index = selected.isEmpty() ? -1 : kinds_->indexOfTopLevelItem(selected.front());
  const QString program = index >= 0 && index < static_cast<int>(programs_.size())
                              ? programs_[static_cast<std::size_t>(index)]
                              : QString();
  locationLabel_->setText(QStringLiteral("Location: ") + ProgramFolder(program));
}

void OptionsDialog::CheckOnly(QListWidget* list, QListWidgetItem* item) {
  if (!item) return;
  // Raising loading_ stops the itemChanged signals caused by the loop from calling back in.
  // Putting back the previous value keeps a call made from LoadOptions in loading state.
  const bool wasLoading = std::exchange(loading_, true);
  for (int i = 0; i < list->count(); ++i)
    list->item(i)->setCheckState(list->item(i) == item ? Qt::Checked : Qt::Unchecked);
  list->setCurrentItem(item);
  loading_ = wasLoading;
  // Only the effects list reports to the host here. The mosaic size reaches the host in
  // LoadOptions.
  if (!loading_ && list == effects_) host_.SetTransitionEffect(list->row(item));
}

void OptionsDialog::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  // A null strip paints nothing extra.
  if (strip_.isNull()) return;
  QPainter painter(this);
  // Aligned to the bottom of the client area, as the other dialogs paint it.
  painter.drawPixmap(0, height() - strip_.height(), strip_);
}

}  // namespace orvane
