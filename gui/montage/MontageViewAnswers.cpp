#include "gui/montage/MontageViewAnswers.h"

#include "framework/appkit/DocumentViewMakers.h"
#include "gui/montage/MontageEditSection.h"
#include "gui/montage/TMontageView.h"
#include "model/montage/TMontage.h"

void InstallMontageViewAnswers()
{
  RegisterDocumentViewMaker(
      TMontage::staticMetaObject, [](TDocument& document, QObject* host) -> IDocumentView* {
        auto* montage = qobject_cast<TMontage*>(&document);
        return montage ? new TMontageView(qobject_cast<QWidget*>(host), montage) : nullptr;
      });
  RegisterRibbonSectionBuilder("EditMontage", BuildMontageEditSection);
  RegisterRibbonSectionBuilder("MontageProcess", BuildMontageProcessSection);
}

void RemoveMontageViewAnswers()
{
  RemoveDocumentViewMaker(TMontage::staticMetaObject);
  RemoveRibbonSectionBuilder("EditMontage");
  RemoveRibbonSectionBuilder("MontageProcess");
}
