/*
 * Builds the "Effects" popup menu and the tool tip of one effect chain, and brings that chain up
 * in the effects window. Menu and tool tip read the chain's slots anew at each call. A menu choice
 * goes on to the montage's TDspUnitModel, which is first set to the chain and then asked for a
 * free slot or a row to select.
 */
#include "gui/montage/EffectsMenu.h"

#include "engine/plugins/montage/MontagePluginIdentities.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TToolTip.h"
#include "gui/appkit/TWindowManager.h"
#include "gui/montage/TDspUnitModel.h"
#include "gui/montage/TMontageDspUnitControl.h"
#include "model/montage/TAudioTrack.h"
#include "model/montage/TDspUnit.h"
#include "model/montage/TMontage.h"
#include "model/montage/TPluginSlot.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QTimer>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("AudioMontage", text);
}

QString ProgramName(const TPluginSlot& slot)
{
  return slot.GetPresetState().name;
}

} // namespace

QString EffectEntryText(const TDspUnit& chain, int slot)
{
  const TPluginSlot* entry = chain.Slots().At(slot);
  // The empty text tells ShowEffectsMenu to leave this slot out.
  if (!entry || !entry->IsOccupied())
    return QString();
  QString text = MontagePluginDisplayName(entry->GetIdentity());
  if (!ProgramName(*entry).isEmpty())
    text += QChar(0x00A0) + ProgramName(*entry) + QLatin1Char(')');
  return text;
}

void ShowChainInEffectsWindow(TDspUnit& chain, bool add)
{
  TMontage* montage = chain.GetMontage();
  if (!montage)
    return;
  if (g_windowManager)
    g_windowManager->RevealToolPanel("MontageEffectsWindow", 0);
  TDspUnitModel& model = DspUnitModelOf(*montage);
  // EnsureFreeSlot here and SelectRow in ShowEffectsMenu are given no chain, so the model must be
  // set to this one before either runs.
  model.SetDspUnit(TDspUnitLocation(&chain), false);
  if (!add || !model.EnsureFreeSlot(true, -1))
    return;
  // The zero timer opens the plug-in menu from the event loop, after this call has returned; with
  // the window as context, the call is dropped if the window is destroyed first.
  if (TMontageDspUnitControl* window = TMontageDspUnitControl::Instance())
    QTimer::singleShot(0, window, &TMontageDspUnitControl::_PluginMenu2);
}

void ShowEffectsMenu(TDspUnit& chain, QWidget* parent, const QPoint& globalPosition)
{
  QMenu menu(parent);
  menu.setTitle(Tr("Effects"));
  menu.addSection(Tr("Effects"));
  bool anySlot = false;
  for (int slot = 0; slot < chain.Slots().Count(); ++slot)
    if (const QString text = EffectEntryText(chain, slot); !text.isEmpty()) {
      // Free slots get no entry, so the action carries its slot index: with slots 0 and 2
      // occupied, the second entry holds 2.
      menu.addAction(text)->setData(slot);
      anySlot = true;
    }
  if (anySlot)
    menu.addSeparator();
  QAction* add = menu.addAction(Icon(QStringLiteral("plus 16")), Tr("Add Effect"));
  QAction* chosen = RunPopupMenu(menu, globalPosition);
  if (!chosen)
    return;
  if (chosen == add) {
    // The output's chain is edited from the effects window itself.
    if (chain.GetKind() != TDspUnit::kOutputChain)
      ShowChainInEffectsWindow(chain, true);
    return;
  }
  const int slot = chosen->data().toInt();
  // The chain can change while the menu is open, so the slot is checked again before the effects
  // window is shown.
  const TPluginSlot* entry = chain.Slots().At(slot);
  if (!entry || !entry->IsOccupied() || !chain.GetMontage())
    return;
  ShowChainInEffectsWindow(chain, false);
  DspUnitModelOf(*chain.GetMontage()).SelectRow(slot, false);
}

QString EffectsToolTipText(const TDspUnit& chain)
{
  QString text = QStringLiteral("<b>") + chain.GetDisplayName(TAudioTrack::kNameWithWord).toHtmlEscaped() +
                 QStringLiteral("</b>");
  // Still true after the loop when no slot is occupied, which selects the "No effect" text.
  bool first = true;
  for (const auto& slot : chain.Slots()) {
    if (!slot->IsOccupied())
      continue;
    if (first) {
      const char* heading = chain.GetKind() == TDspUnit::kClipChain    ? "<b>Clip effects:</b>"
                            : chain.GetKind() == TDspUnit::kTrackChain ? "<b>Track effects:</b>"
                                                                       : "<b>Output effects:</b>";
      text += QStringLiteral("<p>") + Tr(heading);
      first = false;
    }
    // Names are escaped because the result is rich text, where a "<" in a name would start a tag.
    text += QStringLiteral("<br>") + MontagePluginDisplayName(slot->GetIdentity()).toHtmlEscaped();
    if (!ProgramName(*slot).isEmpty())
      text += QStringLiteral(" (") + ProgramName(*slot).toHtmlEscaped() + QLatin1Char(')');
  }
  if (first)
    text += QStringLiteral("<p>") + Tr("No effect");
  text += QStringLiteral("<br><a href=\"_EditFx_\">") +
          QCoreApplication::translate("UI", "Activate effect window") + QStringLiteral("</a>");
  return QStringLiteral("<qt>") + text + QStringLiteral("</qt>");
}

void ShowEffectsToolTip(const TDspUnit& chain, QWidget* widget, const QPoint& globalPosition,
                        const QRect& area, int number)
{
  // The prefix keeps equal numbers apart: clip 3 gives "clip:3", track 3 "track:3".
  const char* key = chain.GetKind() == TDspUnit::kClipChain    ? "clip:"
                    : chain.GetKind() == TDspUnit::kTrackChain ? "track:"
                                                               : "output:";
  TToolTip::showText(globalPosition, EffectsToolTipText(chain), widget, area.adjusted(0, 0, -1, -1),
                     QLatin1String(key) + QString::number(number), 1, 800);
}
