#pragma once
// The metadata window ("MetaDataWindow"): the metadata of the focused audio
// file (or what a montage's output format writes) as rich text, with the
// first picture of its ID3v2 tag beside it, and an "Edit..." button (and a
// double click) that runs "ActEditMetaData". It follows the focused
// document and shows the new metadata whenever the main window announces a
// change. The backstage Info page has it as its metadata pane: picture above
// the text, no button, no editing, the caption "Meta-Data" while empty.
#include "gui/appkit/TAbstractTabPanel.h"

#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>

class QGridLayout;
class QToolButton;
class TDocument;
class TFileTypeInfo;
class TPictureLabel;

// The read-only text pane; with an edit button in its corner (top left
// while empty, bottom right otherwise).
class TMetaDataPreview : public QPlainTextEdit
{
public:
  TMetaDataPreview(QWidget* parent, bool withEditButton);

  QToolButton* EditButton() const { return m_editButton; }
  void SetEmpty(bool empty) { m_empty = empty; }
  bool IsEmpty() const { return m_empty; }
  void PlaceEditButton();

protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  QToolButton* m_editButton = nullptr;
  bool m_empty = true;
};

class TMetaDataControl : public TToolPanel
{
  Q_OBJECT
public:
  // toolWindow: the docked window with its edit button (else a pane without
  // one, laid out vertically).
  TMetaDataControl(QWidget* parent, bool toolWindow);

  void ShowDocument(TDocument* document);
  // The record's metadata; none shows an empty pane.
  void ShowFileType(const TFileTypeInfo* record, int sampleRate);

  QString Title() const override;
  QIcon TabIcon() const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  TMetaDataPreview* Preview() const { return m_preview; }
  TPictureLabel* PictureLabel() const { return m_pictureLabel; }
  const QPixmap& Picture() const { return m_picture; }
  void SetVertical(bool vertical);

public slots:
  void _OnNewFocusedDocument(TDocument* oldDocument, TDocument* newDocument);
  // Shows the focused document again (the main window announced new metadata).
  void _UpdateCurrentContents();
  void _UpdateSizes();
  void _UpdatePixmap();
  void _EditMetaData();

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  TMetaDataPreview* m_preview;
  TPictureLabel* m_pictureLabel;
  QGridLayout* m_grid;
  QPixmap m_picture;
  QPointer<TDocument> m_focused;
  bool m_vertical;
};
