/*
 * Builds the Process tab's section for audio files and carries out the choice of a fade shape from
 * its menus. The two fade buttons are kept in file-wide pointers, so that choosing a shape can
 * redraw the button it belongs to before the fade command is triggered. The correction button is
 * assembled from methods that a registered source supplies; the source is read once, while the
 * section is built, so it has to be set before that.
 */
#include "gui/ribbon/WaveProcessSection.h"

#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TMenu.h"
#include "gui/appkit/TRibbonPanel.h"
#include "gui/appkit/TRibbonSection.h"
#include "gui/ribbon/RibbonDocuments.h"
#include "gui/ribbon/TRibbonControl.h"
#include "gui/widgets/FadeShapeIcons.h"
#include "model/document/FadeShapes.h"
#include "model/document/TWave.h"
#include "model/document/WaveEditorPreferences.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

// Holds the one source that the setter writes and the correction button reads. As a function-local
// static it is made at first use, so it can be set even during static initialization. It is empty
// until then, which counts as no methods.
TCorrectionMethodSource& CorrectionMethodSource()
{
  static TCorrectionMethodSource source;
  return source;
}

// These become null by themselves when the buttons are destroyed. Building the section again
// points them at the new buttons.
QPointer<QAction> g_fadeButtons[2]; // fade in, fade out

QString PanelTitle(const char* title)
{
  return QCoreApplication::translate("TRibbonControl", title);
}

// Each item carries its shape as data, from which its icon is drawn later. The menu belongs to the
// panel, and its items refer to the ribbon, which must outlive them.
TMenu* FadeShapeMenu(TRibbonControl& ribbon, TRibbonPanel* panel, bool fadeIn)
{
  auto* menu = new TMenu(panel);
  for (EFadeShape shape : FadeShapeList()) {
    QAction* item = menu->addAction(GetFadeShapeName(shape));
    item->setData(int(shape));
    // The active document is looked up at the click, since it may have changed since the menu was
    // built. ChooseWaveFadeShape accepts a null document.
    QObject::connect(item, &QAction::triggered, menu, [&ribbon, fadeIn, shape] {
      ChooseWaveFadeShape(ribbon, AudioFileOf(TDocManager::Instance().ActiveDoc()), fadeIn, shape);
    });
  }
  // The curves are drawn when the menu is first shown, not while the
  // ribbon is built: the Process tab is not the one the start shows.
  QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, fadeIn] {
    // Items that already have an icon are skipped, so the curves are drawn only once.
    for (QAction* item : menu->actions())
      if (item->icon().isNull())
        item->setIcon(FadeShapeIcon(unsigned(item->data().toInt()), fadeIn ? 0 : 1, 32, 0));
  });
  return menu;
}

// Creates a command for each offered method, lists them in the button's menu and lets the button
// stand for the default one. Without a registry no method is linked, so the later uses of the
// registry for linked keys are never reached, and the button gets no menu.
void AddCorrectionButton(TRibbonPanel* panel)
{
  const TCorrectionMethodSource& source = CorrectionMethodSource();
  const TCorrectionMethods offered = source ? source() : TCorrectionMethods{};
  TActionRegistry* registry = panel->Section()->Ribbon()->ActionRegistry();
  QList<QByteArray> linked;
  // Points into offered, which stays unchanged until the key is copied below. With ids 3, 1, 2 and
  // default 2, the choice goes from 3 to 1 to 2; with a default that is not offered it ends at 1.
  // Once the default is found, nothing replaces it.
  const TCorrectionMethods::TMethod* chosen = nullptr;
  for (const TCorrectionMethods::TMethod& method : offered.methods) {
    if (!registry)
      break;
    // A method's command runs where its family's does (the audio-file editor).
    const TAction::TSeed* family = TActionRegistry::FindSeed(method.key.left(method.key.indexOf('>')));
    // The family is the part of the key before '>': a key "A>B" takes the seed of "A". Without
    // such a seed the command is created from its key alone.
    TAction* action =
        family ? registry->CreateAction(method.key, *family) : registry->CreateAction(method.key);
    action->setWhatsThis(method.whatsThis);
    action->setIconText(method.text);
    action->setText(method.text);
    linked << method.key;
    // The stored default, else the method of the smallest id.
    if (!chosen || (chosen->id != offered.defaultMethod &&
                    (method.id == offered.defaultMethod || method.id < chosen->id)))
      chosen = &method;
  }
  const QByteArray defaultKey = chosen ? chosen->key : QByteArray();
  auto* menu = new TMenu(panel);
  for (const QByteArray& key : linked)
    menu->AddAction(registry->CreateAction(key));
  // The restorer's own window, where each method's settings are chosen,
  // follows the methods that apply at once.
  if (registry) {
    // No separator when no method precedes the restorer's command.
    if (!linked.isEmpty())
      menu->addSeparator();
    menu->AddAction(registry->CreateAction("ActWaveformRestorer"));
  }
  QAction* button =
      panel->AddActionKeyWithMenu("ActCorrectSamples", TRibbonPanel::kIconMedium, Qt::ToolButtonTextUnderIcon,
                                  registry ? menu : nullptr, QToolButton::MenuButtonPopup);
  // The button takes over the default method's key, text and icon. With no method offered it stays
  // as created for ActCorrectSamples.
  if (button && !defaultKey.isEmpty()) {
    button->setProperty("_zid_ActionKey", defaultKey);
    TAction* action = registry->CreateAction(defaultKey);
    button->setText(action->text());
    button->setIcon(action->icon());
  }
}

} // namespace

