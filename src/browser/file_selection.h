#pragma once

#include "browser/file_store.h"

namespace orvane {

// Selection and tag marks of the listed files. Positions outside the list
// count as not selected.
bool IsSelected(const TFileStoreRec& list, int i);
int CountSelected(const TFileStoreRec& list);
int FirstSelected(const TFileStoreRec& list);  // -1 if none
int LastSelected(const TFileStoreRec& list);   // 0 if none, as the menus expect
int NextSelected(const TFileStoreRec& list, int i);  // first selected after i, -1 if none
void ClearSelection(TFileStoreRec& list);
void SelectItem(TFileStoreRec& list, int i, bool clearOthers);

// "Tag Image" / "Untag Image": every selected record's tag becomes `on`.
void SetTagOfSelected(TFileStoreRec& list, bool on);
// Ctrl+T and the fullscreen viewer: each selected record's tag flips.
void ToggleTagOfSelected(TFileStoreRec& list);

}  // namespace orvane
