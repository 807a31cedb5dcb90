#pragma once

#include "gui/montage/TMontageCommandFamily.h"

// The montage view's CD data commands: the CD-Text editor, the UPC/EAN
// code, the CD tracks named after their CD-Text titles and their ISRC codes
// read from a text file.
class TMontageCdCommands : public TMontageCommandFamily
{
  Q_OBJECT
public:
  using TMontageCommandFamily::TMontageCommandFamily;

public slots:
  // Not for a DVD-Audio montage, whose discs carry no CD-Text.
  void _ActEditCdText(const TActionRegistry* registry);
  void _ActEditEan(const TActionRegistry* registry);
  // Every CD track whose CD-Text title differs from its name takes the
  // title as its name, in one undo step.
  void _ActRenameCdTrackAsCdText(const TActionRegistry* registry);
  // The CD tracks take the ISRC codes of a text file the user chooses, one
  // a line, in one undo step.
  void _ActImportIsrc(const TActionRegistry* registry);
};
