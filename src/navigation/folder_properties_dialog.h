#pragma once

#include <QByteArray>
#include <QDialog>
#include <QTimer>
#include <atomic>
#include <mutex>
#include <thread>

#include "platform/folder_tally.h"

class QLabel;

namespace orvane {

// A folder's properties: where it is, what it holds (counted on a worker
// thread and shown as the count grows), its dates, owner and permissions.
// The worker only writes its running totals under a lock; the dialog reads
// them on a timer, so no Qt object is touched from the worker.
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
  void ReadTally();
  QLabel* AddField(const QString& caption, const QString& text);

  QByteArray folder_;
  QLabel* contains_ = nullptr;
  QLabel* size_ = nullptr;
  bool counting_ = true;
  QTimer refresh_;
  std::mutex mutex_;
  FolderTally latest_;   // guarded by mutex_
  bool done_ = false;    // guarded by mutex_
  std::atomic<bool> stop_{false};
  std::thread worker_;
};

}  // namespace orvane
