#pragma once

class TDockSpace;
class TFileTabGroup;

// The file tab group of a dock space that is to host a document type: the
// levels 1, 2 and 3 (EFileTabGroupAffinity) in this order, each first
// asking the current group and then every group in order. With none at any
// level the level is 0 and, when forced, the current group (else the first)
// answers; otherwise null.
TFileTabGroup* FindBestTabGroupToHostDocument(TDockSpace& space, int docType, bool force, int* level);
