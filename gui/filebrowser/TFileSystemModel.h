#pragma once

#include "gui/appkit/TStyledFileSystemModel.h"

#include <QSet>
#include <QString>

// The file-system model of a file browser: the four usual columns, plus the
// five audio columns while the browser lists a document type that has audio,
// filled from the audio file information cache. Files the program has just
// written show their size read afresh from the disk, and files the program
// has open show no audio facts (the cache may not describe their current
// state).
class TFileSystemModel : public TStyledFileSystemModel
{
  Q_OBJECT
public:
  explicit TFileSystemModel(QObject* parent = nullptr);

  // Changing between a type with audio and one without resets the model
  // (the column count changes).
  void SetDocType(unsigned docType);
  unsigned DocType() const { return m_docType; }
  void OnOpenedFile(const QString& path);
  void OnClosedFile(const QString& path);
  // The file's size is to be read from the disk; with notify its size cell
  // is repainted at once.
  void MarkFileChanged(const QString& path, bool notify);

  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // "1023 bytes", "1 KB", "1.0 MB", "1.00 GB", "1.000 TB", translated as
  // the file-system model's own size texts.
  static QString SizeText(qint64 bytes);

private:
  void OnRootPathChanged(const QString& newPath);

  unsigned m_docType = 0;
  QSet<QString> m_changedFiles;
  QSet<QString> m_openedFiles;
};
