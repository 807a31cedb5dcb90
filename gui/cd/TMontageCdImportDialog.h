#pragma once

// How a CD image described by a cue sheet becomes a montage: with pauses of
// silence, with the pauses' audio, or with the CD markers alone.

#include "gui/appkit/TDialog.h"
#include "model/cd/MontageCueSheet.h"

class QButtonGroup;
class QCheckBox;

class TMontageCdImportDialog : public TDialog
{
  Q_OBJECT
public:
  // The checksum choice belongs to DDP images: it is shown only for one.
  TMontageCdImportDialog(QWidget* parent, ECdImportMode mode, bool showChecksumOption = false);

  ECdImportMode Mode() const;
  void SetMode(ECdImportMode mode);
  bool VerifyChecksums() const;
  void SetVerifyChecksums(bool verify);
  QButtonGroup* Choices() const { return m_choices; }

private:
  QButtonGroup* m_choices = nullptr;
  QCheckBox* m_verifyChecksums = nullptr;
};
