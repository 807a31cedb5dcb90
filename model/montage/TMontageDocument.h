#pragma once

// The montage's answers to the document framework about its life: whether
// it has unsaved changes, how the framework's save writes it, and what a
// close question does. It stands between the audio document and the
// montage, so the montage class keeps to its own content; the answers are
// in MontageLifeCycle.cpp.

#include "model/montage/IMontage.h"

class TMontage;

class TMontageDocument : public IMontage
{
public:
  using IMontage::IMontage;

  // Changed, changed outside the history, or the history moved since the
  // last save.
  bool HasUnsavedChanges() const override;
  // Asks the framework's question; a save made during it is remembered, so
  // that the closing save does not write the file a second time.
  TStatus CanCloseDocument(int mode = kCloseAsk, bool flag = false) override;
  // The framework's save writes the montage file (crash-safe); a clip that
  // plays an untitled audio file refuses it.
  TStatus SaveToFile(const TFileFormat* format, const TFileName& destination, TSaveMode& mode,
                     BExitContext exitContext) override;

  // Clip files are no montages of the user's: they stay out of the recent
  // files.
  bool CanAddToFileHistory() const override;
  // Of the existing folders that hold files the clips play (data-folder
  // files aside), the one that holds most; on a tie the first in
  // case-insensitive order.
  QString GetPreferredFolder() const override;
  // MontageBackupFiles appended to the list (flag1: the same-folder check,
  // flag2: problems refuse it).
  bool GetBackupFileList(QList<TFileName>& files, bool flag1, bool flag2) override;

private:
  TMontage& Self();
  const TMontage& Self() const;
};
