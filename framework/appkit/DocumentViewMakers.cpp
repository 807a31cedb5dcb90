/*
 * Chooses a view maker by the document's Qt meta-object. Registration, removal and lookup work on
 * one shared list, which DocumentViewMakers() exposes as an IDocumentViewFactory.
 */
#include "framework/appkit/DocumentViewMakers.h"

#include "framework/appkit/TDocument.h"

#include <QMetaObject>

#include <utility>
#include <vector>

namespace {

class TDocumentViewMakers : public IDocumentViewFactory
{
public:
  IDocumentView* CreateView(TDocument& document, QObject* host) override
  {
    // The most derived kind wins, so a maker for a subclass is not hidden by
    // one registered for its base.
    const TEntry* best = nullptr;
    // With makers for a base and its subclass, a subclass document gets the subclass maker in
    // either order of registration, and a plain base document gets the base maker.
    for (const TEntry& entry : m_entries)
      if (document.metaObject()->inherits(entry.kind) && (!best || entry.kind->inherits(best->kind)))
        best = &entry;
    return best ? best->maker(document, host) : nullptr;
  }

  void Register(const QMetaObject& kind, TDocumentViewMaker maker)
  {
    // Registering a kind again replaces its maker, so each kind has at most one entry.
    Remove(kind);
    m_entries.push_back({&kind, std::move(maker)});
  }

  void Remove(const QMetaObject& kind)
  {
    std::erase_if(m_entries, [&](const TEntry& entry) { return entry.kind == &kind; });
  }

private:
  struct TEntry
  {
    // Only the address is kept, so the meta-object must outlive its entry.
    const QMetaObject* kind;
    TDocumentViewMaker maker;
  };
  std::vector<TEntry> m_entries;
};

TDocumentViewMakers& Makers()
{
  static TDocumentViewMakers makers;
  return makers;
}

} // namespace

IDocumentViewFactory& DocumentViewMakers()
{
  return Makers();
}

void RegisterDocumentViewMaker(const QMetaObject& kind, TDocumentViewMaker maker)
{
  Makers().Register(kind, std::move(maker));
}

void RemoveDocumentViewMaker(const QMetaObject& kind)
{
  Makers().Remove(kind);
}
