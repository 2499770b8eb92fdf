/*
 * Builds the `Menu_File` popup and keeps its items enabled to match an AvailableCommands set. Each
 * item and separator carries its group number (edit 20 or file 30) as a dynamic property that
 * GroupOf reads back. The constructor adds the fixed items in their menu order and SetAvailable
 * later reapplies the same enable rule. AddLearnedProgram inserts entries for programs chosen
 * through "Open With..." and turns their triggering into learnedProgramChosen with the stored
 * program. All actions are children of the menu, and the menu is a child of the given widget.
 */
#include "shell/commands/file_menu.h"

#include <QAction>
#include <QMenu>

namespace orvane {
namespace {

const char* const kGroupProperty = "orvaneGroup";

}  // namespace

// Every occurrence of the marker is replaced inside each argument, so the argument count never
// changes: {"-open", marker} with file "a b.jpg" gives {"-open", "a b.jpg"}, and the space does
// not split the file name. Arguments without the marker are kept as they are.
QStringList LearnedProgram::ArgumentsFor(const QString& file) const {
  QStringList out = arguments;
  for (QString& argument : out) argument.replace(kFileMarker, file);
  return out;
}

// The order of the Add and AddSeparator calls below is the order the user sees.
FileMenu::FileMenu(QWidget* parent, const AvailableCommands& available) : QObject(parent), available_(available) {
  menu = new QMenu(parent);
  menu->setObjectName(QStringLiteral("Menu_File"));
  menu->setToolTipsVisible(true);
  mFile_Undo = Add(QStringLiteral("Undo"), kEditGroup);
  mFile_Undo->setVisible(false);
  AddSeparator(kEditGroup);
  mFile_Copy = Add(QStringLiteral("Copy"), kEditGroup, QStringLiteral("Ctrl+C"));
  mFile_Paste = Add(QStringLiteral("Paste"), kEditGroup, QStringLiteral("Ctrl+V"));
  AddSeparator(kEditGroup);
  mFile_Crop = Add(QStringLiteral("Crop"), kEditGroup, QStringLiteral("Ctrl+X"));
  AddSeparator(kEditGroup);
  mFile_Clear = Add(QStringLiteral("Clear Selection"), kEditGroup);
  AddSeparator(kEditGroup);
  mFile_Enhance = Add(QStringLiteral("Enhance Image..."), kEditGroup, QStringLiteral("F8"));
  AddSeparator(kEditGroup);
  mFile_Preview = Add(QStringLiteral("Preview"), kFileGroup);
  AddSeparator(kFileGroup);
  slideShowAction_ = Add(QStringLiteral("Fullscreen/Slidesho&w   [ENTER]"), kFileGroup);
  AddSeparator(kFileGroup);
  mFile_TagImage = Add(QStringLiteral("Tag Image"), kFileGroup, QStringLiteral("Ctrl+T"));
  listTaggedAction_ = Add(QStringLiteral("List Tagged Image"), kFileGroup, QStringLiteral("Ctrl+L"));
  // Checkable so ShowTaggedOnlyChecked can show whether only tagged images are listed.
  listTaggedAction_->setCheckable(true);
  AddSeparator(kFileGroup);
  mFile_OpenEdit = Add(QStringLiteral("Open With..."), kFileGroup, QStringLiteral("Ctrl+O"));
  AddSeparator(kFileGroup);
  mFile_SelectAll = Add(QStringLiteral("Select All"), kFileGroup, QStringLiteral("Ctrl+A"));
  mFile_CopyTo = Add(QStringLiteral("Copy To..."), kFileGroup, QStringLiteral("Ctrl+C"));
  mFile_MoveTo = Add(QStringLiteral("Move To..."), kFileGroup, QStringLiteral("Ctrl+M"));
  mFile_Rename = Add(QStringLiteral("&Rename/Convert Files"), kFileGroup, QStringLiteral("F2"));
  AddSeparator(kFileGroup);
  mFile_Save = Add(QStringLiteral("&Save"), kFileGroup, QStringLiteral("Ctrl+S"));
  AddSeparator(kFileGroup);
  mFile_Delete = Add(QStringLiteral("&Delete Files"), kFileGroup, QStringLiteral("Del"));
  mFile_UndoFiles = Add(QStringLiteral("&Undo"), kFileGroup, QStringLiteral("Ctrl+Z"));
  mFile_UndoFiles->setVisible(false);
  AddSeparator(kFileGroup);
  scanAction_ = Add(QStringLiteral("Scan/Aquire..."), kFileGroup);
  AddSeparator(kFileGroup);
  mFile_Print = Add(QStringLiteral("&Print Preview"), kFileGroup, QStringLiteral("Ctrl+P"));
  AddSeparator(kFileGroup);
  exitAction_ = Add(QStringLiteral("E&xit"), kFileGroup);

  // Separators go through IsAvailable too and come out enabled, since only the named items map to
  // a flag.
  for (QAction* item : menu->actions()) item->setEnabled(IsAvailable(item));
}

QAction* FileMenu::Add(const QString& caption, int group, const QString& shortcutText) {
  // The shortcut is only shown: the key tables decide what keys do.
  QAction* item = menu->addAction(shortcutText.isEmpty() ? caption : caption + u'\t' + shortcutText);
  // Separators get the same property through AddSeparator, so every entry built here has a group.
  // An action without the property would read back as 0.
  item->setProperty(kGroupProperty, group);
  return item;
}

// Learned entries added since construction are covered as well, and they stay enabled.
void FileMenu::SetAvailable(const AvailableCommands& available) {
  available_ = available;
  for (QAction* item : menu->actions()) item->setEnabled(IsAvailable(item));
}

void FileMenu::AddSeparator(int group) { menu->addSeparator()->setProperty(kGroupProperty, group); }

int FileMenu::GroupOf(const QAction* item) { return item->property(kGroupProperty).toInt(); }

// The six edit items share the single edit flag. Anything not named here, including separators and
// learned entries, is always available.
bool FileMenu::IsAvailable(const QAction* item) const {
  if (item == mFile_Undo || item == mFile_Copy || item == mFile_Paste || item == mFile_Crop || item == mFile_Clear ||
      item == mFile_Save) {
    return available_.edit;
  }
  if (item == mFile_Enhance) return available_.enhance;
  if (item == slideShowAction_) return available_.fullscreen;
  if (item == mFile_Rename) return available_.batch;
  if (item == mFile_Print) return available_.print;
  return true;
}

// Only the caption and the text change here; visibility is left to whoever prepares the file
// commands. An empty caption leaves the text as just the tab and "Ctrl+Z".
void FileMenu::SetFileUndo(const QString& caption) {
  fileUndoCaption_ = caption;
  mFile_UndoFiles->setText(caption + QStringLiteral("\tCtrl+Z"));
}

QString FileMenu::LearnedCaption(const QString& name) { return QStringLiteral("   :: ") + name + QStringLiteral(" ::"); }

// Duplicates are found by caption alone: a second program with the same caption but different
// arguments is dropped and false is returned.
bool FileMenu::AddLearnedProgram(const LearnedProgram& program) {
  for (const auto& entry : learned_) {
    if (entry.second.caption == program.caption) return false;
  }
  const QList<QAction*> items = menu->actions();
  // If the Open With item is last, value() returns nullptr and insertAction with nullptr appends
  // the entry at the end.
  const qsizetype openWith = items.indexOf(mFile_OpenEdit);
  // The newest learned entry stands directly below "Open With...".
  QAction* before = items.value(openWith + 1);
  QAction* item = new QAction(program.caption, menu);
  // The tooltip shows the first argument, which is empty for an empty argument list.
  item->setToolTip(program.arguments.value(0));
  item->setProperty(kGroupProperty, kFileGroup);
  menu->insertAction(before, item);
  // The pair keeps the action pointer with its own copy of the program, and LearnedProgramOf
  // searches these pairs.
  learned_.emplace_back(item, program);
  // The lambda looks the program up through the action instead of capturing it. The connection
  // uses this object as its context, so it is dropped if this object is destroyed first.
  connect(item, &QAction::triggered, this, [this, item] {
    if (const LearnedProgram* chosen = LearnedProgramOf(item)) emit learnedProgramChosen(*chosen);
  });
  return true;
}

// Linear search; fixed items and separators find no pair and give nullptr.
const LearnedProgram* FileMenu::LearnedProgramOf(const QAction* item) const {
  for (const auto& entry : learned_) {
    if (entry.first == item) return &entry.second;
  }
  return nullptr;
}

}  // namespace orvane
