/*
 * Asks how an audio file is to become a montage and has the montage built accordingly. The
 * dialog's constructor derives its starting choices from the document's selection and markers, and
 * its two slots keep the split options exclusive. CreateMontageFromAudioFile runs the dialog,
 * reads its widgets after acceptance and passes range, markers and split type to
 * BuildMontageFromAudioDocument; without a parent it skips the dialog and uses fixed choices.
 */
#include "gui/montage/TMontageFromWave.h"

#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/ModalRunner.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/document/TWave.h"
#include "model/montage/MontageFromAudio.h"
#include "model/montage/TMontage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QVariant>

namespace {

QString Text(const char* text)
{
  return QCoreApplication::translate("MontageFromWave", text);
}

// matches is a plain function pointer, so the lambdas passed in must not capture anything.
bool HasMarkerOf(const TWave& document, bool (*matches)(qint32 type))
{
  const TMarkerSequence* markers = document.GetMarkerSequence();
  // The null test is part of the loop condition: a document without a marker sequence ends the
  // loop at once and counts as having no match.
  for (int i = 0; markers && i < markers->Count(); ++i)
    if (matches(markers->At(i)->GetType()))
      return true;
  return false;
}

} // namespace

TMontageFromWave::TMontageFromWave(QWidget* parent, TWave& document)
    : TDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_document(document)
{
  setObjectName(QStringLiteral("MontageFromWave"));
  setWindowTitle(Text("Create Audio Montage from Audio File"));
  setProperty("WhatsThisButton", QStringLiteral("topRight"));
  resize(442, 165);
  setMinimumWidth(350);
  auto* grid = new QGridLayout(this);
  auto* left = new QVBoxLayout;
  m_rangeGroup = new QGroupBox(Text("Import"), this);
  m_rangeGroup->setObjectName(QStringLiteral("m_rangeGroup"));
  auto* rangeLayout = new QVBoxLayout(m_rangeGroup);
  m_all = new QRadioButton(Text("Whole File"), m_rangeGroup);
  m_all->setObjectName(QStringLiteral("m_all"));
  m_all->setWhatsThis(
      Text("With this option activated, the entire Audio File will be inserted into the Montage."));
  m_selection = new QRadioButton(Text("Selected Audio Range"), m_rangeGroup);
  m_selection->setObjectName(QStringLiteral("m_selection"));
  m_selection->setWhatsThis(
      Text("With this option activated, only the selected range of the Audio File will be inserted into the "
           "Montage."));
  rangeLayout->addWidget(m_all);
  rangeLayout->addWidget(m_selection);
  left->addWidget(m_rangeGroup);
  m_markers = new QCheckBox(Text("Import Markers"), this);
  m_markers->setObjectName(QStringLiteral("m_markers"));
  m_markers->setWhatsThis(Text("If this is activated, all existing markers in the range imported from the "
                               "Audio File will be recreated in the Montage."));
  m_regionSplit = new QCheckBox(Text("Split at Generic Region Markers"), this);
  m_regionSplit->setObjectName(QStringLiteral("m_regionSplit"));
  m_regionSplit->setWhatsThis(
      Text("If the audio file contains region markers and you activate this option, the file is split at the "
           "marker positions before it is inserted into the Montage. Any audio outside the marker boundaries "
           "is removed."));
  m_cdSplit = new QCheckBox(Text("Split at CD Track Markers"), this);
  m_cdSplit->setObjectName(QStringLiteral("m_cdSplit"));
  left->addWidget(m_markers);
  left->addWidget(m_regionSplit);
  left->addWidget(m_cdSplit);
  grid->addLayout(left, 0, 0, 2, 1);
  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::VLine);
  line->setFrameShadow(QFrame::Sunken);
  grid->addWidget(line, 0, 1, 2, 1);
  // The stretching spacer takes the free height of row 0 and so keeps the buttons at the bottom of
  // their column.
  grid->addItem(new QSpacerItem(20, 60, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 2);
  m_buttonBox =
      new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
  m_buttonBox->setObjectName(QStringLiteral("m_buttonBox"));
  m_buttonBox->setOrientation(Qt::Vertical);
  grid->addWidget(m_buttonBox, 1, 2);
  connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // The slots hang on clicked, which Qt emits for user action but not for setChecked. The defaults
  // set below therefore do not trigger them, and one box unchecking the other does not call back.
  connect(m_regionSplit, &QCheckBox::clicked, this, &TMontageFromWave::_SplitAtRegions);
  connect(m_cdSplit, &QCheckBox::clicked, this, &TMontageFromWave::_SplitAtCdTracks);
  SetCommonButtonIcons();
  SetForcedOpenPosition(1);

  m_range = new QButtonGroup(this);
  // The ids are a contract with CreateMontageFromAudioFile, which takes checkedId() 1 as the
  // selected range.
  m_range->addButton(m_all, 0);
  m_range->addButton(m_selection, 1);
  const bool selection = document.HasSelection();
  (selection ? m_selection : m_all)->setChecked(true);
  // Without a selection the range option stays visible but cannot be chosen, and Whole File is the
  // default.
  m_selection->setEnabled(selection);
  // Both tests are needed: the sequence may be missing or may be there and empty. Either way the
  // option is off and disabled.
  const bool markers = document.GetMarkerSequence() && document.GetMarkerSequence()->Count() > 0;
  m_markers->setChecked(markers);
  m_markers->setEnabled(markers);
  m_cdSplit->hide();
  m_regionSplit->setIcon(Icon("region 16"));
  // Either end of a region is enough to offer the split.
  const bool regions = HasMarkerOf(
      document, [](qint32 type) { return type == kMarkerRegionStart || type == kMarkerRegionEnd; });
  const bool cdTracks = HasMarkerOf(document, [](qint32 type) {
    return type == kMarkerCdTrackStart || type == kMarkerCdTrackEnd || type == kMarkerCdTrackSplice;
  });
  // A file laid out as CD tracks is not cut at its regions unless asked.
  m_regionSplit->setChecked(regions && !cdTracks);
  // Enabled on regions alone: a file with both regions and CD track markers starts unchecked, but
  // the user can still turn the split on.
  m_regionSplit->setEnabled(regions);
  // Must come last, since the size hint depends on the hidden box, the icon and the texts set
  // before. It fixes the width and so replaces the minimum of 350 set above.
  setFixedWidth(sizeHint().width());
}

