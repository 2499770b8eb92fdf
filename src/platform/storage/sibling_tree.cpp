/*
 * Keeps each storage's members as a red-black tree threaded through directory entries: every entry
 * holds its own left, right and red fields, the table keeps parents, and the storage's child field
 * is the root. The local Tree class reads and writes those fields, and its left, right, root and
 * colour setters skip Edit when the value already matches, so untouched entries are not marked
 * changed. The public functions consult the storage's TreeState first: FindMember scans linearly
 * when the tree is unordered, and InsertMember and EraseMember rebuild through BuildTree unless
 * the state is kValid. CheckTree grades a loaded tree, and BuildTree lays out sorted members
 * balanced and marks the state valid.
 */
#include "platform/storage/sibling_tree.h"

#include <algorithm>

#include "platform/storage/element_name.h"

namespace orvane::storage {
namespace {

// Holds a reference to the table, so it must not outlive `dir`; it is made fresh for each
// operation.
class Tree {
 public:
  Tree(DirectoryTable& dir, std::uint32_t storage) : dir_(dir), storage_(storage) {}

  std::uint32_t root() const { return dir_[storage_].child; }
  std::uint32_t left(std::uint32_t n) const { return dir_[n].left; }
  std::uint32_t right(std::uint32_t n) const { return dir_[n].right; }
  std::uint32_t parent(std::uint32_t n) const { return dir_.parent(n); }
  // kNoEntry counts as black, so fix-up code can test missing children, uncles and nephews without
  // separate checks.
  bool isRed(std::uint32_t n) const { return n != kNoEntry && dir_[n].red; }

  void setRoot(std::uint32_t n) {
    if (root() != n) dir_.Edit(storage_).child = n;
  }
  void setLeft(std::uint32_t n, std::uint32_t v) {
    if (left(n) != v) dir_.Edit(n).left = v;
  }
  void setRight(std::uint32_t n, std::uint32_t v) {
    if (right(n) != v) dir_.Edit(n).right = v;
  }
  // Ignores kNoEntry so rotations and splices can hand over an empty subtree without a test.
  void setParent(std::uint32_t n, std::uint32_t p) {
    if (n != kNoEntry) dir_.setParent(n, p);
  }
  void setRed(std::uint32_t n, bool red) {
    if (n != kNoEntry && dir_[n].red != red) dir_.Edit(n).red = red;
  }
  const std::u16string& name(std::uint32_t n) const { return dir_[n].name; }

  // Puts `v` where `u` hangs from its parent (or the storage).
  void replaceChild(std::uint32_t u, std::uint32_t v) {
    const std::uint32_t p = parent(u);
    if (p == kNoEntry) {
      setRoot(v);
    } else if (left(p) == u) {
      setLeft(p, v);
    } else {
      setRight(p, v);
    }
    // `v` may be kNoEntry when a leaf is spliced out; setParent ignores it then.
    setParent(v, p);
  }

  // Needs right(x) to exist: y takes x's place, x becomes y's left child and y's old left subtree
  // moves to x's right, keeping name order. replaceChild must run before setParent(x, y) because
  // it reads x's old parent.
  void rotateLeft(std::uint32_t x) {
    const std::uint32_t y = right(x);
    setRight(x, left(y));
    setParent(left(y), x);
    replaceChild(x, y);
    setLeft(y, x);
    setParent(x, y);
  }

  // Mirror of rotateLeft; needs left(x) to exist.
  void rotateRight(std::uint32_t x) {
    const std::uint32_t y = left(x);
    setLeft(x, right(y));
    setParent(right(y), x);
    replaceChild(x, y);
    setRight(y, x);
    setParent(x, y);
  }

