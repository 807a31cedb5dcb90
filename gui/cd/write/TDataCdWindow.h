#pragma once
// The "Data CD/DVD" tool window: the data disc panel in a window of its
// own that stays shown while the program is not active. One window at a
// time; the project it shows lives on when it closes. Main thread.
#include <QWidget>

class TDataCdUi;
class TDocument;

class TDataCdWindow : public QWidget
{
  Q_OBJECT
public:
  TDataCdWindow();
  TDataCdUi* Panel() const { return m_panel; }

private:
  TDataCdUi* m_panel;
};

// Makes the window when none is open, shows, raises and activates it.
TDataCdWindow* ShowDataCdWindow();
// The open window, if any.
TDataCdWindow* DataCdWindow();
// Adds the document's files (with their companions, such as marker files)
// at the top of the project and shows the window; nothing for a document
// that names no files.
void AddDocumentToDataCd(TDocument& document);
