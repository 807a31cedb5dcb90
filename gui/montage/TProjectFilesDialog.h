#pragma once

#include "gui/appkit/TDialog.h"

#include <QList>

class QDialogButtonBox;
class QListWidget;
class TDocument;

// The open documents to choose from, all ticked at first.
class TProjectFilesDialog : public TDialog
{
  Q_OBJECT
public:
  TProjectFilesDialog(QWidget* parent, const QList<TDocument*>& documents);

  // The ticked documents, in the list's order.
  QList<TDocument*> Chosen() const;

  QListWidget* m_list;
  QDialogButtonBox* m_buttonBox;

private:
  QList<TDocument*> m_documents;
};