// Null before the section is built and after the button is gone, so callers must test it.
QAction* WaveFadeButtonAction(bool fadeIn)
{
  return g_fadeButtons[fadeIn ? 0 : 1];
}

// The section stays hidden until UpdateWaveProcessSection finds a fitting document. The panels
// appear in the order they are added.
void CreateWaveProcessSection(TRibbonControl& ribbon)
{
  TRibbonSection* section = ribbon.AddSection("WaveProcess", kTabProcess, TRibbon::kContentSection);
  section->hide();
  ribbon.SetSectionOfKey(kKeyWaveProcess, section);
  const auto small = TRibbonPanel::kIconSmall;
  const auto large = TRibbonPanel::kIconLarge;
  const auto beside = Qt::ToolButtonTextBesideIcon;
  const auto under = Qt::ToolButtonTextUnderIcon;
  // The tools' dialog commands offer their stored presets in their menus.
  TRibbonPanel* level = section->AddPanel(PanelTitle("Level"), TRibbonPanel::kRow);
  level->AddActionWithPresetMenu("ActGain", small, beside);
  level->AddActionWithPresetMenu("ActWaveLevelEnvelope", small, beside);
  level->AddActionKey("ActEliminateDcOffset", small, beside);
  section->AddPanel(PanelTitle("Normalizing"), TRibbonPanel::kRow)
      ->AddActionWithPresetMenu("ActNormalizer", large, under);
  TRibbonPanel* fading = section->AddPanel(PanelTitle("Fading"), TRibbonPanel::kRow);
  g_fadeButtons[0] = fading->AddActionKeyWithMenu(
      "ActFadeIn", large, under, FadeShapeMenu(ribbon, fading, true), QToolButton::MenuButtonPopup);
  g_fadeButtons[1] = fading->AddActionKeyWithMenu(
      "ActFadeOut", large, under, FadeShapeMenu(ribbon, fading, false), QToolButton::MenuButtonPopup);
  TRibbonPanel* time = section->AddPanel(PanelTitle("Time && Pitch"), TRibbonPanel::kRow);
  time->AddActionWithPresetMenu("ActTimeStretching", small, beside);
  time->AddActionWithPresetMenu("ActPitchCorrection", small, beside);
  time->AddActionKey("ActConvertSampleRate", small, beside);
  time->AddSeparator();
  time->AddActionWithPresetMenu("ActPitchBend", small, beside);
  time->AddActionKey("ActReverseWave", small, beside);
  AddCorrectionButton(
      section->AddPanel(QCoreApplication::translate("TRibbonSection", "Correct"), TRibbonPanel::kRow));
  TRibbonPanel* loop = section->AddPanel(PanelTitle("Loop"), TRibbonPanel::kColumns);
  loop->AddActionKey("ActXFadeLooper", small, beside);
  loop->AddActionKey("ActLoopToneEq", small, beside);
  section->AddPanel(QCoreApplication::translate("TRibbonSection", "Analysis"), TRibbonPanel::kRow)
      ->AddActionKey("ActGlobalAnalysis", large, under);
  section->AddPanel(PanelTitle("Other"), TRibbonPanel::kColumns)
      ->AddActionKey("ActInvertPhase", small, beside);
}

bool UpdateWaveProcessSection(TRibbonControl& ribbon, QObject* document)
{
  return ribbon.ShowSectionFor(kKeyWaveProcess, document, kDocTypeWave);
}

// Remembers the shape, shows it on the button and runs the fade. A null document or a refused
// range returns before anything is stored, so the last shape and the icon stay as they were.
void ChooseWaveFadeShape(TRibbonControl& ribbon, TWave* document, bool fadeIn, int shape)
{
  if (!document)
    return;
  bool wholeFile = false;
  const bool processAll = WaveEditorPreferences().processAllIfNoSelection;
  document->GetProcessRange(processAll, wholeFile);
  // With no selection and the preference to process everything, the range is the whole file; the
  // fade is refused and the user is asked to select a range.
  if (wholeFile && !document->HasSelection() && processAll) {
    ExclamMessage(QCoreApplication::translate("TWaveView", "Please select an audio range."));
    return;
  }
  // The shape is stored before the command is triggered at the end, so that whatever runs on the
  // command already finds the new shape.
  SetLastFadeShape(fadeIn, shape);
  if (QAction* button = WaveFadeButtonAction(fadeIn)) {
    button->setProperty("_zid_OwnIcon", true);
    // Drawn with the same arguments as the menu's icons, so the button matches the chosen item.
    button->setIcon(FadeShapeIcon(shape, fadeIn ? 0 : 1, 32, 0));
  }
  if (TActionRegistry* registry = ribbon.ActionRegistry())
    registry->TriggerAction(fadeIn ? "ActFadeIn" : "ActFadeOut");
}

// Replaces any earlier source. A correction button that is already built does not change.
void SetCorrectionMethodSource(TCorrectionMethodSource source)
{
  CorrectionMethodSource() = std::move(source);
}
