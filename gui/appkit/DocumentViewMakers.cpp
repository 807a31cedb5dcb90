/*
 * Keeps a list of view makers keyed by meta-object and answers the project's document insertions
 * from it. Installing connects to the project's signal; each insertion then picks a maker, makes
 * the view and offers it to the project. Makers can come and go while installed, since the list is
 * searched anew per document.
 */
#include "gui/appkit/DocumentViewMakers.h"

#include "framework/appkit/IDocumentView.h"
#include "framework/appkit/TDocument.h"
#include "framework/appkit/TProject.h"

#include <QMetaObject>

#include <utility>
#include <vector>

namespace {

struct TMakerEntry
{
  // Held and compared by address, so the meta-object must outlive its entry.
  const QMetaObject* kind;
  TDocumentViewMaker maker;
};

std::vector<TMakerEntry>& Makers()
{
  static std::vector<TMakerEntry> makers;
  return makers;
}

QMetaObject::Connection g_insertions;

} // namespace

IDocumentView* MakeDocumentView(TDocument& document, QObject* host)
{
  // The most derived kind wins, so a maker for a subclass is not hidden by
  // one registered for its base.
  const TMakerEntry* best = nullptr;
  for (const TMakerEntry& entry : Makers())
    if (document.metaObject()->inherits(entry.kind) && (!best || entry.kind->inherits(best->kind)))
      best = &entry;
  return best ? best->maker(document, host) : nullptr;
}

void RegisterDocumentViewMaker(const QMetaObject& kind, TDocumentViewMaker maker)
{
  // Keeps at most one entry per kind.
  RemoveDocumentViewMaker(kind);
  Makers().push_back({&kind, std::move(maker)});
}

void RemoveDocumentViewMaker(const QMetaObject& kind)
{
  std::erase_if(Makers(), [&](const TMakerEntry& entry) { return entry.kind == &kind; });
}

void InstallDocumentViewAnswers()
{
  // A second install replaces the first connection; otherwise one insertion would make two views.
  QObject::disconnect(g_insertions);
  TProject& project = TProject::Instance();
  // Directly: the project takes the view before its announcement returns.
  g_insertions = QObject::connect(
      &project, &TProject::SignalDocumentInserted, &project,
      [](TDocument* document, QObject* host) {
        IDocumentView* view = MakeDocumentView(*document, host);
        if (view && !TProject::Instance().AddView(document, view))
          delete view->ViewObject();
      },
      Qt::DirectConnection);
}

void RemoveDocumentViewAnswers()
{
  QObject::disconnect(g_insertions);
}
