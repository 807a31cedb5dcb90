#pragma once
// The dockable tool window "MarkersWindow": the markers of the focused
// document, on the audio-file page or the montage page as the document's
// kind asks.
#include "gui/appkit/TAbstractTabPanel.h"

class QStackedWidget;
class TDocument;
class TTimeFormatSupplier;
class TWaveMarkerControl;

class TMarkersControl : public TToolPanel
{
  Q_OBJECT
public:
  // The time formats are the main window's, for the time column; the
  // window's maker connects the edit area's newly focused documents to the
  // two slots below.
  explicit TMarkersControl(QWidget* parent = nullptr, TTimeFormatSupplier* timeFormats = nullptr);
  ~TMarkersControl() override;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  QString Title() const override;
  QIcon TabIcon() const override;
  void SetDefaultFocus() override;

  TWaveMarkerControl* GetWaveMarkerControl() const { return m_wavePage; }
  QWidget* MontageMarkers() const { return m_montagePage; }
  // The montage page takes the blank page's place; the window owns it.
  void SetMontagePage(QWidget* page);
  QStackedWidget* Pages() const { return m_pages; }

public slots:
  void _ActivatedDocument(TDocument* oldDocument, TDocument* newDocument);
  void _OnNewFocusedDocument(TDocument* oldDocument, TDocument* newDocument);

private:
  QStackedWidget* m_pages;
  TWaveMarkerControl* m_wavePage;
  // The montage markers page comes from the montage panels, a layer
  // further on; until it is set a blank page holds its place.
  QWidget* m_montagePage;
};
