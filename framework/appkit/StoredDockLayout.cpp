/*
 * Turns the stored bytes of a dock site into new bytes that keep the splitters, sizes and tab
 * groups of its dock space. The tree is first read whole into TStoredDockNode values, which also
 * checks it, and only then written out, so a damaged tree gives empty bytes and not half a layout.
 * Reading and writing both go depth first and must agree on the tags and on how the sections nest.
 */
#include "framework/appkit/StoredDockLayout.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"

#include <QUuid>

namespace {

// The root has depth 0, so a node at depth 16 is still read and one at 17 is refused. This bounds
// the recursion for damaged bytes.
constexpr int kMaxDepth = 16;
constexpr int kMaxChildren = 64;

// The tags the dock space writes for a node, from a node as read; file tabs are left out
// and each group gets a new id, since ids are unique per tab group.
void WriteStoredNode(TTaggedOutputStream& stream, const TStoredDockNode& node)
{
  stream.SetValue(node.splitter, "spl");
  if (node.splitter) {
    stream.SetValue(int(node.orientation), "ori");
    stream.SetValue(int(node.children.size()), "cnt");
    for (int i = 0; i < int(node.children.size()); ++i) {
      stream.SetValue(node.sizes.value(i), "siz", i);
      TTaggedSectionScope child(stream, "nod", i);
      WriteStoredNode(stream, node.children[i]);
    }
    return;
  }
  QStringList tabs, files;
  // One index serves both lists because ReadStoredDockNode refuses a group whose lists differ in
  // length. Tabs "a", "b" with files "0", "1" leave only "a".
  for (int i = 0; i < node.tabs.size(); ++i)
    if (node.files[i] != QLatin1String("1"))
      tabs << node.tabs[i], files << node.files[i];
  stream.SetValue(QUuid::createUuid().toByteArray(), "k1");
  stream.SetValue(node.key2, "k2");
  stream.SetValue(tabs, "tab");
  stream.SetValue(files, "fil");
  // The old index may point at a dropped tab, so the first remaining tab becomes current; a group
  // left empty is kept, with -1.
  stream.SetValue(tabs.isEmpty() ? -1 : 0, "cur");
}

// Copies a stored dock-space layout with its tab groups (new ids) and sizes
// but no file tabs; false for a damaged one.
bool CopyDockSpaceLayoutWithoutFileTabs(TTaggedInputStream& in, TTaggedOutputStream& out)
{
  TStoredDockNode root;
  bool hasRoot = false;
  {
    // The block closes the section before "cen" is read, which lies beside "nod" and not inside
    // it.
    TTaggedSectionScope scope(in, "nod");
    hasRoot = scope.Exists();
    if (hasRoot && !ReadStoredDockNode(in, root))
      return false;
  }
  out.SetValue(in.GetValue(false, "cen"), "cen");
  if (hasRoot) {
    TTaggedSectionScope scope(out, "nod");
    WriteStoredNode(out, root);
  }
  return true;
}

} // namespace

bool ReadStoredDockNode(TTaggedInputStream& stream, TStoredDockNode& node, int depth)
{
  if (depth > kMaxDepth)
    return false;
  node.splitter = stream.GetValue(false, "spl");
  if (!node.splitter) {
    node.key1 = stream.GetValue(QByteArray(), "k1");
    node.key2 = stream.GetValue(QByteArray(), "k2");
    node.tabs = stream.GetValue(QStringList(), "tab");
    node.files = stream.GetValue(QStringList(), "fil");
    node.current = stream.GetValue(-1, "cur");
    return node.files.size() == node.tabs.size();
  }
  const int orientation = stream.GetValue(0, "ori");
  // A missing tag reads as 0, which is neither Qt::Horizontal (1) nor Qt::Vertical (2), and so
  // fails here.
  if (orientation != Qt::Horizontal && orientation != Qt::Vertical)
    return false;
  node.orientation = Qt::Orientation(orientation);
  const int count = stream.GetValue(0, "cnt");
  if (count < 1 || count > kMaxChildren)
    return false;
  node.children.resize(count);
  for (int i = 0; i < count; ++i) {
    // Sizes are appended, so the node passed in must start with an empty list. A stored -5 becomes
    // 0.
    node.sizes << qMax(0, stream.GetValue(0, "siz", i));
    TTaggedSectionScope child(stream, "nod", i);
    if (!child.Exists() || !ReadStoredDockNode(stream, node.children[i], depth + 1))
      return false;
  }
  return true;
}

QByteArray DockSiteLayoutWithoutFileTabs(const QByteArray& bytes)
{
  TTaggedInputStream in(TTaggedStream::kBinaryMode, bytes);
  if (bytes.isEmpty() || !in.IsValid() || in.GetHeaderText() != QLatin1String(kDockSiteLayoutHeader))
    return {};
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, kDockSiteLayoutHeader);
  out.SetValue(QByteArray(), "sta");
  out.SetValue(0, "cnt");
  TTaggedSectionScope inSection(in, "spa");
  // Without a dock space the result is still a valid layout with the two values above, not empty
  // bytes.
  if (inSection.Exists()) {
    TTaggedSectionScope outSection(out, "spa");
    if (!CopyDockSpaceLayoutWithoutFileTabs(in, out))
      return {};
  }
  return out.GetAsByteArray();
}
