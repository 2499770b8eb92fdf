/*
 * A non-modal dialog that works on a fixed list of files in one folder in three ways, chosen by
 * tab: renaming them from a prefix, number and suffix pattern, converting them to another picture
 * format, or exporting thumbnails. The constructor stats each file into a BatchRow kept by
 * BatchRowsModel, which the tree view shows. Edits to the widgets go through UpdateNewNames or
 * ExportSettingsChanged, which rewrite the rows and refresh the model. Renaming runs at once
 * through RunRenameBatch. Converting and exporting build output plans and hand them to a
 * PictureRun, whose rowDone and finished signals update the rows, the progress bar and the status
 * line. running_ blocks new runs and name edits while a run is in progress.
 */
#include "batch/batch_files_dialog.h"

#include <sys/stat.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include "batch/new_names.h"
#include "batch/output_folder.h"
#include "batch/picture_run.h"
#include "batch/rename_batch.h"
#include "imaging/codec/gif_codec.h"
#include "imaging/codec/jpeg_codec.h"
#include "imaging/draw/qimage_conversion.h"
#include "imaging/processing/gif_writer.h"
#include "skins/load_skin_picture.h"
#include "skins/skin_resources.h"

namespace orvane {
namespace {

// One line of the Convert list: an extension with its leading dot, and the bit depth passed to
// ConvertPicture.
struct ConvertEntry {
  const char* extension;
  int bits;
};
// formats_->currentRow() indexes this table directly, so the list order and this table must stay
// in step.
constexpr ConvertEntry kConvertEntries[] = {
    {".BMP", 8}, {".BMP", 24}, {".GIF", 8}, {".JPG", 24}, {".PCX", 8}, {".PNG", 8}, {".PNG", 24},
};
// Index of {".JPG", 24}; only that row enables the quality bar.
constexpr int kJpegEntry = 3;
constexpr int kPreviewWidth = 200;
constexpr int kStripWidth = 36;
constexpr int kStripHeight = 600;
const QColor kDialogColour(0x89, 0xA2, 0xCF);  // the stored colour 13607561

// Convert paths between std::string and QString with QFile's file-name encoding, in both
// directions.
QString FromNative(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }
std::string ToNative(const QString& path) { return QFile::encodeName(path).toStdString(); }

// The current and new names both start as the file name. If stat fails, size stays 0 and modified
// stays empty, so the file still gets a row.
BatchRow RowOf(const std::string& folder, const std::string& name) {
  BatchRow row{name, name, 0, {}, {}, {}};
  struct stat info {};
  if (::stat((folder + "/" + name).c_str(), &info) == 0) {
    row.size = info.st_size;
    row.modified = QDateTime::fromSecsSinceEpoch(info.st_mtime);
  }
  return row;
}

// Returns an empty string for renamed and unchanged rows, which clears their note. Only kFailed
// carries the system error message.
QString OutcomeText(RenameOutcome outcome, std::errc error) {
  switch (outcome) {
    case RenameOutcome::kTargetExists: return QStringLiteral("kept: the new name is taken");
    case RenameOutcome::kDuplicateName: return QStringLiteral("kept: the new name is used twice");
    case RenameOutcome::kInvalidName: return QStringLiteral("kept: the name is not allowed");
    case RenameOutcome::kFailed:
      return QStringLiteral("kept: ") + QString::fromStdString(std::make_error_code(error).message());
    case RenameOutcome::kRenamed:
    case RenameOutcome::kUnchanged: break;
  }
  return {};
}

// Returns an empty string for written rows, so only rows that were not written show a note.
QString JobNote(JobOutcome outcome) {
  switch (outcome) {
    case JobOutcome::kUnreadable: return QStringLiteral("not read");
    case JobOutcome::kTooSmall: return QStringLiteral("too small");
    case JobOutcome::kWouldReplaceSource: return QStringLiteral("not written: would replace another file");
    case JobOutcome::kWriteFailed: return QStringLiteral("not written");
    case JobOutcome::kWritten: break;
  }
  return {};
}

// The page step is five single steps; for example, step 2 gives a page step of 10.
QScrollBar* Bar(int minimum, int maximum, int value, int step, const char* name,
               Qt::Orientation orientation = Qt::Horizontal) {
  auto* bar = new QScrollBar(orientation);
  bar->setObjectName(QString::fromLatin1(name));
  bar->setRange(minimum, maximum);
  bar->setSingleStep(step);
  bar->setPageStep(step * 5);
  bar->setValue(value);
  return bar;
}

// Sets the object name and returns the same pointer, so a widget can be created, named and
// assigned in one expression.
template <typename T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

}  // namespace

BatchFilesDialog::BatchFilesDialog(const std::string& folder, const std::vector<std::string>& names,
                                   RenameTemplates& templates, BatchDialogHooks hooks, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      folder_(folder),
      templates_(templates),
      hooks_(std::move(hooks)) {
  setObjectName(QStringLiteral("Frm_ImgOps"));
  // The dialog deletes itself when closed, so close() in Rename also ends its lifetime.
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  setFont(QFont(QStringLiteral("Tahoma"), 8));
  QPalette look = palette();
  look.setColor(QPalette::Window, kDialogColour);
  setPalette(look);
  setAutoFillBackground(true);
  // paintEvent draws this strip at the bottom-left corner; the left layout margin of kStripWidth +
  // 8 keeps the widgets clear of it.
  strip_ = QPixmap::fromImage(MakeSkinBitmap(kSkinDialogStrip, QSize(kStripWidth, kStripHeight), kDialogColour));
  std::vector<BatchRow> rows;
  rows.reserve(names.size());
  for (const std::string& name : names) rows.push_back(RowOf(folder, name));
  model_ = new BatchRowsModel(std::move(rows), this);

  // The pages must be built first. CreateExportPage makes exportWidth_ and exportHeight_, which
  // the preview grid uses below, and CreateRenamePage makes templateList_, which is filled further
  // down.
  pages_ = Named(new QTabWidget, "PageControl1");
  pages_->addTab(CreateRenamePage(), QStringLiteral("Rename Files   "));
  pages_->addTab(CreateConvertPage(), QStringLiteral("Convert to..."));
  pages_->addTab(CreateExportPage(), QStringLiteral("Export Thumbnails   "));

  list_ = Named(new QTreeView, "ListView1");
  list_->setModel(model_);
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setAlternatingRowColors(false);
  // A report list: a line below each row and between the columns.
  list_->setStyleSheet(QStringLiteral("QTreeView::item { border: 0px; border-right: 1px solid #d4d0c8;"
                                      " border-bottom: 1px solid #d4d0c8; }"
                                      "QTreeView::item:selected { background: palette(highlight);"
                                      " color: palette(highlighted-text); }"));
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
  // A double-click copies the row's stem into the prefix; see UseRowAsPrefix for when it is
  // ignored.
  connect(list_, &QTreeView::doubleClicked, this, &BatchFilesDialog::UseRowAsPrefix);
  connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &BatchFilesDialog::ShowThumbnailPreview);

  // The Export page's preview, its size bars along its bottom and right edge.
  previewPanel_ = Named(new QWidget, "XP_Panel");
  previewPanel_->setFixedWidth(kPreviewWidth);
  preview_ = Named(new QLabel, "XP_Preview");
  preview_->setAlignment(Qt::AlignCenter);
  auto* previewGrid = new QGridLayout(previewPanel_);
  previewGrid->setContentsMargins(0, 0, 0, 0);
  previewGrid->setSpacing(0);
  previewGrid->addWidget(preview_, 0, 0);
  // The size bars are placed beside the preview rather than on the Export page: height to its
  // right, width below it.
  previewGrid->addWidget(exportHeight_, 0, 1);
  previewGrid->addWidget(exportWidth_, 1, 0);
  // Stays hidden until PageChanged shows it for the Export tab.
  previewPanel_->hide();
  auto* middle = new QHBoxLayout;
  middle->addWidget(previewPanel_);
  middle->addWidget(list_, 1);

  action_ = Named(new QPushButton(QStringLiteral("&Rename")), "Btn_OK");
  undo_ = Named(new QPushButton(QStringLiteral("&Undo")), "Btn_Undo");
  cancel_ = Named(new QPushButton(QStringLiteral("&Cancel")), "Btn_Cancel");
  connect(action_, &QPushButton::clicked, this, &BatchFilesDialog::File_Ops);
  // Undo rebuilds every new name from the current pattern fields and clears the notes; it does not
  // rename any file back.
  connect(undo_, &QPushButton::clicked, this, &BatchFilesDialog::UpdateNewNames);
  // Goes through the reject override, so during a run this cancels the run instead of closing.
  connect(cancel_, &QPushButton::clicked, this, &BatchFilesDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(action_);
  buttons->addWidget(undo_);
  buttons->addWidget(cancel_);

  auto* statusBar = Named(new QStatusBar, "StatusBar1");
  status_ = Named(new QLabel, "StatusText");
  status_->setMinimumWidth(448);
  statusBar->addWidget(status_, 1);
  progress_ = Named(new QProgressBar, "ProgressBar1");
  progress_->hide();
  statusBar->addPermanentWidget(progress_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kStripWidth + 8, 8, 8, 8);
  layout->addWidget(pages_);
  layout->addLayout(middle, 1);
  layout->addLayout(buttons);
  layout->addWidget(statusBar);

  // Each entry is inserted at position 0, so the last stored template ends up at the top. The item
  // data holds the template value that TemplateChosen restores.
  for (const std::string& entry : templates_.entries()) {
    templateList_->insertItem(0, QString::fromStdString(TemplateName(entry)), QString::fromStdString(TemplateValue(entry)));
  }
  if (templateList_->count() > 0) {
    const QSignalBlocker quiet(templateList_);
    templateList_->setCurrentIndex(0);
  }
  connect(pages_, &QTabWidget::currentChanged, this, &BatchFilesDialog::PageChanged);
  // Called directly because currentChanged does not fire for the tab shown at start; it sets the
  // button text, caption and column widths.
  PageChanged(0);
  resize(720, 460);
  setMinimumHeight(220);
  setMaximumHeight(600);
}

// The strip is drawn after the base paint so it lies on top of the background fill. It is anchored
// to the bottom edge: at height 460 with a 600-pixel strip, y is -140 and its top is clipped.
void BatchFilesDialog::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter(this).drawPixmap(0, height() - strip_.height(), strip_);
}

// Deletes a run still in progress and turns folder watching back on, which StartPictureRun had
// switched off.
BatchFilesDialog::~BatchFilesDialog() {
  delete run_;
  if (running_ && hooks_.watchFolder) hooks_.watchFolder(true);
}

QWidget* BatchFilesDialog::CreateRenamePage() {
  auto* page = new QWidget;
  prefix_ = Named(new QLineEdit, "Txt_Prefix");
  numbered_ = Named(new QCheckBox(QStringLiteral("Start #")), "Chk_Num");
  numbered_->setChecked(true);
  start_ = Named(new QLineEdit(QStringLiteral("0")), "Txt_Num");
  start_->setMaxLength(6);
  // Accepts 0 through kMaxStartNumber and at most six characters.
  start_->setValidator(new QIntValidator(0, kMaxStartNumber, start_));
  digits_ = Named(new QSpinBox, "SpinEdit1");
  digits_->setRange(0, kMaxDigits);
  format_ = Named(new QLineEdit, "Txt_Format");
  format_->setReadOnly(true);
  suffix_ = Named(new QLineEdit, "Txt_Suffix");
  templateList_ = Named(new QComboBox, "ComboBox1");

  auto* grid = new QGridLayout(page);
  grid->addWidget(new QLabel(QStringLiteral("Prefix:")), 0, 0);
  grid->addWidget(prefix_, 0, 1);
  grid->addWidget(numbered_, 0, 2);
  grid->addWidget(start_, 0, 3);
  grid->addWidget(new QLabel(QStringLiteral("# Format:")), 1, 0);
  grid->addWidget(format_, 1, 1);
  grid->addWidget(digits_, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Suffix:")), 2, 0);
  grid->addWidget(suffix_, 2, 1);
  grid->addWidget(new QLabel(QStringLiteral("Template:")), 3, 0);
  grid->addWidget(templateList_, 3, 1, 1, 3);

  connect(prefix_, &QLineEdit::textEdited, this, &BatchFilesDialog::UpdateNewNames);
  connect(suffix_, &QLineEdit::textEdited, this, &BatchFilesDialog::UpdateNewNames);
  connect(numbered_, &QCheckBox::toggled, this, &BatchFilesDialog::UpdateNewNames);
  connect(start_, &QLineEdit::textEdited, this, &BatchFilesDialog::StartNumberEdited);
  // An emptied start field is put back to "0" when editing ends. setText emits no textEdited, and
  // toInt already read the empty text as 0, so the names need no update.
  connect(start_, &QLineEdit::editingFinished, this, [this] {
    if (start_->text().isEmpty()) start_->setText(QStringLiteral("0"));
  });
  connect(digits_, &QSpinBox::valueChanged, this, &BatchFilesDialog::DigitCountChanged);
  // activated fires only when the user picks an entry, not when the index is set in code.
  connect(templateList_, &QComboBox::activated, this, &BatchFilesDialog::TemplateChosen);
  return page;
}

// field is an out-parameter set to the new line edit, which starts with the kSameAsSource text.
// Callers reach the returned row through field->parentWidget(). The lambda captures the pointer,
// not the reference, so each button fills its own field.
QWidget* BatchFilesDialog::CreateOutputField(QLineEdit*& field, const char* buttonName) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  field = new QLineEdit(QString::fromLatin1(kSameAsSource));
  auto* pick = Named(new QPushButton(QStringLiteral("...")), buttonName);
  pick->setFixedWidth(28);
  layout->addWidget(new QLabel(QStringLiteral("Output Location:")));
  layout->addWidget(field, 1);
  layout->addWidget(pick);
  QLineEdit* target = field;
  connect(pick, &QPushButton::clicked, this, [this, target] { PickOutputFolder(target); });
  return row;
}

QWidget* BatchFilesDialog::CreateConvertPage() {
  auto* page = new QWidget;
  formats_ = Named(new QListWidget, "ListBox1");
  for (const ConvertEntry& entry : kConvertEntries) {
    formats_->addItem(QStringLiteral("%1\t%2 bit").arg(QString::fromLatin1(entry.extension)).arg(entry.bits));
  }
  // The list is four rows tall plus 4 pixels.
  formats_->setFixedHeight(formats_->sizeHintForRow(0) * 4 + 4);
  // Quality runs from 20 to 100 and starts at 80; it stays disabled until the JPG row is chosen.
  quality_ = Bar(20, 100, 80, 1, "ScrollBar1");
  quality_->setEnabled(false);
  qualityText_ = Named(new QLabel(QStringLiteral("80")), "Label11");
  connect(quality_, &QScrollBar::valueChanged, qualityText_, qOverload<int>(&QLabel::setNum));
  connect(formats_, &QListWidget::currentRowChanged, this, &BatchFilesDialog::ConvertEntryChanged);

  auto* grid = new QGridLayout(page);
  grid->addWidget(formats_, 0, 0, 2, 1);
  grid->addWidget(new QLabel(QStringLiteral("Quality:")), 0, 1);
  grid->addWidget(quality_, 0, 2);
  grid->addWidget(qualityText_, 0, 3);
  Named(CreateOutputField(convertFolder_, "Btn_Dir"), "Convert_Location");
  convertFolder_->setObjectName(QStringLiteral("Txt_Dir"));
  grid->addWidget(convertFolder_->parentWidget(), 1, 1, 1, 3);
  return page;
}

QWidget* BatchFilesDialog::CreateExportPage() {
  auto* page = new QWidget;
  // Thumbnail box bars run from 32 to 180 in steps of 2; the defaults are 72 wide and 54 high.
  exportWidth_ = Bar(32, 180, 72, 2, "XW_Scroll");
  exportHeight_ = Bar(32, 180, 54, 2, "XH_Scroll", Qt::Vertical);
  exportWidthText_ = Named(new QLabel(QStringLiteral("72")), "XW_Edit");
  exportHeightText_ = Named(new QLabel(QStringLiteral("54")), "XH_Edit");
  scaling_ = Named(new QComboBox, "XS_Options");
  // ExportSettings casts the combo index to FitMode, so this order must match that enum.
  scaling_->addItems({QStringLiteral("Auto"), QStringLiteral("Fit Width"), QStringLiteral("Fit Height")});
  gif_ = Named(new QRadioButton(QStringLiteral("GIF")), "XF_Opt2");
  jpeg_ = Named(new QRadioButton(QStringLiteral("JPEG")), "XF_Opt1");
  jpeg_->setChecked(true);
  exportQuality_ = Bar(40, 100, 80, 1, "XQ_Scroll");
  exportQualityText_ = Named(new QLabel(QStringLiteral("80")), "XQ_Label");

  auto* grid = new QGridLayout(page);
  grid->addWidget(new QLabel(QStringLiteral("Width:")), 0, 0);
  grid->addWidget(exportWidthText_, 0, 1, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Scaling options:")), 0, 3);
  grid->addWidget(scaling_, 0, 4);
  grid->addWidget(new QLabel(QStringLiteral("Height:")), 1, 0);
  grid->addWidget(exportHeightText_, 1, 1, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Output format:")), 1, 3);
  auto* kinds = new QHBoxLayout;
  kinds->addWidget(gif_);
  kinds->addWidget(jpeg_);
  grid->addLayout(kinds, 1, 4);
  grid->addWidget(new QLabel(QStringLiteral("Quality:")), 2, 0);
  grid->addWidget(exportQuality_, 2, 1);
  grid->addWidget(exportQualityText_, 2, 2);
  CreateOutputField(exportFolder_, "XO_SetFolder");
  exportFolder_->setObjectName(QStringLiteral("XO_Location"));
  grid->addWidget(exportFolder_->parentWidget(), 2, 3, 1, 2);

  // Only the size bars, the scaling choice and the JPEG toggle refresh the preview; a quality
  // change only updates its label.
  for (QScrollBar* bar : {exportWidth_, exportHeight_}) {
    connect(bar, &QScrollBar::valueChanged, this, &BatchFilesDialog::ExportSettingsChanged);
  }
  connect(exportQuality_, &QScrollBar::valueChanged, exportQualityText_, qOverload<int>(&QLabel::setNum));
  connect(scaling_, &QComboBox::currentIndexChanged, this, &BatchFilesDialog::ExportSettingsChanged);
  // GIF and JPEG are auto-exclusive siblings, so checking GIF also emits toggled(false) here.
  connect(jpeg_, &QRadioButton::toggled, this, &BatchFilesDialog::ExportSettingsChanged);
  return page;
}

// Indexed by tab: for example, the Convert tab with 12 rows gives "Convert 12 files".
void BatchFilesDialog::SetCaption() {
  static const char* const kCaptions[] = {"Rename ", "Convert ", "Export "};
  setWindowTitle(QString::fromLatin1(kCaptions[pages_->currentIndex()]) + QString::number(model_->rowCount()) +
                 QStringLiteral(" files"));
}

void BatchFilesDialog::ShowStatus(const QString& text) { status_->setText(text); }

// The tab index is cast straight to BatchPage and indexes kActions, so the tab order must match
// both.
void BatchFilesDialog::PageChanged(int index) {
  const auto page = static_cast<BatchPage>(index);
  static const char* const kActions[] = {"&Rename", "Con&vert", "&Export"};
  action_->setText(QString::fromLatin1(kActions[index]));
  SetCaption();
  model_->SetPage(page);
  // Only columns 0, 1 and 3 get widths for the page; column 2 keeps its current width.
  for (int column : {0, 1, 3}) list_->setColumnWidth(column, BatchColumnWidth(page, column));
  previewPanel_->setVisible(page == BatchPage::kExport);
  if (page == BatchPage::kExport) {
    // On entering Export, each new name is passed through ThumbnailExportName with the previous
    // new name.
    for (BatchRow& row : model_->rows()) row.newName = ThumbnailExportName(row.currentName, row.newName);
    ExportSettingsChanged();
  }
  model_->RowsChanged();
}

// An empty or invalid start field becomes 0 through toInt.
RenamePattern BatchFilesDialog::Pattern() const {
  return {prefix_->text().toStdString(), numbered_->isChecked(), start_->text().toInt(), digits_->value(),
          suffix_->text().toStdString()};
}

// Ignored during a run so the rows' names stay in step with the plans being processed.
void BatchFilesDialog::UpdateNewNames() {
  if (running_) return;
  std::vector<std::string> current;
  for (const BatchRow& row : model_->rows()) current.push_back(row.currentName);
  const RenamePattern pattern = Pattern();
  // The digit count can rise to fit the numbers. The spin box is set with signals blocked so
  // DigitCountChanged does not call back in here, and the format field is updated by hand for the
  // same reason.
  const int raised = RaisedDigitCount(pattern.digits, pattern.start, current.size());
  if (raised != digits_->value()) {
    const QSignalBlocker quiet(digits_);
    digits_->setValue(raised);
    format_->setText(QString::fromStdString(FormatMarks(raised)));
  }
  const std::vector<std::string> names = NewNames(pattern, current);
  // Each new name goes to the row at the same index. Notes from an earlier rename or run are
  // cleared.
  for (std::size_t i = 0; i < names.size(); ++i) {
    model_->rows()[i].newName = names[i];
    model_->rows()[i].note.clear();
  }
  model_->RowsChanged();
}

void BatchFilesDialog::DigitCountChanged(int digits) {
  format_->setText(QString::fromStdString(FormatMarks(digits)));
  UpdateNewNames();
}

// The digit count follows the typed number, replacing any earlier spin-box choice. The signals are
// blocked so UpdateNewNames runs only once, below.
void BatchFilesDialog::StartNumberEdited() {
  {
    const QSignalBlocker quiet(digits_);
    digits_->setValue(DecimalDigits(start_->text().toInt()));
    format_->setText(QString::fromStdString(FormatMarks(digits_->value())));
  }
  UpdateNewNames();
}

// setText on the line edits emits no textEdited, so the names are rebuilt only once at the end.
// The format field takes the template's stored text rather than FormatMarks.
void BatchFilesDialog::TemplateChosen(int index) {
  const RestoredTemplate restored = RestoreTemplate(templateList_->itemData(index).toString().toStdString());
  prefix_->setText(QString::fromStdString(restored.prefix));
  start_->setText(QString::number(restored.start));
  {
    const QSignalBlocker quiet(digits_);
    digits_->setValue(restored.digits);
  }
  format_->setText(QString::fromStdString(restored.formatField));
  suffix_->setText(QString::fromStdString(restored.suffix));
  UpdateNewNames();
}

// Acts only on the Rename tab, and double-clicks on column 0 are left alone.
void BatchFilesDialog::UseRowAsPrefix(const QModelIndex& index) {
  if (pages_->currentIndex() != static_cast<int>(BatchPage::kRename) || index.column() == 0) return;
  prefix_->setText(QString::fromStdString(StemOf(model_->rows()[static_cast<std::size_t>(index.row())].currentName)));
  UpdateNewNames();
}

void BatchFilesDialog::ConvertEntryChanged() {
  const int entry = formats_->currentRow();
  quality_->setEnabled(entry == kJpegEntry);
  // "+ 1" skips the leading dot, so ".PNG" becomes "png". No selected row (-1) gives an empty
  // extension.
  model_->SetConvertExtension(entry < 0 ? QString()
                                        : QString::fromLatin1(kConvertEntries[entry].extension + 1).toLower());
}

ThumbnailSettings BatchFilesDialog::ExportSettings() const {
  ThumbnailSettings settings;
  settings.box = {exportWidth_->value(), exportHeight_->value()};
  // The scaling combo's index is the FitMode, as set up in CreateExportPage.
  settings.mode = static_cast<FitMode>(scaling_->currentIndex());
  settings.gif = gif_->isChecked();
  settings.quality = exportQuality_->value();
  return settings;
}

void BatchFilesDialog::ExportSettingsChanged() {
  exportWidthText_->setNum(exportWidth_->value());
  exportHeightText_->setNum(exportHeight_->value());
  exportQuality_->setEnabled(jpeg_->isChecked());
  model_->SetExportExtension(jpeg_->isChecked() ? QStringLiteral("jpg") : QStringLiteral("gif"));
  // Shows the box and quality labels before the preview, and sets the extension of every row's new
  // name to jpg or gif.
  ShowThumbnailPreview();
}

// Builds the current row's thumbnail with the export settings, shows it, and overwrites the row's
// size and dimension with what an export would produce.
void BatchFilesDialog::ShowThumbnailPreview() {
  const QModelIndex current = list_->currentIndex();
  if (pages_->currentIndex() != static_cast<int>(BatchPage::kExport) || !current.isValid()) return;
  const std::size_t r = static_cast<std::size_t>(current.row());
  BatchRow& row = model_->rows()[r];
  const ThumbnailSettings settings = ExportSettings();
  PictureLoadContext context;
  PictureSize fitted;
  const PackedDib thumbnail = MakeExportThumbnail(folder_ + "/" + row.currentName, settings, context, fitted);
  preview_->clear();
  if (thumbnail.empty()) return;
  // Small thumbnails are shown straight from the DIB, scaled to the fitted size, and their block
  // size stands as the file size.
  if (thumbnail.block().size() <= kSmallestExportBlock) {
    row.size = static_cast<std::int64_t>(thumbnail.block().size());
    preview_->setPixmap(QPixmap::fromImage(ToQImage(thumbnail).scaled(fitted.width, fitted.height)));
  } else {
    // Shown through the encoder, so the preview shows what compression does.
    std::vector<std::uint8_t> bytes;
    if (settings.gif) {
      if (auto encoded = wrgifstreamdib(thumbnail)) bytes = std::move(*encoded);
    } else if (auto encoded = wrjpgstreamdib(thumbnail, settings.quality, 24)) {
      bytes = std::move(*encoded);
    }
    if (bytes.empty()) return;
    // JPEG data starts with 0xFF, so that byte picks the decoder for the encoded bytes.
    auto decoded = bytes[0] == 0xFF ? rdjpgstreamdib(bytes) : rdgifstreamdib(bytes);
    if (decoded) preview_->setPixmap(QPixmap::fromImage(ToQImage(*decoded)));
    // The encoded length is recorded even when decoding fails and no picture is shown.
    row.size = static_cast<std::int64_t>(bytes.size());
  }
  row.dimension = fitted;
  model_->RowChanged(r);
}

void BatchFilesDialog::PickOutputFolder(QLineEdit* field) {
  if (!hooks_.pickFolder) return;
  const QString text = field->text();
  // The picker starts in the field's folder only if it is a real existing path, not the
  // kSameAsSource text; otherwise it starts at home.
  const bool usable = !text.isEmpty() && text != QString::fromLatin1(kSameAsSource) && QDir(text).exists();
  const QString chosen = hooks_.pickFolder(this, usable ? text : QDir::homePath());
  // An empty answer, such as a cancelled picker, leaves the field unchanged.
  if (!chosen.isEmpty()) field->setText(chosen);
}

// Covers the Cancel button and Escape alike: while run_ exists, the dialog does not close.
void BatchFilesDialog::reject() {
  if (run_) {
    run_->Cancel();  // the files in flight finish; the dialog stays to show the result
    return;
  }
  QDialog::reject();
}

void BatchFilesDialog::File_Ops() {
  if (running_) return;
  switch (static_cast<BatchPage>(pages_->currentIndex())) {
    case BatchPage::kRename: Rename(); return;
    case BatchPage::kConvert:
      // Convert needs a selected format row, because StartPictureRun indexes kConvertEntries with
      // it.
      if (formats_->currentRow() >= 0) StartPictureRun(BatchPage::kConvert);
      return;
    case BatchPage::kExport: StartPictureRun(BatchPage::kExport); return;
  }
}

// Renames synchronously. The pattern is remembered as a template whatever the outcome, and the
// caller is told the folder and the first new name that took effect.
void BatchFilesDialog::Rename() {
  std::vector<RenameRequest> requests;
  for (const BatchRow& row : model_->rows()) requests.push_back({row.currentName, row.newName});
  const RenameReport report = RunRenameBatch(folder_, requests);
  templates_.Remember(prefix_->text().toStdString(), format_->text().toStdString(), suffix_->text().toStdString());
  if (report.firstRenamed >= 0 && hooks_.renamed) {
    hooks_.renamed(folder_, requests[static_cast<std::size_t>(report.firstRenamed)].newName);
  }
  if (report.renamed > 0 && hooks_.filesChanged) hooks_.filesChanged();
  // When every file was renamed the dialog closes, and with WA_DeleteOnClose it deletes itself.
  if (report.skipped == 0) {
    close();
    return;
  }
  // Some files kept their names: stay open and say which.
  for (std::size_t i = 0; i < requests.size(); ++i) {
    BatchRow& row = model_->rows()[i];
    const RenameRowResult& result = report.rows[i];
    // Only renamed rows take their new name as the current one, so another Rename retries just the
    // rows that were kept.
    if (result.outcome == RenameOutcome::kRenamed) row.currentName = row.newName;
    row.note = OutcomeText(result.outcome, result.error);
  }
  model_->RowsChanged();
  ShowStatus(QStringLiteral("%1 files renamed, %2 kept their names").arg(report.renamed).arg(report.skipped));
}

void BatchFilesDialog::StartPictureRun(BatchPage page) {
  const bool exporting = page == BatchPage::kExport;
  // The field's text is resolved against the source folder, then created if needed. On failure the
  // error is shown and nothing about the rows or run state changes.
  const std::string output = OutputFolderOf(ToNative((exporting ? exportFolder_ : convertFolder_)->text()), folder_);
  if (const auto prepared = PrepareOutputFolder(output); !prepared) {
    QMessageBox::critical(this, windowTitle(),
                          FromNative(output) + QStringLiteral("\n") +
                              QString::fromStdString(std::make_error_code(prepared.error()).message()));
    return;
  }
  std::vector<std::string> current;
  std::vector<std::string> newNames;
  for (BatchRow& row : model_->rows()) {
    row.note.clear();
    current.push_back(row.currentName);
    // A row with an empty new name keeps its current name for the output.
    newNames.push_back(row.newName.empty() ? row.currentName : row.newName);
  }
  const int entry = formats_->currentRow();
  const std::string extension =
      exporting ? (gif_->isChecked() ? "gif" : "jpg") : QString::fromLatin1(kConvertEntries[entry].extension + 1).toLower().toStdString();
  plans_ = PlanOutputs(folder_, current, newNames, output, extension);
  done_ = written_ = skipped_ = 0;
  failureShown_ = false;
  running_ = true;
  action_->setEnabled(false);
  if (hooks_.watchFolder) hooks_.watchFolder(false);
  progress_->setRange(0, static_cast<int>(plans_.size()));
  progress_->setValue(0);
  progress_->show();
  ShowStatus(QStringLiteral("Reading: ") + FromNative(plans_.empty() ? folder_ : plans_.front().source));

  PictureRun::Job job;
  if (exporting) {
    // The jobs capture copies of the plans and settings, so widget changes during the run do not
    // reach them.
    job = [plans = plans_, settings = ExportSettings()](std::size_t i) { return ExportThumbnail(plans[i], settings); };
  } else {
    job = [plans = plans_, bits = kConvertEntries[entry].bits, quality = quality_->value()](std::size_t i) {
      return ConvertPicture(plans[i], bits, quality);
    };
  }
  // The run is parented to the dialog. Its rowDone and finished signals drive PictureRowDone and
  // PictureRunEnded.
  run_ = new PictureRun(plans_.size(), std::move(job), this);
  connect(run_, &PictureRun::rowDone, this,
          [this, page](int row, const JobResult& result) { PictureRowDone(page, row, result); });
  connect(run_, &PictureRun::finished, this, [this, page] { PictureRunEnded(page); });
}

void BatchFilesDialog::PictureRowDone(BatchPage page, int r, const JobResult& result) {
  BatchRow& row = model_->rows()[static_cast<std::size_t>(r)];
  // done_ counts every reported row, written or skipped; PictureRunEnded uses it to work out how
  // many never started.
  progress_->setValue(++done_);
  if (result.outcome == JobOutcome::kWritten) {
    ++written_;
    row.size = static_cast<std::int64_t>(result.size);
    if (page == BatchPage::kExport) row.dimension = result.dimension;
    ShowStatus(QStringLiteral("Converting source to: ") + FromNative(plans_[static_cast<std::size_t>(r)].output));
    list_->scrollTo(model_->index(r, 0));
  } else {
    ++skipped_;
    row.note = JobNote(result.outcome);
    // Only the first too-small or unreadable export shows a box per run. open() is non-modal, so
    // the later rows keep arriving.
    if (page == BatchPage::kExport && !failureShown_ &&
        (result.outcome == JobOutcome::kTooSmall || result.outcome == JobOutcome::kUnreadable)) {
      failureShown_ = true;
      auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Export thumbnail error"),
                                  QStringLiteral("Export can only be done with source image bigger than 32x32 pixel"),
                                  QMessageBox::Ok, this);
      box->setAttribute(Qt::WA_DeleteOnClose);
      box->setObjectName(QStringLiteral("ExportErrorBox"));
      box->open();
    }
  }
  model_->RowChanged(static_cast<std::size_t>(r));
}

void BatchFilesDialog::PictureRunEnded(BatchPage page) {
  // deleteLater, because this runs from the run's own finished signal.
  run_->deleteLater();
  run_ = nullptr;
  running_ = false;
  action_->setEnabled(true);
  progress_->hide();
  if (hooks_.watchFolder) hooks_.watchFolder(true);
  if (written_ > 0 && hooks_.filesChanged) hooks_.filesChanged();
  QString text = QString::number(written_) + (page == BatchPage::kExport ? QStringLiteral(" files successfully exported")
                                                                         : QStringLiteral(" files successfully converted"));
  // Rows that never started after a cancel: for example, 10 plans with 6 reported gives ", 4 not
  // started (cancelled)".
  const int notRun = static_cast<int>(plans_.size()) - done_;
  if (skipped_ > 0) text += QStringLiteral(", %1 skipped").arg(skipped_);
  if (notRun > 0) text += QStringLiteral(", %1 not started (cancelled)").arg(notRun);
  ShowStatus(text);
}

}  // namespace orvane
