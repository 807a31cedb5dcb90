#pragma once

#include <QByteArray>

// How well a file tab group with a precedence mask suits a document type.
// Level 1: the mask is exactly the type; 2: a mask that is set shares a bit
// with it; 3: the mask shares a bit with it (so every group without
// precedence qualifies); 0: found only because the search was forced.
enum EFileTabGroupAffinity
{
  kAffinityForced = 0,
  kAffinityExact = 1,
  kAffinityShared = 2,
  kAffinityAny = 3,
};

bool QualifiesAtAffinity(int mask, int docType, int level);

// The id of the tab group of a stored dock-site layout that is to host the
// document type, trying the levels 1, 2 and 3 in this order over the groups
// in layout order; forced, the first group at level 0. Empty when none (or
// the layout is damaged); the level found goes to the out argument.
QByteArray FindTabGroupToHostDocumentInLayoutData(const QByteArray& siteLayout, int docType, bool force,
                                                  int* level);
