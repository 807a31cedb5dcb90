#pragma once
// The dockable tool window "SampleAttributesWindow": creates, edits and
// removes the sample attributes of the focused audio file (the key that
// plays it at its own pitch, a detune, the key and velocity ranges), and
// takes the key and detune from the pitch of the selected audio.
#include "gui/appkit/TAbstractTabPanel.h"

#include <QPointer>

#include <memory>

class QComboBox;
class TDocument;
class TWave;

namespace Ui {
class SampleAttributes;
}

class TSampleAttributesControl : public TToolPanel
{
  Q_OBJECT
public:
  // The window follows the focused document through _OnNewFocusedDocument,
  // which its maker connects; it starts on the active audio object.
  explicit TSampleAttributesControl(QWidget* parent = nullptr);
  ~TSampleAttributesControl() override;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  QString Title() const override;
  QIcon TabIcon() const override;

  const Ui::SampleAttributes& Form() const { return *m_ui; }
  // The audio file the window edits; none when the focused document is no
  // audio file.
  TWave* FocusedWave() const;

public slots:
  void _OnNewFocusedDocument(TDocument* oldDocument, TDocument* newDocument);
  void _InitMidiNoteCombos();
  void _DetectPitch();
  void _Create();
  void _SaveData();
  // Enters the what's-this mode, in which a click on a control explains it.
  void _Help();

private:
  // Shows the focused file's attributes, or disables the groups.
  void Refresh();
  static void SelectNote(QComboBox* combo, int note);

  std::unique_ptr<Ui::SampleAttributes> m_ui;
  QWidget* m_form;
  QPointer<TDocument> m_focused;
  // Above 0 while the window fills its own controls: nothing is stored then.
  int m_refreshDepth = 0;
};
