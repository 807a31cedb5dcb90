// The audio properties of the focused audio file (its sample rate and bit
// resolution), the metadata of the focused audio file or montage, and new
// audio files of the properties of a preset.
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TView.h"
#include "gui/metadata/EditActiveMetaData.h"
#include "gui/workspace/FocusedViews.h"
#include "gui/workspace/TAudioPropertiesDialog.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TSamplePatternConfig.h"
#include "model/document/TWave.h"
#include "model/document/TWaveProcessRules.h"
#include "model/montage/TMontage.h"

void TMainWorkspace::_ActEditWaveProperties(const TActionRegistry* r)
{
  TView* view = ActiveViewOfKind("Wave");
  auto* wave = view ? qobject_cast<TWave*>(view->GetDocument()) : nullptr;
  if (r && !r->IsExecuteContext(wave != nullptr))
    return;
  if (!wave)
    return;
  const TSamplePattern source = wave->GetSamplePattern();
  TSamplePattern result;
  if (!RunAudioPropertiesDialog(this, GetActionRegistry(), &source, result, true, false, true))
    return;
  // Only the rate and the resolution are the file's to change here; a float
  // format differs from an integer one of the same size.
  if (result.GetSampleRate() != source.GetSampleRate() ||
      result.Format().GetSignedBits() != source.Format().GetSignedBits())
    TWaveProcessRules::ApplyAudioAttributes(*wave, result);
}

void TMainWorkspace::_ActEditMetaData(const TActionRegistry* r)
{
  TView* waveView = ActiveViewOfKind("Wave");
  auto* wave = waveView ? qobject_cast<TWave*>(waveView->GetDocument()) : nullptr;
  TView* montageView = wave ? nullptr : ActiveViewOfKind("AudioMontage");
  auto* montage = montageView ? qobject_cast<TMontage*>(montageView->GetDocument()) : nullptr;
  if (r && !r->IsExecuteContext(wave || montage))
    return;
  if (wave)
    EditWaveMetaData(this, *wave);
  else if (montage && EditMontageMetaData(this, *montage))
    emit SignalMetaDataChanged();
}

void TMainWorkspace::_ActExplicitNewWave(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(true))
    return;
  NewWaveFromPresetFile(ExtractActionPresetFileName(r));
}
