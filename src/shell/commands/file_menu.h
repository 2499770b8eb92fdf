#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace orvane {

// Commands whose work arrives with later parts of the browser; until then
// their items and keys stay disabled.
struct AvailableCommands {
  bool edit = false;        // Undo, Copy, Paste, Crop, Clear Selection, Save
  bool enhance = false;
  bool fullscreen = true;
  bool batch = true;        // "&Rename/Convert Files"
  bool print = true;
  bool options = true;
  static AvailableCommands All() { return {true, true, true, true, true, true}; }
};

// A program learned from "Open With...": the menu caption and the argument
// list that opens a file with it, where kFileMarker stands for the file.
struct LearnedProgram {
  static inline const QString kFileMarker = QStringLiteral("\uFFFF");
  QString caption;
  QStringList arguments;
  // The arguments with the file put in place of the marker, as one argument.
  QStringList ArgumentsFor(const QString& file) const;
};

// `Menu_File`: the edit commands (group 20) and the file commands (group 30),
// plus the programs learned from "Open With..." below that item.
class FileMenu : public QObject {
  Q_OBJECT
 public:
  static constexpr int kEditGroup = 20;
  static constexpr int kFileGroup = 30;

  FileMenu(QWidget* parent, const AvailableCommands& available);

  QMenu* menu = nullptr;
  QAction* mFile_Undo = nullptr;
  QAction* mFile_Copy = nullptr;
  QAction* mFile_Paste = nullptr;
  QAction* mFile_Crop = nullptr;
  QAction* mFile_Clear = nullptr;
  QAction* mFile_Enhance = nullptr;
  QAction* mFile_Preview = nullptr;
  QAction* slideShowAction_ = nullptr;
  QAction* mFile_TagImage = nullptr;
  QAction* listTaggedAction_ = nullptr;
  QAction* mFile_OpenEdit = nullptr;
  QAction* mFile_SelectAll = nullptr;
  QAction* mFile_CopyTo = nullptr;
  QAction* mFile_MoveTo = nullptr;
  QAction* mFile_Rename = nullptr;
  QAction* mFile_Save = nullptr;
  QAction* mFile_Delete = nullptr;
  QAction* mFile_UndoFiles = nullptr;  // "&Undo <operation>" of the last file operation
  QAction* scanAction_ = nullptr;
  QAction* mFile_Print = nullptr;
  QAction* exitAction_ = nullptr;

  // The group an item or separator belongs to (20 or 30).
  static int GroupOf(const QAction* item);
  // Whether the command behind an item has arrived.
  bool IsAvailable(const QAction* item) const;
  // Commands that arrived after the menu was built: their items enable.
  void SetAvailable(const AvailableCommands& available);

  // The caption of the file undo entry; empty hides it when the file
  // commands are next prepared.
  void SetFileUndo(const QString& caption);
  bool HasFileUndo() const { return !fileUndoCaption_.isEmpty(); }

  // Adds a learned program's entry directly below "Open With...", unless an
  // entry with its caption exists. True when one was added.
  bool AddLearnedProgram(const LearnedProgram& program);
  // The learned program behind an entry, or nullptr for other items.
  const LearnedProgram* LearnedProgramOf(const QAction* item) const;
  int LearnedCount() const { return static_cast<int>(learned_.size()); }

  // "   :: " + name + " ::"
  static QString LearnedCaption(const QString& name);

 signals:
  void learnedProgramChosen(const LearnedProgram& program);

 private:
  QAction* Add(const QString& caption, int group, const QString& shortcutText = {});
  void AddSeparator(int group);

  AvailableCommands available_;
  QString fileUndoCaption_;
  std::vector<std::pair<QAction*, LearnedProgram>> learned_;
};

}  // namespace orvane