  // Descends by name; equal names go right, so a duplicate is linked in rather than refused.
  void insert(std::uint32_t z) {
    std::uint32_t y = kNoEntry;
    std::uint32_t x = root();
    bool goLeft = false;
    while (x != kNoEntry) {
      y = x;
      goLeft = CompareNames(name(z), name(x)) < 0;
      x = goLeft ? left(x) : right(x);
    }
    setParent(z, y);
    if (y == kNoEntry) {
      setRoot(z);
    } else if (goLeft) {
      setLeft(y, z);
    } else {
      setRight(y, z);
    }
    // The entry may carry stale links or colour, so it is reset to a red leaf before fix-up.
    setLeft(z, kNoEntry);
    setRight(z, kNoEntry);
    setRed(z, true);
    while (z != root() && isRed(parent(z))) {
      std::uint32_t p = parent(z);
      const std::uint32_t g = parent(p);
      // A red parent with no grandparent is the root; the final setRed(root(), false) blackens it.
      if (g == kNoEntry) break;
      const bool pIsLeft = left(g) == p;
      const std::uint32_t uncle = pIsLeft ? right(g) : left(g);
      // Red uncle: recolour and move up two levels, since g turning red may clash with its own
      // parent.
      if (isRed(uncle)) {
        setRed(p, false);
        setRed(uncle, false);
        setRed(g, true);
        z = g;
        continue;
      }
      if (pIsLeft) {
        // Inner child: rotating at p makes it the outer case; afterwards z is the old parent and p
        // is the old z.
        if (z == right(p)) {
          z = p;
          rotateLeft(z);
          p = parent(z);
        }
        setRed(p, false);
        setRed(g, true);
        // The black p now tops the subtree, so the loop condition fails and the loop ends.
        rotateRight(g);
      } else {
        if (z == left(p)) {
          z = p;
          rotateRight(z);
          p = parent(z);
        }
        setRed(p, false);
        setRed(g, true);
        rotateLeft(g);
      }
    }
    setRed(root(), false);
  }

  // x is whatever moves into the vacated spot and may be kNoEntry, so its parent is tracked
  // separately in xParent.
  void erase(std::uint32_t z) {
    std::uint32_t x;
    std::uint32_t xParent;
    bool removedBlack = !isRed(z);
    if (left(z) == kNoEntry || right(z) == kNoEntry) {
      x = left(z) == kNoEntry ? right(z) : left(z);
      xParent = parent(z);
      replaceChild(z, x);
    } else {
      // Two children: y is z's in-order successor, the leftmost node of the right subtree, so y
      // has no left child.
      std::uint32_t y = right(z);
      while (left(y) != kNoEntry) y = left(y);
      // y takes z's colour at the end, so the colour that actually leaves the tree is y's.
      removedBlack = !isRed(y);
      x = right(y);
      if (parent(y) == z) {
        xParent = y;
      } else {
        xParent = parent(y);
        // y leaves its spot to its right child and takes over z's right subtree.
        replaceChild(y, x);
        setRight(y, right(z));
        setParent(right(y), y);
      }
      replaceChild(z, y);
      setLeft(y, left(z));
      setParent(left(y), y);
      setRed(y, isRed(z));
    }
    // Only losing a black node unbalances black heights.
    if (removedBlack) eraseFixup(x, xParent);
  }

