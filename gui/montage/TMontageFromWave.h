#pragma once

#include "gui/appkit/TDialog.h"

#include <memory>

class QButtonGroup;
class QCheckBox;
class QDialogButtonBox;
class QGroupBox;
class QRadioButton;
class TMontage;
class TWave;

// "Create Audio Montage from Audio File": the whole audio file or its
// selection, with or without its markers, optionally cut at its regions.
// What it starts from follows the document: the selection when there is
// one, the markers when there are any, the region split when the file has
// regions and no CD tracks.
class TMontageFromWave : public TDialog
{
  Q_OBJECT
public:
  TMontageFromWave(QWidget* parent, TWave& document);

  QGroupBox* m_rangeGroup;
  QRadioButton* m_all;
  QRadioButton* m_selection;
  QCheckBox* m_markers;
  QCheckBox* m_regionSplit;
  QCheckBox* m_cdSplit; // always hidden
  QDialogButtonBox* m_buttonBox;
  QButtonGroup* m_range;

public slots:
  void _SplitAtRegions(bool checked);
  void _SplitAtCdTracks(bool checked);

private:
  TWave& m_document;
};

// The command's body: without a parent the whole file with its markers and
// no split; with one, the dialog's choice (none when cancelled). The
// montage is not shown yet.
std::unique_ptr<TMontage> CreateMontageFromAudioFile(QWidget* parent, TWave& document);
