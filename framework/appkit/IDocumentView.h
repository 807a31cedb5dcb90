#pragma once
// What a document knows of the views that show it. The views are windows'
// parts and live in the windows' layer; the document only tells them what
// changed and asks them what it needs for closing, locking and mementos, so
// the document core names no widget. A view is a QObject: weak references
// and connections go through ViewObject(), and qobject_cast finds the
// interface from the object. Main thread.
#include <QMetaType>
#include <QObject>
#include <QPointer>

#include <memory>

class TDocument;
class TViewMemento;

class IDocumentView
{
public:
  // Deleting a view detaches it from its document.
  virtual ~IDocumentView() = default;

  virtual TDocument* GetDocument() const = 0;
  // The object behind the view, for weak references and connections.
  virtual QObject* ViewObject() = 0;
  const QObject* ViewObject() const { return const_cast<IDocumentView*>(this)->ViewObject(); }

  // Makes the view the active one (or gives that up).
  virtual void SetActive(bool active) = 0;
  virtual void EnableEdit(bool enable) = 0;
  // Told by the document; the codes belong to the document kind.
  virtual void OnUpdate(int code, qint64 first, qint64 last, bool flag) = 0;
  // Shows the document's title with its modified mark.
  virtual void UpdateCaption() = 0;
  // The last view of a document asks the document whether it may close.
  virtual bool CanCloseView() = 0;
  virtual std::shared_ptr<TViewMemento> GrabMemento() const = 0;

protected:
  // What every view does with its document and the document manager: it
  // attaches itself when made, detaches itself (and stops being the active
  // view) when it goes, and becomes active or gives that up.
  void AttachTo(TDocument* document);
  void DetachFrom(TDocument* document);
  void MakeActive(bool active);
  // The memento the document kind makes for a view of its kind.
  std::shared_ptr<TViewMemento> DefaultMemento() const;
};

#define IDocumentView_iid "org.sonmira.IDocumentView"
Q_DECLARE_INTERFACE(IDocumentView, IDocumentView_iid)
Q_DECLARE_METATYPE(IDocumentView*)

// A weak reference to a view: null once the view's object is destroyed, and
// already while its widget half is torn down (the interface is asked of the
// object each time, so a view on its way out is never handed on).
class TViewPointer
{
public:
  TViewPointer(IDocumentView* view = nullptr) : m_object(view ? view->ViewObject() : nullptr) {}

  IDocumentView* data() const { return qobject_cast<IDocumentView*>(m_object.data()); }
  operator IDocumentView*() const { return data(); }
  IDocumentView* operator->() const { return data(); }
  QObject* Object() const { return m_object; }

private:
  QPointer<QObject> m_object;
};

// The view behind an object, else null.
inline IDocumentView* DocumentViewOf(QObject* object)
{
  return qobject_cast<IDocumentView*>(object);
}
