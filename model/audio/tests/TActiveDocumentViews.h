#pragma once
// The views the user activated, as the tests of the document base and of
// the layers above it set them: while it lives, the kinds "Wave" and
// "AudioMontage" are kept by document signalers of its own (those
// registered before step aside and come back afterwards), and a document
// made active or last is shown there by a stand-in view that is not
// attached to it, so the document's own views stay as the test made them.
// Test programs that use it compile TActiveDocumentViews.cpp themselves.
#include "framework/appkit/IDocumentView.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class TAudioObject;
class TDocumentSignaler;

// Stands for a view of the document in the signalers; it tells nothing and
// shows nothing.
class TStandInDocumentView : public QObject, public IDocumentView
{
  Q_OBJECT
  Q_INTERFACES(IDocumentView)
public:
  explicit TStandInDocumentView(TDocument* document);

  TDocument* GetDocument() const override;
  QObject* ViewObject() override { return this; }
  void SetActive(bool) override {}
  void EnableEdit(bool) override {}
  void OnUpdate(int, qint64, qint64, bool) override {}
  void UpdateCaption() override {}
  bool CanCloseView() override { return true; }
  std::shared_ptr<TViewMemento> GrabMemento() const override { return nullptr; }

private:
  QPointer<TDocument> m_document;
};

class TActiveDocumentViews
{
public:
  enum EKind
  {
    kAudioFile = 0,
    kMontage = 1
  };
  TActiveDocumentViews();
  ~TActiveDocumentViews();
  TActiveDocumentViews(const TActiveDocumentViews&) = delete;
  TActiveDocumentViews& operator=(const TActiveDocumentViews&) = delete;

  // The document (null: none) becomes the active one of the kind, and the
  // last one too when it is a document.
  void SetActive(TAudioObject* document, EKind kind = kAudioFile);
  // The document becomes the last one of the kind (null: none).
  void SetLast(TAudioObject* document, EKind kind = kAudioFile);
  // The document becomes the active and last one of the kind, and no other
  // document is either.
  void MakeCurrent(TAudioObject* document, EKind kind = kAudioFile);

private:
  IDocumentView* StandInFor(TAudioObject* document);
  void Renew(EKind kind);

  std::unique_ptr<TDocumentSignaler> m_signalers[2];
  std::vector<TDocumentSignaler*> m_setAside;
  std::vector<std::unique_ptr<TStandInDocumentView>> m_views;
};
