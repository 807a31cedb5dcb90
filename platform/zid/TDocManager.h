#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>

#include "platform/zid/TView.h"

#include <functional>
#include <memory>
#include <vector>

class TDocFactory;
class TDocument;

// The documents of the program and their factories. Documents are looked up
// by their 16-byte id; a file is opened by the factory guessed from its name,
// and a file already open answers its document.
class TDocManager : public QObject
{
  Q_OBJECT
public:
  // The document-type bits of the type names.
  enum EDocType : quint32
  {
    kWave = 1,
    kAudioMontage = 2,
    kBatch = 4,
    kDvdAudio = 8,
    kBasicAudioCd = 16,
    kPodcast = 32,
    kScript = 0x20000000,
    kFileGroup = 0x40000000,
    kProject = 0x80000000,
  };

  static TDocManager& Instance();
  static int DocTypeFromName(const QString& typeName);
  static QString NameFromDocType(int docType);

  void RegisterFactory(std::unique_ptr<TDocFactory> factory);
  void UnregisterAll(); // documents first, then factories (tests, shutdown)
  TDocFactory* FindFactory(const QString& typeName) const;
  TDocFactory* GuessDocFactory(const QString& fileName) const;
  QList<TDocFactory*> Factories() const;

  // Opens the file (the factory guessed unless given); null when no factory
  // opens it or opening failed.
  TDocument* OpenDocument(const QString& fileName, TDocFactory* factory = nullptr);
  // Takes a new document into the list.
  void InsertDocument(TDocument* document);
  void CloseDocument(TDocument* document);
  void DeleteDocumentLater(TDocument* document);

  TDocument* FindDocument(const QByteArray& id) const;
  TDocument* FindDocumentByFileName(const QString& fileName) const;
  bool IsValidDocument(const TDocument* document) const;
  QList<TDocument*> Documents() const;
  void ForEachDocument(const std::function<void(TDocument*)>& function) const;
  bool ExistsAnyChangedDocument() const;
  void UpdateAllViewTitles();

  TDocument* ActiveDoc() const;
  TView* ActiveView() const { return m_activeView; }
  void SetActiveView(TView* view);

signals:
  void SignalNewActiveView(TView* view);
  void SignalOpenedDocument(TDocument* document);
  void SignalClosedDocument(QByteArray id);

public slots:
  void _DeleteDoc(QByteArray id);

private:
  TDocManager() = default;

  std::vector<std::unique_ptr<TDocFactory>> m_factories;
  QList<TDocument*> m_documents;
  QPointer<TView> m_activeView;
};
