#pragma once

#include <QWidget>

class TDocument;

// What the edit area asks of the ribbon above the documents. The ribbon
// itself comes with its own subsystem; until then a stand-in answers.
class TAbstractRibbon : public QWidget
{
  Q_OBJECT
public:
  using QWidget::QWidget;

  // The ribbon's sections follow the focused document (null: none).
  virtual void ConfigureForDocument(TDocument* document) {}
  // The ribbon lets go of the document that loses the focus.
  virtual void DisconnectFromDocument(TDocument* document) {}
  virtual void SetLogoPixmap(const QPixmap& pixmap, int margin, bool enabled) {}
};
