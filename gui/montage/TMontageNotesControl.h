#pragma once

// The notes window ("NotesWindow"): free rich-text notes kept with the
// focused montage. Every change writes the whole text into the montage at
// once and marks it changed; the notes reach the disk with the montage and
// are not undone with its edits. Main thread.

#include "gui/appkit/TAbstractTabPanel.h"

#include <QPointer>

class QTextEdit;
class TDocument;
class TMontage;

class TMontageNotesControl : public TToolPanel
{
  Q_OBJECT
public:
  explicit TMontageNotesControl(QWidget* parent = nullptr);
  ~TMontageNotesControl() override;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  QString Title() const override;
  QIcon TabIcon() const override;
  void SetDefaultFocus() override;

  QTextEdit* Editor() const { return m_editor; }
  TMontage* Montage() const;
  // Set by every change of the text, cleared when a montage's notes load.
  bool IsTextEdited() const { return m_textEdited; }

public slots:
  void _OnNewFocusedDocument(TDocument* previous, TDocument* current);
  void _TextChanged();

private:
  QTextEdit* m_editor;
  QPointer<TMontage> m_montage;
  bool m_textEdited = false;
};
