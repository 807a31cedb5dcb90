/*
 * Searches the tab groups in passes from the strictest affinity to the loosest, trying the current
 * group first in each pass.
 */
#include "gui/workspace/TabGroupSearch.h"

#include "gui/appkit/FileTabGroupPrecedence.h"
#include "gui/appkit/TDockSpace.h"
#include "gui/appkit/TFileTabGroup.h"

// Affinity outranks being current: if the current group qualifies only at kAffinityShared and
// another at kAffinityExact, the other one is returned.
TFileTabGroup* FindBestTabGroupToHostDocument(TDockSpace& space, int docType, bool force, int* level)
{
  auto* current = qobject_cast<TFileTabGroup*>(space.CurrentTabGroup());
  const QList<TTabGroup*> groups = space.TabGroups();
  for (int l : {kAffinityExact, kAffinityShared, kAffinityAny}) {
    if (current && QualifiesAtAffinity(current->Precedence(), docType, l)) {
      if (level)
        *level = l;
      return current;
    }
    for (TTabGroup* group : groups)
      if (auto* file = qobject_cast<TFileTabGroup*>(group);
          file && QualifiesAtAffinity(file->Precedence(), docType, l)) {
        if (level)
          *level = l;
        return file;
      }
  }
  // Set even when the function then returns null because force is false.
  if (level)
    *level = kAffinityForced;
  if (!force)
    return nullptr;
  // Still null when there are no groups or the chosen one is no file tab group.
  return qobject_cast<TFileTabGroup*>(space.CurrentTabGroup() ? space.CurrentTabGroup() : groups.value(0));
}
