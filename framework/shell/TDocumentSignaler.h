#pragma once

#include "framework/appkit/IDocumentView.h"
#include "framework/appkit/TConnectionList.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

// The signaler of one document kind ("Wave", "AudioMontage", "Podcast"). It
// keeps weak references to the active view of its kind and to the last one,
// and the connections made for the active view; the kind's subsystem derives
// from it to re-emit its documents' changes. Main thread.
class TDocumentSignaler : public QObject
{
  Q_OBJECT
public:
  // Answers the view when it is of the signaler's kind, else null.
  using TCast = std::function<IDocumentView*(QObject* view)>;

  TDocumentSignaler(const QString& kind, TCast cast, QObject* parent = nullptr);

  const QString& Kind() const { return m_kind; }
  IDocumentView* Cast(QObject* view) const { return view && m_cast ? m_cast(view) : nullptr; }

  // A view of another kind (null) ends the connections made for the
  // previous view; every change drops them all. False when nothing changed.
  virtual bool SetActiveView(IDocumentView* view);
  // Keeps the view as the last one; false for a null view or the one kept.
  bool SetLastView(IDocumentView* view);
  IDocumentView* ActiveView() const { return m_active; }
  IDocumentView* LastView() const { return m_last; }

protected:
  TConnectionList& Connections() { return m_connections; }

private:
  QString m_kind;
  TCast m_cast;
  TViewPointer m_active;
  TViewPointer m_last;
  TConnectionList m_connections;
};

// The signalers registered by the document subsystems at their start-up, in
// the order audio file, montage, podcast.
void RegisterDocumentSignaler(TDocumentSignaler* signaler);
void UnregisterDocumentSignaler(TDocumentSignaler* signaler);
QList<TDocumentSignaler*> DocumentSignalers();
TDocumentSignaler* FindDocumentSignaler(const QString& kind);

// The active view: handed to each signaler (as its kind, or null), then to
// the document manager, which announces it.
void DefineActiveView(IDocumentView* view);
// A view shown when tab groups are restored becomes the last view of its kind.
void NotifyViewShown(QObject* view);
// Brings a document of the kind to the front: the last view of the kind, or
// any document of it; always true.
bool SwitchToDocumentType(const QString& kind);