  // x carries an extra black; each pass either moves it up a level or absorbs it with rotations
  // around the sibling w.
  void eraseFixup(std::uint32_t x, std::uint32_t xParent) {
    while (x != root() && !isRed(x) && xParent != kNoEntry) {
      if (x == left(xParent)) {
        std::uint32_t w = right(xParent);
        // A red sibling is rotated above xParent so the new sibling is black; black heights are
        // unchanged.
        if (isRed(w)) {
          setRed(w, false);
          setRed(xParent, true);
          rotateLeft(xParent);
          w = right(xParent);
        }
        if (w == kNoEntry) break;  // only in a tree that was not red-black
        // Both nephews black: turning w red evens the two sides, and the extra black moves to the
        // parent.
        if (!isRed(left(w)) && !isRed(right(w))) {
          setRed(w, true);
          x = xParent;
          xParent = parent(x);
        } else {
          // Near nephew red, far one black: rotating at w makes the far nephew red.
          if (!isRed(right(w))) {
            setRed(left(w), false);
            setRed(w, true);
            rotateRight(w);
            w = right(xParent);
          }
          // Far nephew red: after the rotation w takes the parent's colour and the extra black is
          // absorbed; x = root() ends the loop.
          setRed(w, isRed(xParent));
          setRed(xParent, false);
          setRed(right(w), false);
          rotateLeft(xParent);
          x = root();
          break;
        }
      } else {
        std::uint32_t w = left(xParent);
        if (isRed(w)) {
          setRed(w, false);
          setRed(xParent, true);
          rotateRight(xParent);
          w = left(xParent);
        }
        if (w == kNoEntry) break;
        if (!isRed(left(w)) && !isRed(right(w))) {
          setRed(w, true);
          x = xParent;
          xParent = parent(x);
        } else {
          if (!isRed(left(w))) {
            setRed(right(w), false);
            setRed(w, true);
            rotateLeft(w);
            w = left(xParent);
          }
          setRed(w, isRed(xParent));
          setRed(xParent, false);
          setRed(left(w), false);
          rotateRight(xParent);
          x = root();
          break;
        }
      }
    }
    // A red x, or the root, absorbs the extra black by turning black.
    setRed(x, false);
  }

  // Builds a balanced subtree of sorted[lo, hi); nodes on the deepest level
  // are red, which keeps every path's black count equal.
  std::uint32_t build(const std::vector<std::uint32_t>& sorted, std::size_t lo, std::size_t hi,
                      std::uint32_t parentNode, int depth, int deepest) {
    if (lo >= hi) return kNoEntry;
    // Even spans take the upper middle, e.g. lo=0, hi=4 gives mid=2, so left halves hold the extra
    // node.
    const std::size_t mid = lo + (hi - lo) / 2;
    const std::uint32_t n = sorted[mid];
    setParent(n, parentNode);
    setLeft(n, build(sorted, lo, mid, n, depth + 1, deepest));
    setRight(n, build(sorted, mid + 1, hi, n, depth + 1, deepest));
    // Depth 0 stays black even when it is also the deepest level. With 4 members and deepest 2:
    // root 2, children 1 and 3 black, 0 red at depth 2, and every path has two blacks.
    setRed(n, depth == deepest && depth > 0);
    return n;
  }

