/*
 * Opens the plug-in editors of the focused clip, and offers the plug-in menu through a small
 * dialog when the clip has none. EditActiveClipPlugins points the shared model at the clip and
 * then either opens an editor or runs the dialog. The dialog works on that same model, so the clip
 * must be set there before the dialog is shown.
 */
#include "gui/montage/TAddingPluginDialog.h"

#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TWindowManager.h"
#include "gui/montage/TDspUnitModel.h"
#include "gui/pluginwindow/PluginWindowModes.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

// The chain is used only to choose the text: a track chain gets the track's question, any other
// kind the clip's.
TAddingPluginDialog::TAddingPluginDialog(QWidget* parent, TDspUnitModel& model, const TDspUnit& chain)
    : TDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_model(model)
{
  setObjectName(QStringLiteral("AddingPluginDialog"));
  setWindowTitle(tr("Adding a Plug-in"));
  auto* grid = new QGridLayout(this);
  m_text = new QLabel(chain.GetKind() == TDspUnit::kTrackChain
                          ? tr("This track has no plug-in. Do you want to add one?")
                          : tr("This clip has no plug-in. Do you want to add one?"),
                      this);
  m_text->setObjectName(QStringLiteral("m_text"));
  grid->addWidget(m_text, 0, 0);
  grid->addItem(new QSpacerItem(20, 10), 1, 0);
  m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, this);
  m_buttonBox->setObjectName(QStringLiteral("m_buttonBox"));
  grid->addWidget(m_buttonBox, 2, 0);
  m_menuButton = m_buttonBox->button(QDialogButtonBox::Open);
  m_menuButton->setIcon(Icon(QStringLiteral("plugin 16")));
  m_menuButton->setText(tr("Plug-in Menu"));
  // The menu opens on the press; the box's accept on release must not close
  // the dialog first.
  disconnect(m_buttonBox, &QDialogButtonBox::accepted, this, nullptr);
  connect(m_menuButton, &QPushButton::pressed, this, &TAddingPluginDialog::_PluginMenu);
  connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // The size is fixed at 316 by 76 or more; a longer translation enlarges it through the size
  // hint.
  setFixedSize(sizeHint().expandedTo(QSize(316, 76)));
}

void TAddingPluginDialog::_PluginMenu()
{
  // The menu opens from within the press, so the button is raised by hand rather than left looking
  // pressed while the menu is up.
  m_menuButton->setDown(false);
  const QPoint corner = m_menuButton->mapToGlobal(QPoint(0, m_menuButton->height() - 1));
  // The dialog closes only if the menu reports success; otherwise it stays open for another try or
  // a cancel.
  if (m_model.PluginMenu(-1, corner, true))
    accept();
}

// Returns false only when no clip has the focus. Cancelling the dialog or failing to open an
// editor still counts as handled and gives true.
bool EditActiveClipPlugins(TDspUnitModel& model, QWidget* dialogParent)
{
  TMontage& montage = model.Montage();
  TClip* clip = montage.GetFocusedClip();
  if (!clip)
    return false;
  const bool chainWindows = PluginWindowModes().MontageChainWindows();
  // A chain window shows the clip's plug-ins itself; the effects window
  // comes up otherwise.
  if (!chainWindows && g_windowManager)
    g_windowManager->RevealToolPanel("MontageEffectsWindow", 0);
  // Must come before the calls on the model below: the current row and the slot editors are those
  // of the unit set here.
  model.SetDspUnit(TDspUnitLocation(clip), false);
  const TPluginSlotList& slotList = clip->Slots();
  if (!slotList.HasOccupiedPluginSlot()) {
    // A chain window open at the free slot offers the plug-ins there.
    if (slotList.Count() > 0 && model.OpenSlotEditor(0, true))
      return true;
    // Reached when the clip has no slots or the editor of slot 0 didn't open.
    TAddingPluginDialog dialog(dialogParent, model, *clip);
    RunModalDialog(dialog);
    return true;
  }
  if (!chainWindows && slotList.CountOccupiedPluginSlots() >= TDspUnitModel::kChainCapacity)
    InfoMessage(
        QCoreApplication::translate("TPluginWindow", "The plug-in chain mode is not activated for the "
                                                     "window. Only one plug-in at a time can be displayed.") +
            QStringLiteral("\n\n") +
            QCoreApplication::translate("TPluginWindow",
                                        "The plug-in chain mode for the window can be activated on the "
                                        "menu of the Effects window, when selecting Plug-in window "
                                        "handling."),
        TMessageOption("EditActiveClipPlugins"));
  // A current row of 0 or more is kept. Otherwise the loop ends at the first occupied slot, as row
  // is then no longer negative: with slots 0 and 1 free and 2 occupied, row becomes 2. An occupied
  // slot exists, since the empty case has returned above.
  int row = model.GetCurrentRow();
  // Nothing current yet: the first plug-in of the clip.
  for (int i = 0; row < 0 && i < slotList.Count(); ++i)
    if (slotList.At(i)->IsOccupied())
      row = i;
  // An editor that cannot open has said so.
  (void)model.OpenSlotEditor(row, true);
  return true;
}
