#pragma once

#include <QTreeWidget>

class TDocument;

// The right side of the Info page: the metadata of the document's file as
// sections of label and value (the broadcast extension, the RIFF INFO
// texts, the tags), read only. A document without metadata, or of a kind
// whose metadata is not read, says so in one line.
class TInfoMetaDataView : public QTreeWidget
{
  Q_OBJECT
public:
  explicit TInfoMetaDataView(QWidget* parent = nullptr);

  void ShowDocument(TDocument* document);
  // The value shown for a key of a summary row ("INFO.INAM"), empty when none.
  QString ValueOf(const QByteArray& key) const;
};
