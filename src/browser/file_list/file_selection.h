#pragma once

#include "browser/file_list/file_list.h"

namespace orvane {

// Selection and tag marks of the listed files. Positions outside the list
// count as not selected.
bool IsSelected(const FileList& list, int i);
int CountSelected(const FileList& list);
int FirstSelected(const FileList& list);  // -1 if none
int LastSelected(const FileList& list);   // 0 if none, as the menus expect
int NextSelected(const FileList& list, int i);  // first selected after i, -1 if none
void ClearSelection(FileList& list);
void SelectItem(FileList& list, int i, bool clearOthers);

// "Tag Image" / "Untag Image": every selected record's tag becomes `on`.
void SetTagOfSelected(FileList& list, bool on);
// Ctrl+T and the fullscreen viewer: each selected record's tag flips.
void ToggleTagOfSelected(FileList& list);

}  // namespace orvane
