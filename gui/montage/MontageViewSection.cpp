/*
 * Builds the montage View tab and keeps its Color button in step with the focused clip. The
 * builder sets up the shared panels, the clip panel and the track commands once, connects the
 * montage signaler to the button, and returns a function that shows or hides the section for a
 * given document. A pick in the colour gallery triggers the action "ActClipColor" plus a number in
 * the ribbon's registry rather than touching the clip here.
 */
#include "gui/montage/MontageViewSection.h"

#include "framework/appkit/TDocFactory.h"
#include "framework/runtime/TAppSignals.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TCompositeMenu.h"
#include "gui/appkit/TRibbonGallery.h"
#include "gui/appkit/TRibbonPanel.h"
#include "gui/appkit/TRibbonSection.h"
#include "gui/montage/TMontageView.h"
#include "gui/ribbon/RibbonBuilding.h"
#include "gui/ribbon/RibbonKeys.h"
#include "gui/ribbon/TRibbonControl.h"
#include "gui/ribbon/ViewSectionPanels.h"
#include "gui/themes/DisplayThemes.h"
#include "gui/viewbase/TMontageViewOptions.h"
#include "model/montage/MontageGlobalSettings.h"
#include "model/montage/TMontage.h"
#include "model/montage/TMontageSignaler.h"

#include <QAction>
#include <QColor>
#include <QCoreApplication>
#include <QPointer>
#include <QToolButton>

#include <memory>

namespace {

constexpr int kClipColors = 20;

QString Text(const char* context, const char* text)
{
  return QCoreApplication::translate(context, text);
}

void FillClipColors(TRibbonGalleryGroup& colors)
{
  // Emptied first, so that filling the same group again for a new colour set does not double the
  // swatches.
  colors.Clear();
  for (int color = 1; color <= kClipColors; ++color)
    colors.AppendItem(std::make_unique<TGalleryItemColor>(ClipColorSwatch(color), QString(), true, true));
}

bool HasFocusedClip(const TMontage* montage)
{
  return montage && montage->GetFocusedClip(false);
}

// The Clip panel: a gallery of the clip colours and "no colour" in the
// Color button's menu. Answers the button.
QAction* BuildClipPanel(TRibbonControl& ribbon, TRibbonSection* section)
{
  TRibbonPanel* clip = section->AddPanel(Text("TRibbonControl", "Clip"), TRibbonPanel::kColumns);
  auto* colors = new TRibbonGalleryGroup(clip);
  colors->SetSize({32, 32});
  FillClipColors(*colors);
  // The group is the connection's context object: when it is destroyed the connection goes too, so
  // the captured pointer is not used afterwards.
  QObject::connect(&TAppSignals::Instance(), &TAppSignals::SignalUpdatedMontageColors, colors,
                   [colors] { FillClipColors(*colors); });
  auto* gallery = new TRibbonGallery;
  gallery->setObjectName(QStringLiteral("ClipColorGallery"));
  gallery->setBaseSize(134, 160);
  gallery->SetClosesMenuOnClick(true);
  gallery->SetScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  gallery->SetGalleryGroup(colors);
  // Four rows of five hold the 20 colours exactly, which suits the scroll bar being off; a change
  // of kClipColors needs a change here.
  gallery->SetAutoSizedItemsFromDesiredRowAndColumnCount(4, 5);
  // Item k stands for the clip colour k + 1, which the montage view's colour
  // command of that number applies.
  QStringList keys;
  for (int color = 1; color <= kClipColors; ++color)
    keys << QStringLiteral("ActClipColor%1").arg(color);
  gallery->setProperty("_zid_CommandKeys", keys);
  QObject::connect(
      gallery, &TRibbonGallery::SignalItemClicked, gallery, [&ribbon](int position, TGalleryItem*) {
        TActionRegistry* registry = ribbon.ActionRegistry();
        // Positions count from 0 and commands from 1: position 0 triggers ActClipColor1 and
        // position 19 ActClipColor20. Without a registry or an active montage view the click does
        // nothing.
        if (registry && TMontageView::Active() && position >= 0 && position < kClipColors)
          registry->TriggerAction(QByteArrayLiteral("ActClipColor") + QByteArray::number(position + 1));
      });
  auto* menu = new TCompositeMenu(clip);
  menu->menuAction()->setWhatsThis(Text("TRibbonPanel", "Apply a color to the clip"));
  menu->AddWidget(gallery);
  if (TActionRegistry* registry = ribbon.ActionRegistry())
    menu->AddAction(registry->CreateAction("ActClipColor0"));
  menu->setProperty("_zid_PreventAutoEnablingMenu", true);
  QAction* button = clip->AddAction(Icon(QStringLiteral("colors 32")), Text("TRibbonPanel", "Color"),
                                    Qt::ToolButtonTextUnderIcon, menu, QToolButton::InstantPopup);
  button->setObjectName(QStringLiteral("ClipColor"));
  return button;
}

} // namespace

QColor ClipColorSwatch(int color)
{
  const auto& schemes = MontageColorSet().schemes;
  // Index 0 is accepted too; an index past the loaded schemes gives an invalid QColor instead of
  // reading out of bounds.
  return color >= 0 && color < int(schemes.size()) ? schemes[size_t(color)].lanes[0].backTop.nor : QColor();
}

TRibbonSectionConfigure BuildMontageViewSection(TRibbonControl& ribbon)
{
  TRibbonSection* section =
      CreateViewSection(ribbon, "MontageView", kKeyMontageView, EViewSectionKind::kMontage,
                        [] { return MontageSettings().scrollOnPlay; });
  // A guarded pointer, since the lambdas below and the returned function keep copies that may
  // outlive the button; each tests it before use.
  QPointer<QAction> color = BuildClipPanel(ribbon, section);
  AddKeys(section->AddPanel(Text("TRibbonControl", "Tracks"), TRibbonPanel::kColumns),
          {"ActShowMoreTracks", "ActShowLessTracks", nullptr, "ActFocusOnPrevTrack", "ActFocusOnNextTrack"},
          TRibbonPanel::kIconSmall, Qt::ToolButtonIconOnly);

  const auto follow = [color] {
    if (color)
      color->setEnabled(HasFocusedClip(TMontageSignaler::Instance().GetActiveMontage()));
  };
  TMontageSignaler& signaler = TMontageSignaler::Instance();
  QObject::connect(&signaler, &TMontageSignaler::SignalActiveClip, section, [color](TMontage* montage) {
    if (color)
      color->setEnabled(HasFocusedClip(montage));
  });
  QObject::connect(&signaler, &TMontageSignaler::SignalNewActiveMontage, section, follow);
  // The signals tell only of later changes, so the state at build time is set once by hand.
  follow();
  return [&ribbon, color](QObject* document) {
    const bool shown = ribbon.ShowSectionFor(kKeyMontageView, document, kDocTypeAudioMontage);
    // The given document decides here, not the signaler's active montage; one that is no montage
    // casts to null and disables the button.
    if (color && shown)
      color->setEnabled(HasFocusedClip(qobject_cast<TMontage*>(document)));
    return shown;
  };
}
