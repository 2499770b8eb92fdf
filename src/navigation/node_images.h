#pragma once

#include <QIcon>
#include <map>
#include <utility>
#include <vector>

namespace orvane {

// The node pictures of the folder tree, at the positions the tree uses:
// 0/1 folder closed/open, 5 removable drive, 6 fixed drive, 7 optical disc,
// 8 network, 10/11 folder of the Desktop or documents branch, 12 Desktop,
// 13 documents, 16/17 network folder. Other positions are empty.
class NodeImages {
 public:
  NodeImages();
  QIcon at(int position) const;
  // One icon showing `image`, and `selectedImage` while its node is selected.
  QIcon pair(int image, int selectedImage) const;

  static constexpr int kFolder = 0, kFolderOpen = 1, kRemovable = 5, kFixed = 6, kOptical = 7,
                       kNetwork = 8, kHomeFolder = 10, kHomeFolderOpen = 11, kDesktop = 12,
                       kDocuments = 13, kNetworkFolder = 16, kNetworkFolderOpen = 17;

 private:
  std::vector<QIcon> icons_;
  mutable std::map<std::pair<int, int>, QIcon> pairs_;  // shared by every node showing them
};

}  // namespace orvane