 private:
  DirectoryTable& dir_;
  std::uint32_t storage_;
};

// Black height of the subtree, or -1 when it breaks the red-black rules.
int BlackHeight(const DirectoryTable& dir, std::uint32_t node, int depthLeft) {
  // A missing child counts as one black leaf.
  if (node == kNoEntry) return 1;
  // The depth budget ends the descent, so a cycle or an overly deep chain yields -1 instead of
  // endless recursion.
  if (depthLeft == 0) return -1;
  const DirEntry& e = dir[node];
  if (e.red && ((e.left != kNoEntry && dir[e.left].red) || (e.right != kNoEntry && dir[e.right].red))) {
    return -1;
  }
  const int l = BlackHeight(dir, e.left, depthLeft - 1);
  const int r = BlackHeight(dir, e.right, depthLeft - 1);
  if (l < 0 || l != r) return -1;
  return l + (e.red ? 0 : 1);
}

}  // namespace

// In-order walk with an explicit stack, so a long unbalanced chain from a file does not deepen the
// call stack.
std::vector<std::uint32_t> Members(const DirectoryTable& dir, std::uint32_t storage) {
  std::vector<std::uint32_t> out;
  std::vector<std::uint32_t> stack;
  std::uint32_t node = dir[storage].child;
  while (node != kNoEntry || !stack.empty()) {
    while (node != kNoEntry) {
      stack.push_back(node);
      node = dir[node].left;
    }
    node = stack.back();
    stack.pop_back();
    out.push_back(node);
    node = dir[node].right;
  }
  return out;
}

std::uint32_t FindMember(const DirectoryTable& dir, std::uint32_t storage, std::u16string_view name) {
  // Without name order the descent could miss the member, so every member is scanned and the first
  // equal name wins.
  if (dir.treeState(storage) == TreeState::kUnordered) {
    for (std::uint32_t id : Members(dir, storage)) {
      if (CompareNames(name, dir[id].name) == 0) return id;
    }
    return kNoEntry;
  }
  std::uint32_t node = dir[storage].child;
  while (node != kNoEntry) {
    const int order = CompareNames(name, dir[node].name);
    if (order == 0) return node;
    node = order < 0 ? dir[node].left : dir[node].right;
  }
  return kNoEntry;
}

void RebuildTree(DirectoryTable& dir, std::uint32_t storage) { BuildTree(dir, storage, Members(dir, storage)); }

// stable_sort keeps the given relative order of members whose names compare equal.
void BuildTree(DirectoryTable& dir, std::uint32_t storage, std::vector<std::uint32_t> sorted) {
  std::stable_sort(sorted.begin(), sorted.end(), [&dir](std::uint32_t a, std::uint32_t b) {
    return CompareNames(dir[a].name, dir[b].name) < 0;
  });
  int deepest = 0;
  // deepest is floor(log2(size)): 5 members give 5→2→1, so 2; zero or one member gives 0.
  for (std::size_t n = sorted.size(); n > 1; n /= 2) ++deepest;
  Tree tree(dir, storage);
  // An empty list makes the root kNoEntry.
  tree.setRoot(tree.build(sorted, 0, sorted.size(), kNoEntry, 0, deepest));
  dir.setTreeState(storage, TreeState::kValid);
}

// `node` is linked in fresh; its left, right and colour are overwritten.
void InsertMember(DirectoryTable& dir, std::uint32_t storage, std::uint32_t node) {
  if (dir.treeState(storage) != TreeState::kValid) RebuildTree(dir, storage);
  Tree(dir, storage).insert(node);
}

void EraseMember(DirectoryTable& dir, std::uint32_t storage, std::uint32_t node) {
  if (dir.treeState(storage) != TreeState::kValid) RebuildTree(dir, storage);
  Tree(dir, storage).erase(node);
  // erase does not clear the removed entry's parent, so it is detached here.
  dir.setParent(node, kNoEntry);
}

// Sorting by name places equal names side by side, so one adjacent scan finds any pair whatever
// the tree's state.
bool HasDuplicateNames(const DirectoryTable& dir, std::uint32_t storage) {
  std::vector<std::uint32_t> members = Members(dir, storage);
  auto less = [&dir](std::uint32_t a, std::uint32_t b) { return CompareNames(dir[a].name, dir[b].name) < 0; };
  std::sort(members.begin(), members.end(), less);
  return std::adjacent_find(members.begin(), members.end(), [&dir](std::uint32_t a, std::uint32_t b) {
           return CompareNames(dir[a].name, dir[b].name) == 0;
         }) != members.end();
}

TreeState CheckTree(const DirectoryTable& dir, std::uint32_t storage) {
  const std::vector<std::uint32_t> order = Members(dir, storage);
  for (std::size_t i = 1; i < order.size(); ++i) {
    // Equal neighbours also count as unordered, so duplicates never pass as kValid.
    if (CompareNames(dir[order[i - 1]].name, dir[order[i]].name) >= 0) return TreeState::kUnordered;
  }
  // A red-black tree of n nodes is at most 2 log2(n + 1) deep.
  int depthLimit = 2;
  // depthLimit is 2 + 2·floor(log2(n+1)): 3 members give n+1=4, two halvings, so 6.
  for (std::size_t n = order.size() + 1; n > 1; n /= 2) depthLimit += 2;
  const std::uint32_t root = dir[storage].child;
  // Ordered but off-balance trees are kUnbalanced; the mutators rebuild them before changing them.
  if (BlackHeight(dir, root, depthLimit) < 0) return TreeState::kUnbalanced;
  return TreeState::kValid;
}

}  // namespace orvane::storage
