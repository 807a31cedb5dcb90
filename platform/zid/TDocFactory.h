#pragma once

#include <QIcon>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

class TDocument;
class TTaggedInputStream;
class TTaggedOutputStream;

// Creates the documents of one kind ("Wave", "AudioMontage", ...) and knows
// the file extensions it opens. Registered with the document manager.
class TDocFactory : public QObject
{
  Q_OBJECT
public:
  // extensions without the point ("wav"); compared case-insensitively.
  TDocFactory(const QString& typeName, const QString& displayName, const QStringList& extensions,
              QObject* parent = nullptr);

  const QString& TypeName() const { return m_typeName; }
  const QString& DisplayName() const { return m_displayName; }
  int DocType() const;
  const QStringList& Extensions() const { return m_extensions; }
  virtual QIcon Icon() const { return m_icon; }
  void SetIcon(const QIcon& icon) { m_icon = icon; }

  // A new, empty document of this kind.
  virtual TDocument* CreateDocument() = 0;
  // Whether the file's extension is one of this kind (whole extension, any case).
  virtual bool CanOpen(const QString& fileName) const;
  bool AreSupportedUrls(const QList<QUrl>& urls) const;

  // "Name (*.a *.b)" for file dialogs.
  QString GetFileOpenFilter() const;
  QString GetFileSaveFilter() const { return GetFileOpenFilter(); }
  // The folder last opened from, kept in the start-up switches store.
  QString GetOpenPath() const;
  void UpdateOpenPath(const QString& fileName);

  void WriteState(TTaggedOutputStream& stream) const;
  void RestoreState(TTaggedInputStream& stream);

private:
  QString m_typeName;
  QString m_displayName;
  QStringList m_extensions;
  QIcon m_icon;
  QString m_openPath;
};
