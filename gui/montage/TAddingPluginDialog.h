#pragma once

// "Adding a Plug-in": asked when the user opens the plug-ins of a clip (or
// track) that has none; its "Plug-in Menu" button offers the plug-in menu
// right in the dialog, and choosing a plug-in adds it and closes the dialog.
// Main thread.

#include "gui/appkit/TDialog.h"

class QDialogButtonBox;
class QLabel;
class QPushButton;
class TDspUnit;
class TDspUnitModel;

class TAddingPluginDialog : public TDialog
{
  Q_OBJECT
public:
  TAddingPluginDialog(QWidget* parent, TDspUnitModel& model, const TDspUnit& chain);

  QLabel* Text() const { return m_text; }
  QPushButton* MenuButton() const { return m_menuButton; }

public slots:
  void _PluginMenu();

private:
  TDspUnitModel& m_model;
  QLabel* m_text;
  QDialogButtonBox* m_buttonBox;
  QPushButton* m_menuButton;
};

// Shows the focused clip's chain in the effects window and opens the
// editor of its current plug-in with the focus; a clip without a plug-in
// opens the chain window at its free slot or asks through the dialog
// whether to add one. Told once (the user may silence it) that a clip
// holding a full chain shows one editor at a time while chain windows are
// off. False when there is no focused clip.
bool EditActiveClipPlugins(TDspUnitModel& model, QWidget* dialogParent);
