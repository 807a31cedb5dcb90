#pragma once

// The "Plug-in Map" dialog: the plug-ins a montage uses, each with the
// clips, tracks and output that use it. Double-clicking a place closes the
// dialog with that place chosen; the map is a snapshot of the montage when
// the dialog opened.

#include "gui/appkit/TDialog.h"

class QDialogButtonBox;
class QGridLayout;
class QModelIndex;
class QTreeView;
class TClip;
class TDspUnit;
class TMontage;
class TMontagePluginTreeModel;
class TPluginUser;

namespace Ui {

class MontagePluginMap
{
public:
  QGridLayout* gridLayout = nullptr;
  QTreeView* m_tree = nullptr;
  QDialogButtonBox* m_buttonBox = nullptr;

  void setupUi(QDialog* dialog);
};

} // namespace Ui

class TMontagePluginMapDialog : public TDialog, public Ui::MontagePluginMap
{
  Q_OBJECT
public:
  TMontagePluginMapDialog(QWidget* parent, TMontage& montage);
  ~TMontagePluginMapDialog() override;

  // The place double-clicked, or null.
  const TPluginUser* GetChosenUser() const { return m_chosen; }
  TMontagePluginTreeModel& Model() { return *m_model; }

public slots:
  void _DoubleClicked(const QModelIndex& index);

private:
  TMontagePluginTreeModel* m_model;
  const TPluginUser* m_chosen = nullptr;
};

// Where a chosen plug-in slot lives, for the view and the effects window to
// show it.
struct TPluginMapChoice
{
  TDspUnit* chain = nullptr; // null: nothing was chosen
  int slotIndex = -1;
  TClip* clip = nullptr; // the chain's clip, if it is a clip's
  int trackIndex = -2;   // the chain's track; -1 the output
};

// Runs the dialog modally. A clip's place becomes the active, selected clip,
// a track's the focused track; the choice says which slot to show.
TPluginMapChoice ShowPluginMap(QWidget* parent, TMontage& montage);
