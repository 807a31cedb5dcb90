#include "gui/montage/MontageViewAnswers.h"

#include "framework/appkit/DocumentViewMakers.h"
#include "gui/montage/TMontageView.h"
#include "model/montage/TMontage.h"

void InstallMontageViewAnswers()
{
  RegisterDocumentViewMaker(
      TMontage::staticMetaObject, [](TDocument& document, QObject* host) -> IDocumentView* {
        auto* montage = qobject_cast<TMontage*>(&document);
        return montage ? new TMontageView(qobject_cast<QWidget*>(host), montage) : nullptr;
      });
}

void RemoveMontageViewAnswers()
{
  RemoveDocumentViewMaker(TMontage::staticMetaObject);
}
