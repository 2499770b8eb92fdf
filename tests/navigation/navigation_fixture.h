/*
 * Declares the navigation test fixture and the fakes it plugs into NavigationServices. The prompts
 * answer from public fields and log every question, the watcher control counts stops, and the
 * listed files answer lookups from a vector. NavigationTest owns all of them along with a scratch
 * folder and a fake volume source. It gives the tree one NavigationServices built from those
 * members.
 */
#pragma once

#include <QTreeWidgetItem>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "settings/folder_memory.h"
#include "navigation/folder_tree.h"
#include "navigation/folder_tree_view.h"
#include "navigation/navigation_services.h"
#include "platform/fake_volume_source.h"
#include "platform/file_operations.h"
#include "platform/scratch_folder.h"
#include "platform/scripted_questions.h"
#include "platform/shell_folders.h"

namespace orvane::testing {

// Answers navigation's questions from a script; file operations really run,
// with their own questions answered by `questions`.
class FakePrompts : public NavigationPrompts {
 public:
  // PickFolder returns this as is, whatever folder or caption it is given.
  QByteArray pickAnswer;
  std::optional<QString> newFolderName;
  bool confirmMove = true;
  ScriptedQuestions questions;

  // The vectors below log each call's argument in call order, so tests can check what the tree
  // asked and showed.
  std::vector<QString> pickCaptions;
  std::vector<QByteArray> moveQuestions;
  std::vector<QString> messages;
  std::vector<QByteArray> explored;
  std::vector<QByteArray> properties;
  std::vector<FileOperationRequest> requests;

  QByteArray PickFolder(QWidget*, const QByteArray&, const QString& caption) override {
    pickCaptions.push_back(caption);
    return pickAnswer;
  }
  std::optional<QString> AskNewFolderName(QWidget*) override { return newFolderName; }
  bool ConfirmFolderMove(QWidget*, const QByteArray& destination) override {
    moveQuestions.push_back(destination);
    return confirmMove;
  }
  void ShowMessage(QWidget*, const QString& text) override { messages.push_back(text); }
  void OpenInFileManager(const QByteArray& folder) override { explored.push_back(folder); }
  void ShowFolderProperties(QWidget*, const QByteArray& folder) override {
    properties.push_back(folder);
  }
  // Logs the request, then runs the operation with questions answering its own prompts.
  Status<FileOpError> RunFileOperation(QWidget*, const FileOperationRequest& request) override {
    requests.push_back(request);
    return orvane::RunFileOperation(request, questions);
  }
};

class FakeWatcher : public FolderWatcherControl {
 public:
  // Number of StopWatching calls so far.
  int stops = 0;
  void StopWatching() override { ++stops; }
};

class FakeListedFiles : public ListedFiles {
 public:
  std::vector<QByteArray> names;
  // Index of the first match, or -1 when the name is absent.
  int FindFileByName(const QByteArray& name) const override {
    const auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
  }
  QByteArray FileNameAt(int position) const override {
    // Any out-of-range position, negative included, gives an empty name.
    return position >= 0 && position < static_cast<int>(names.size()) ? names[position] : QByteArray();
  }
};

// A machine in a temporary folder: a Desktop and a documents folder, the root
// volume and two more volumes ("stick" and "disk") mounted inside it.
class NavigationTest : public ::testing::Test {
 protected:
  NavigationTest();

  QByteArray Desktop() const { return scratch_ / "desktop"; }
  QByteArray Documents() const { return scratch_ / "documents"; }
  QByteArray Stick() const { return scratch_ / "stick"; }
  QByteArray Disk() const { return scratch_ / "disk"; }

  // A browser tree over the machine, built.
  FolderTree& Tree();
  FolderNode* Child(QTreeWidgetItem* parent, const QString& text) const;
  FolderNode* DriveNode(const QByteArray& mountPoint);
  std::vector<QString> ChildTexts(QTreeWidgetItem* parent) const;
  // Runs the event loop until every listed folder knows its sub-folders.
  void FinishListing();

  // Declared first because the members and constructor after it take paths from it. Members are
  // destroyed in reverse, so tree_ goes before the services it was given.
  ScratchFolder scratch_;
  FakeVolumeSource volumes_;
  SpecialFolders specialFolders_;
  FakePrompts prompts_;
  FakeWatcher watcher_;
  FakeListedFiles listed_;
  FolderMemory memory_;
  NavigationServices services_;
  // Null until Tree() is first called.
  std::unique_ptr<FolderTree> tree_;
  // Every node passed by FolderTree::Change, in order; tests clear it before the action they
  // check.
  std::vector<QTreeWidgetItem*> changes_;
};

}  // namespace orvane::testing
