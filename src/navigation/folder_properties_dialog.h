#pragma once

#include <QByteArray>
#include <QDialog>
#include <atomic>
#include <thread>

#include "platform/folder_tally.h"

class QLabel;

namespace orvane {

// A folder's properties: where it is, what it holds (counted on a worker
// thread, shown as the count grows), its dates, owner and permissions.
class FolderPropertiesDialog : public QDialog {
  Q_OBJECT
 public:
  FolderPropertiesDialog(const QByteArray& folder, QWidget* parent = nullptr);
  ~FolderPropertiesDialog() override;

  bool isCounting() const { return counting_; }
  QString fieldText(const QString& field) const;

 signals:
  void countingFinished();

 private:
  void ShowTally(const FolderTally& tally, bool finished);
  QLabel* AddField(const QString& caption, const QString& text);

  QByteArray folder_;
  QLabel* contains_ = nullptr;
  QLabel* size_ = nullptr;
  bool counting_ = true;
  std::atomic<bool> stop_{false};
  std::thread worker_;
};

}  // namespace orvane
