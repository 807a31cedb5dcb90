#pragma once

#include "platform/zid/TView.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

// The signaler of one document kind ("Wave", "AudioMontage", "Podcast"). It
// keeps weak references to the active view of its kind and to the last one;
// the kind's subsystem derives from it to re-emit its documents' changes.
class TDocumentSignaler : public QObject
{
  Q_OBJECT
public:
  // Answers the view when it is of the signaler's kind, else null.
  using TCast = std::function<TView*(QObject* view)>;

  TDocumentSignaler(const QString& kind, TCast cast, QObject* parent = nullptr);

  const QString& Kind() const { return m_kind; }
  TView* Cast(QObject* view) const { return view && m_cast ? m_cast(view) : nullptr; }

  // A view of another kind (null) ends the connections made for the previous view.
  virtual void SetActiveView(TView* view);
  // A null view changes nothing.
  void SetLastView(TView* view);
  TView* ActiveView() const { return m_active; }
  TView* LastView() const { return m_last; }

private:
  QString m_kind;
  TCast m_cast;
  QPointer<TView> m_active;
  QPointer<TView> m_last;
};

// The signalers registered by the document subsystems at their start-up, in
// the order audio file, montage, podcast.
void RegisterDocumentSignaler(TDocumentSignaler* signaler);
void UnregisterDocumentSignaler(TDocumentSignaler* signaler);
QList<TDocumentSignaler*> DocumentSignalers();
TDocumentSignaler* FindDocumentSignaler(const QString& kind);
