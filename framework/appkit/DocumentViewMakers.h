#pragma once
// The document-view answer as a list of makers by document kind: each view
// subsystem registers the maker of its kind's views in its install function,
// so that audio files and montages get their views from the one factory and
// no view subsystem needs to know another. Main thread.
#include "framework/appkit/DocumentViewFactory.h"

#include <functional>

struct QMetaObject;

// Makes a view of a document of the kind it was registered for; none when
// it cannot.
using TDocumentViewMaker = std::function<IDocumentView*(TDocument& document, QObject* host)>;

// The list as the document-view answer (the appkit's install function puts
// it in place): a view from the maker of the document's most derived kind.
IDocumentViewFactory& DocumentViewMakers();
// Registers the maker of the views of documents whose class is or derives
// from kind, replacing an earlier maker of that kind.
void RegisterDocumentViewMaker(const QMetaObject& kind, TDocumentViewMaker maker);
void RemoveDocumentViewMaker(const QMetaObject& kind);