void TMontageFromWave::_SplitAtRegions(bool checked)
{
  // Reacts to checking only; unchecking one box leaves the other as it is, so both may be off.
  if (checked)
    m_cdSplit->setChecked(false);
}

void TMontageFromWave::_SplitAtCdTracks(bool checked)
{
  if (checked)
    m_regionSplit->setChecked(false);
}

std::unique_ptr<TMontage> CreateMontageFromAudioFile(QWidget* parent, TWave& document)
{
  // A null range stands for the whole file, true brings in the markers.
  if (!parent)
    return BuildMontageFromAudioDocument(document, nullptr, true, kNoSplit);
  TMontageFromWave dialog(parent, document);
  // A null result tells the caller that the dialog was not accepted; no montage has been built
  // then.
  if (RunModalDialog(dialog) != QDialog::Accepted)
    return nullptr;
  // Just the region box is asked. The hidden CD track box has no part in the result, and region
  // starts stand for the split type.
  const int split = dialog.m_regionSplit->isChecked() ? int(kMarkerRegionStart) : kNoSplit;
  TFrameRange range;
  const bool selected = dialog.m_range->checkedId() == 1;
  // The range includes its last frame: without a selection, a file of 1000 frames gives 0 to 999.
  if (selected)
    range = document.HasSelection() ? TFrameRange(document.GetSelectionStart(), document.GetSelectionEnd())
                                    : TFrameRange(0, document.GetLength() - 1);
  // range is a local whose address is passed on, so the pointer holds good for the duration of
  // this call only.
  return BuildMontageFromAudioDocument(document, selected ? &range : nullptr, dialog.m_markers->isChecked(),
                                       split);
}
