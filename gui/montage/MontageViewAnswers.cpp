/*
 * Plugs the montage views into registries and hooks that the document views and the ribbon read.
 * Installing registers a view maker under the montage's meta-object, section builders under string
 * keys, and hooks that hold one function or object each; removing takes the maker and the builders
 * out by the same keys and sets the hooks to null. A section added to one function needs its key
 * in the other.
 */
#include "gui/montage/MontageViewAnswers.h"

#include "gui/appkit/DocumentViewMakers.h"
#include "gui/montage/ClipFadeCommandRunner.h"
#include "gui/montage/ClipFadeCommands.h"
#include "gui/montage/LaterFileInsertion.h"
#include "gui/montage/MontageActionMaps.h"
#include "gui/montage/MontageChainAnswers.h"
#include "gui/montage/MontageEditSection.h"
#include "gui/montage/MontageEnvelopeSection.h"
#include "gui/montage/MontageFadeSection.h"
#include "gui/montage/MontageViewSection.h"
#include "gui/montage/PluginConnectionWarnings.h"
#include "gui/montage/TMontageDspUnitControl.h"
#include "gui/montage/TMontageView.h"
#include "gui/pluginwindow/IMontageChainAnswers.h"
#include "gui/ribbon/MontageImport.h"
#include "model/document/TWave.h"
#include "model/montage/MontageRemote.h"
#include "model/montage/TMontage.h"
#include "model/montage/TMontageSignaler.h"

namespace {

// The Insert tab's import: the audio file goes to the active montage at its
// cursor on its focused track, once the menu that chose it has closed.
void ImportIntoActiveMontage(TWave& audioFile)
{
  // With no active montage the import does nothing. The file's name is handed on, not the TWave,
  // so the later insertion does not rest on this reference.
  if (TMontage* montage = TMontageSignaler::Instance().GetActiveMontage())
    AddFilesToMontageLater(*montage, TFileNameList{audioFile.GetFileName()}, montage->GetCursor(), -1,
                           montage->GetRippleMode(), false, false);
}

} // namespace

void InstallMontageViewAnswers()
{
  RegisterDocumentViewMaker(
      TMontage::staticMetaObject, [](TDocument& document, QObject* host) -> IDocumentView* {
        auto* montage = qobject_cast<TMontage*>(&document);
        // A document of another class casts to null, and then no view is made. The host is passed
        // as a widget, which is null when it is not one.
        return montage ? new TMontageView(qobject_cast<QWidget*>(host), montage) : nullptr;
      });
  FollowActiveMontageForActionMaps();
  RegisterRibbonSectionBuilder("EditMontage", BuildMontageEditSection);
  RegisterRibbonSectionBuilder("MontageProcess", BuildMontageProcessSection);
  SetClipFadeCommandRunner(ExecuteClipFadeCommand);
  RegisterRibbonSectionBuilder("MontageFade", BuildMontageFadeSection);
  RegisterRibbonSectionBuilder("MontageView", BuildMontageViewSection);
  RegisterRibbonSectionBuilder("MontageEnvelope", BuildMontageEnvelopeSection);
  SetMontageAudioFileImport(ImportIntoActiveMontage);
  SetMontageChainAnswers(&MontageChainAnswer());
  FollowPluginConnectionRefusals();
}

void RemoveMontageViewAnswers()
{
  RemoveDocumentViewMaker(TMontage::staticMetaObject);
  RemoveRibbonSectionBuilder("EditMontage");
  RemoveRibbonSectionBuilder("MontageProcess");
  // A hook has no key to remove it by, so null takes the function's place.
  SetClipFadeCommandRunner(nullptr);
  RemoveRibbonSectionBuilder("MontageFade");
  RemoveRibbonSectionBuilder("MontageView");
  RemoveRibbonSectionBuilder("MontageEnvelope");
  SetMontageAudioFileImport(nullptr);
  SetMontageChainAnswers(nullptr);
  EndFollowingPluginConnectionRefusals();
}
