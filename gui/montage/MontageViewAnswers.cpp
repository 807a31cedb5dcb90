#include "gui/montage/MontageViewAnswers.h"

#include "gui/appkit/DocumentViewMakers.h"
#include "gui/montage/ClipFadeCommandRunner.h"
#include "gui/montage/ClipFadeCommands.h"
#include "gui/montage/MontageActionMaps.h"
#include "gui/montage/MontageEditSection.h"
#include "gui/montage/MontageFadeSection.h"
#include "gui/montage/TMontageView.h"
#include "model/montage/TMontage.h"

void InstallMontageViewAnswers()
{
  RegisterDocumentViewMaker(
      TMontage::staticMetaObject, [](TDocument& document, QObject* host) -> IDocumentView* {
        auto* montage = qobject_cast<TMontage*>(&document);
        return montage ? new TMontageView(qobject_cast<QWidget*>(host), montage) : nullptr;
      });
  FollowActiveMontageForActionMaps();
  RegisterRibbonSectionBuilder("EditMontage", BuildMontageEditSection);
  RegisterRibbonSectionBuilder("MontageProcess", BuildMontageProcessSection);
  SetClipFadeCommandRunner(ExecuteClipFadeCommand);
  RegisterRibbonSectionBuilder("MontageFade", BuildMontageFadeSection);
}

void RemoveMontageViewAnswers()
{
  RemoveDocumentViewMaker(TMontage::staticMetaObject);
  RemoveRibbonSectionBuilder("EditMontage");
  RemoveRibbonSectionBuilder("MontageProcess");
  SetClipFadeCommandRunner(nullptr);
  RemoveRibbonSectionBuilder("MontageFade");
}
