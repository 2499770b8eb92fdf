/*
 * Serves the batch dialog's rows to a Qt table view and builds each cell's text only when the view
 * asks, from the current page and the chosen output extensions. The setters for the page and the
 * extensions store the value and then signal that every row changed, so the view asks again. An
 * edit in column 0 writes the new name back into the row and clears its skip note.
 */
#include "batch/batch_rows_model.h"

#include "batch/new_names.h"
#include "common/day_number.h"
#include "common/locale_format.h"

namespace orvane {
namespace {

QString Text(const std::string& s) { return QString::fromStdString(s); }

QString SizeText(std::int64_t size) {
  // Sizes are shown in kilobytes with one decimal: 1536 bytes is 1536 / 1024 = 1.5, which is
  // formatted with the pattern and followed by the unit.
  return FormatLocalNumber(u"#,##0.0", static_cast<double>(size) / 1024.0) + QStringLiteral(" KB");
}

}  // namespace

BatchRowsModel::BatchRowsModel(std::vector<BatchRow> rows, QObject* parent)
    : QAbstractTableModel(parent), rows_(std::move(rows)) {}

int BatchRowsModel::rowCount(const QModelIndex& parent) const {
  // The table is flat: only the invisible root has rows.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int BatchRowsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 4; }

QString BatchRowsModel::ConvertedName(const BatchRow& row) const {
  // When no format has been chosen on the Convert page, the new name is shown as it is, with its
  // own extension.
  if (convertExtension_.isEmpty()) return Text(row.newName);
  return Text(OutputFileName(row.newName, convertExtension_.toStdString()));
}

QVariant BatchRowsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || static_cast<std::size_t>(index.row()) >= rows_.size()) return {};
  const BatchRow& row = rows_[static_cast<std::size_t>(index.row())];
  // The note shows as a tooltip in every column. Roles other than display and edit get nothing.
  if (role == Qt::ToolTipRole) return row.note.isEmpty() ? QVariant() : QVariant(row.note);
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  switch (index.column()) {
    case 0:
      // Only the displayed text carries the bracketed note, so an editor opened on the cell starts
      // from the bare new name.
      if (role == Qt::DisplayRole && !row.note.isEmpty()) return Text(row.newName) + QStringLiteral("  [") + row.note + u']';
      return Text(row.newName);
    case 1:
      if (page_ == BatchPage::kRename) return Text(row.currentName);
      if (page_ == BatchPage::kConvert) return ConvertedName(row);
      // Export page: the new name's stem with the export extension, which starts as jpg.
      return Text(OutputFileName(row.newName, exportExtension_.toStdString()));
    case 2: return SizeText(row.size);
    case 3:
      // Column 3 holds something different on each page: the modification date on Rename, the size
      // on Convert, and the thumbnail's width x height on Export.
      if (page_ == BatchPage::kRename) {
        return FormatLocalDate(u"mm/dd/yyyy hh:nn", DateTimeToDayNumber(row.modified));
      }
      if (page_ == BatchPage::kConvert) return SizeText(row.size);
      return QStringLiteral("%1x%2").arg(row.dimension.width).arg(row.dimension.height);
    default: return {};
  }
}

QVariant BatchRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  static const char* const kCaptions[3][4] = {
      {"New Name", " Current Name", "Size     ", "Date"},
      {"New Name", ":: Converted Name ::", "Size     ", "New Size"},
      {"Image Preview", ":: Output Name ::", "Size     ", "Dimension"},
  };
  // Sections outside 0..3 would index past a caption row. The page's enum value picks the row.
  if (section < 0 || section > 3) return {};
  return QString::fromLatin1(kCaptions[static_cast<int>(page_)][section]);
}

Qt::ItemFlags BatchRowsModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  // Only the new-name column can be edited in place.
  if (index.column() == 0) flags |= Qt::ItemIsEditable;
  return flags;
}

bool BatchRowsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // Only edits of column 0 in an existing row are accepted. Any other edit leaves the row
  // untouched.
  if (role != Qt::EditRole || index.column() != 0 || static_cast<std::size_t>(index.row()) >= rows_.size()) return false;
  BatchRow& row = rows_[static_cast<std::size_t>(index.row())];
  row.newName = value.toString().toStdString();
  // A name typed by hand drops the earlier skip reason.
  row.note.clear();
  RowChanged(static_cast<std::size_t>(index.row()));
  return true;
}

void BatchRowsModel::SetPage(BatchPage page) {
  page_ = page;
  // Captions depend on the page, so the header is told that all four sections changed before the
  // cells are.
  emit headerDataChanged(Qt::Horizontal, 0, 3);
  RowsChanged();
}

void BatchRowsModel::SetConvertExtension(const QString& extension) {
  convertExtension_ = extension;
  RowsChanged();
}

void BatchRowsModel::SetExportExtension(const QString& extension) {
  exportExtension_ = extension;
  RowsChanged();
}

void BatchRowsModel::RowsChanged() {
  // With no rows there is no valid last index to signal.
  if (!rows_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, 3));
}

void BatchRowsModel::RowChanged(std::size_t row) {
  const int r = static_cast<int>(row);
  emit dataChanged(index(r, 0), index(r, 3));
}

int BatchColumnWidth(BatchPage page, int column) {
  static const int kWidths[3][3] = {{185, 180, 100}, {200, 180, 80}, {200, 180, 80}};
  // Columns 2 and 3 both read the third width. For example, column 3 on the Rename page is 100
  // wide.
  const int slot = column == 3 ? 2 : column;
  return kWidths[static_cast<int>(page)][slot];
}

}  // namespace orvane
