#pragma once

namespace orvane {

class FileMenu;

// What the edit commands' enabling looks at.
struct EditMenuState {
  bool pictureShown = false;
  bool previewVisible = false;
  bool enhancePanelVisible = false;
  bool selectionFrameVisible = false;
  bool hasSelectionObject = false;
  bool hasWorkingCopy = false;
  bool clipboardHasBitmap = false;
};

// How `Menu_File` is prepared for each place that opens it.
// Title button 14: the file commands only.
void PrepareFileCommands(FileMenu& menu, bool previewHidden);
// Title button 15: everything outside the file group, enabled by the state.
void PrepareEditCommands(FileMenu& menu, const EditMenuState& state);
// A right click on a thumbnail: the file group without "&Save",
// "Scan/Aquire..." and "E&xit"; "Tag Image" follows the clicked file's tag.
void PrepareThumbnailMenu(FileMenu& menu, bool clickedTagged, bool previewHidden);
// After the thumbnail menu closed: the items it hid are visible again.
void RestoreAfterThumbnailMenu(FileMenu& menu);
// Every time the menu opens: "Preview" only while the preview is hidden.
void Menu_FilePopup(FileMenu& menu, bool previewHidden);

}  // namespace orvane
