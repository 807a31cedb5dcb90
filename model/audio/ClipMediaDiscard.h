#pragma once

// The process-wide discard depth: raised while a montage throws changes
// away (its undo history is emptied, or it closes with unsaved changes and
// deletes its clips). An audio document that goes while it is raised and
// whose medium carries the created-for-montage mark deletes its file: the
// file was written only for the changes that are thrown away. Main thread
// only.
int ClipMediaDiscardDepth();

// Raises the depth for its lifetime.
class TClipMediaDiscardScope
{
public:
  TClipMediaDiscardScope();
  ~TClipMediaDiscardScope();
  TClipMediaDiscardScope(const TClipMediaDiscardScope&) = delete;
  TClipMediaDiscardScope& operator=(const TClipMediaDiscardScope&) = delete;
};

void RaiseClipMediaDiscard();
void LowerClipMediaDiscard();
