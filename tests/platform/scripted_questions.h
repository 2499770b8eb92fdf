#pragma once

#include <deque>
#include <vector>

#include "platform/file_operation_types.h"

namespace orvane::testing {

// Answers a file operation's questions from a script and records what it was told.
class ScriptedQuestions : public FileOperationQuestions {
 public:
  bool confirmDelete = true;
  bool permanentDelete = false;                  // the answer to the offer where there is no Trash
  std::deque<OverwriteAnswer> overwriteAnswers;  // Cancel once exhausted
  qint64 cancelAfterUnits = -1;                  // the user presses Cancel past this point

  std::vector<std::vector<QByteArray>> deleteQuestions;
  std::vector<bool> deleteToTrash;               // what each confirmation said
  std::vector<QByteArray> permanentOffers;
  std::vector<QByteArray> overwriteQuestions;
  std::vector<QString> errors;
  qint64 totalUnits = 0;
  qint64 lastUnits = 0;
  int begun = 0;
  int ended = 0;

  bool ConfirmDelete(const std::vector<QByteArray>& paths, bool toTrash) override {
    deleteQuestions.push_back(paths);
    deleteToTrash.push_back(toTrash);
    return confirmDelete;
  }
  bool OfferPermanentDelete(const QByteArray& path, const QString&) override {
    permanentOffers.push_back(path);
    return permanentDelete;
  }
  OverwriteAnswer AskOverwrite(const QByteArray& existing, const QByteArray&) override {
    overwriteQuestions.push_back(existing);
    if (overwriteAnswers.empty()) return OverwriteAnswer::Cancel;
    const OverwriteAnswer answer = overwriteAnswers.front();
    overwriteAnswers.pop_front();
    return answer;
  }
  void Begin(FileOpKind, qint64 total) override {
    ++begun;
    totalUnits = total;
  }
  bool Progress(qint64 done, const QByteArray&) override {
    lastUnits = done;
    return cancelAfterUnits < 0 || done <= cancelAfterUnits;
  }
  void End() override { ++ended; }
  void ShowError(FileOpKind, const QString& message) override { errors.push_back(message); }
};

}  // namespace orvane::testing
