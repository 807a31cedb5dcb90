#pragma once
// The views of documents, made by kind: each view subsystem registers the
// maker of its kind's views in its install function, so that audio files
// and montages get their views the same way and no view subsystem needs to
// know another. While installed, every document the project announces
// (TProject::SignalDocumentInserted) gets its view from here. Main thread.
#include <functional>

class IDocumentView;
class QObject;
class TDocument;
struct QMetaObject;

// Makes a view of a document of the kind it was registered for; none when
// it cannot.
using TDocumentViewMaker = std::function<IDocumentView*(TDocument& document, QObject* host)>;

// A view from the maker of the document's most derived kind; none when no
// maker fits.
IDocumentView* MakeDocumentView(TDocument& document, QObject* host);
// Registers the maker of the views of documents whose class is or derives
// from kind, replacing an earlier maker of that kind.
void RegisterDocumentViewMaker(const QMetaObject& kind, TDocumentViewMaker maker);
void RemoveDocumentViewMaker(const QMetaObject& kind);

// The documents the project shows get their views from the makers.
void InstallDocumentViewAnswers();
void RemoveDocumentViewAnswers();
