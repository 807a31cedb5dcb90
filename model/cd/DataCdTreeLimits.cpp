/*
 * Bounds the reading of a data disc tree and judges the tree that came out of it. Admit counts
 * items against two limits and notes a refusal in exceeded, which Problem looks at before it walks
 * the tree. ItemProblem judges an item by itself, FolderProblem the items of a folder against each
 * other and then what lies below them.
 */
#include "model/cd/DataCdTreeLimits.h"

#include "model/cd/TDataCdItem.h"

#include <QCoreApplication>
#include <QDir>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("DataCd", text);
}

QString ItemProblem(const TDataCdItem& item)
{
  // The type comes first, since the tests below take whatever is not a file for a folder.
  if (item.Type() != EDataCdItemType::kFile && item.Type() != EDataCdItemType::kFolder)
    return Tr("an item of the unknown type %1.").arg(qint32(item.Type()));
  if (!TFileName::IsGoodElement(item.Title()))
    return Tr("the name “%1” cannot be a name on a disc.").arg(item.Title());
  if (item.IsFile() && (item.ChildCount() > 0 || !QDir::isAbsolutePath(item.FileName().qString())))
    return Tr("the file “%1” does not name a file on disk.").arg(item.Title());
  if (!item.IsFile() && !item.FileName().IsEmpty())
    return Tr("the folder “%1” names a file.").arg(item.Title());
  return {};
}

QString FolderProblem(const TDataCdItem& folder)
{
  const auto& children = folder.Children();
  for (size_t i = 0; i < children.size(); ++i) {
    const TDataCdItem& child = *children[i];
    if (QString problem = ItemProblem(child); !problem.isEmpty())
      return problem;
    // Looks at earlier siblings only, so each pair is met once; "Readme.txt" and "README.TXT"
    // clash.
    for (size_t j = 0; j < i; ++j)
      if (children[j]->Title().compare(child.Title(), Qt::CaseInsensitive) == 0)
        return Tr("the name “%1” is there twice in one folder.").arg(child.Title());
    // Runs for files too: ItemProblem has just shown that they have no children, so the call
    // returns an empty text at once.
    if (QString problem = FolderProblem(child); !problem.isEmpty())
      return problem;
  }
  return {};
}

} // namespace

bool TDataCdTreeLimits::Admit()
{
  // Tested before counting: depth 199 is admitted and 200 refused, and the 1,000,000th item is the
  // last one taken.
  if (depth >= kMaxDepth || items >= kMaxItems) {
    exceeded = true;
    return false;
  }
  ++items;
  return true;
}

QString TDataCdTreeLimits::Problem(const TDataCdItem& root) const
{
  if (exceeded)
    return Tr("it holds more than %1 items or folders deeper than %2.").arg(kMaxItems).arg(kMaxDepth);
  if (root.Type() != EDataCdItemType::kRoot || !root.Title().isEmpty() || !root.FileName().IsEmpty())
    return Tr("its disc is not a disc.");
  return FolderProblem(root);
}
