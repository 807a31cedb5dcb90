/*
 * Picks the tab group for a document type by comparing precedence masks, from the strictest level
 * to the loosest.
 */
#include "gui/appkit/FileTabGroupPrecedence.h"

#include "framework/appkit/TFileTabGroupOptions.h"
#include "gui/appkit/TDockSite.h"

bool QualifiesAtAffinity(int mask, int docType, int level)
{
  switch (level) {
  case kAffinityExact:
    return mask == docType;
  case kAffinityShared:
    return mask != TFileTabGroupOptions::kNoPrecedence && (mask & docType);
  case kAffinityAny:
    return (mask & docType) != 0;
  default:
    return false;
  }
}

QByteArray FindTabGroupToHostDocumentInLayoutData(const QByteArray& siteLayout, int docType, bool force,
                                                  int* level)
{
  const QList<TDockSpace::TTabGroupKeys> groups = TDockSite::TabGroupKeysInLayout(siteLayout);
  // The level is the outer loop: for type 2 and masks 3, then 2, the second group wins as exact.
  for (int l : {kAffinityExact, kAffinityShared, kAffinityAny})
    for (const TDockSpace::TTabGroupKeys& keys : groups)
      if (QualifiesAtAffinity(TFileTabGroupOptions::FromByteArray(keys.key2).precedence, docType, l)) {
        if (level)
          *level = l;
        return keys.key1;
      }
  // Also set when nothing is found, so callers must check the returned id too.
  if (level)
    *level = kAffinityForced;
  return force && !groups.isEmpty() ? groups.first().key1 : QByteArray();
}
