#pragma once

#include <QAbstractTableModel>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

#include "imaging/fit_size.h"

namespace orvane {

// One file of the batch dialog.
struct BatchRow {
  std::string currentName;
  std::string newName;
  std::int64_t size = 0;     // the source's, then the written file's
  QDateTime modified;
  PictureSize dimension;     // of the exported thumbnail
  QString note;              // why a rename or an output was skipped
};

enum class BatchPage { kRename = 0, kConvert = 1, kExport = 2 };

// The dialog's rows as its list shows them on each page; texts are made
// when the list asks. The new name can be edited in place.
class BatchRowsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit BatchRowsModel(std::vector<BatchRow> rows, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  void SetPage(BatchPage page);
  // The output extension the Convert page shows (empty: none chosen) and the Export page's.
  void SetConvertExtension(const QString& extension);
  void SetExportExtension(const QString& extension);

  std::vector<BatchRow>& rows() { return rows_; }
  const std::vector<BatchRow>& rows() const { return rows_; }
  // Every row changed: the list redraws.
  void RowsChanged();
  void RowChanged(std::size_t row);

 private:
  QString ConvertedName(const BatchRow& row) const;

  std::vector<BatchRow> rows_;
  BatchPage page_ = BatchPage::kRename;
  QString convertExtension_;
  QString exportExtension_ = QStringLiteral("jpg");
};

// Column widths of each page (columns 0, 1 and 3).
int BatchColumnWidth(BatchPage page, int column);

}  // namespace orvane
