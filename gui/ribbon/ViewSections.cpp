// The View tab: navigation, zoom, cursor, scrolling and the scroll mode
// during playback for audio files and montages, and the audio files'
// analysis and peaks.
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TMenu.h"
#include "gui/appkit/TRibbonPanel.h"
#include "gui/appkit/TRibbonSection.h"
#include "gui/ribbon/RibbonBuilding.h"
#include "gui/ribbon/RibbonDocuments.h"
#include "gui/ribbon/TRibbonControl.h"
#include "gui/ribbon/ViewSectionPanels.h"
#include "model/document/WaveEditorPreferences.h"

#include <QCoreApplication>
#include <QPointer>
#include <QRadioButton>

#include <utility>

namespace {

// The translation is looked up at run time under the given context, and Qt returns the source text
// when it finds none. The callers name different contexts, TRibbonSection, TRibbonControl and
// TRibbonPanel; changing one detaches the string from its existing translation.
QString Text(const char* context, const char* text)
{
  return QCoreApplication::translate(context, text);
}

void CreateNavigatePanel(TRibbonSection* section)
{
  AddKeys(section->AddPanel(Text("TRibbonSection", "Navigate"), TRibbonPanel::kColumns),
          {"ActNavigateBackwards", "ActNavigateForwards"}, TRibbonPanel::kIconLarge,
          Qt::ToolButtonTextUnderIcon);
}

// A menu button of the zoom grid: no menu arrow.
void AddZoomMenu(TRibbonPanel* panel, TActionRegistry* registry, const char* icon, const QString& text,
                 const char* whatsThis, const QList<const char*>& keys)
{
  // The text arrives already translated, while whatsThis is a source string that is translated
  // here.
  TMenu* menu = panel->AddMenu(Icon(QLatin1String(icon)), text, Qt::ToolButtonIconOnly);
  // LastControl stands for the control added last, so this must directly follow AddMenu, before
  // anything else goes into the panel.
  panel->LastControl()->setProperty("_zid_ForceNoPopupMenuArrow", true);
  menu->menuAction()->setWhatsThis(Text("TRibbonPanel", whatsThis));
  AddKeysToMenu(menu, registry, keys);
}

// Fills the grid cell by cell, x counting columns and y rows. Both kinds of document share the
// layout; a cell that serves one kind stays empty for the other. For instance, (1, 2) holds the
// clip zoom for montages and nothing for audio files, and (5, 1) the reverse with the vertical
// optimum.
void CreateZoomPanel(TRibbonSection* section, EViewSectionKind kind)
{
  TRibbonPanel* panel = section->AddPanel(Text("TRibbonSection", "Zoom"), TRibbonPanel::kGrid);
  TActionRegistry* registry = section->Ribbon()->ActionRegistry();
  // Each control needs its cell prepared just before it is added, and this pairs the two calls.
  // The two menus and the symbol are added by other calls, so they prepare their cells by hand.
  auto button = [panel](int x, int y, const char* key, int size) {
    panel->PrepareGridInsert({x, y}, {1, 1});
    panel->AddActionKey(key, size, Qt::ToolButtonIconOnly);
  };
  const auto small = TRibbonPanel::kIconSmall;
  const auto medium = TRibbonPanel::kIconMedium;
  button(0, 0, "ActZoomSelection", small);
  // The zoom tool is a different command in each editor, but it keeps the same cell.
  button(0, 1, kind == EViewSectionKind::kAudioFile ? "ActWaveToolZoom" : "ActMontageToolZoom", small);
  panel->PrepareGridInsert({0, 2}, {1, 1});
  AddZoomMenu(panel, registry, "zoom_horizontal 24", Text("TRibbonPanel", "Time"),
              "Zoom to display a predefined time range",
              {"ActZoom_20MIN", "ActZoom_4MIN", "ActZoom_1MIN", nullptr, "ActZoom_30SEC", "ActZoom_10SEC",
               "ActZoom_2SEC", nullptr, "ActZoom_500MS", "ActZoom_100MS", "ActZoom_20MS", nullptr,
               "ActZoom1_1", "ActZoomCustom"});
  button(1, 0, "ActZoomMicroscope", small);
  button(1, 1, "ActZoomForOverview", small);
  if (kind == EViewSectionKind::kMontage)
    button(1, 2, "ActZoomClip", small);
  // From here the controls surround the symbol at (3, 1): zooming out in time on its left at (2,
  // 1), in on its right at (4, 1), vertical in above at (3, 0) and vertical out below at (3, 2).
  // Moving one of them breaks the cross.
  button(2, 1, "ActZoomOutAudio", medium);
  button(2, 2, "ActZoomOutAudio10", small);
  button(3, 0, "ActZoomInVertical", medium);
  // The symbol between the four zoom directions; it ignores the mouse.
  panel->PrepareGridInsert({3, 1}, {1, 1});
  panel->AddAction(Icon(TIconColorKey(QStringLiteral("zoom_ribbon 16"))), QString(), Qt::ToolButtonIconOnly,
                   nullptr, QToolButton::MenuButtonPopup);
  panel->LastControl()->setAttribute(Qt::WA_TransparentForMouseEvents);
  button(3, 2, "ActZoomOutVertical", medium);
  button(4, 1, "ActZoomInAudio", medium);
  button(4, 2, "ActZoomInAudio10", small);
  button(5, 0, "ActZoomResetVertical", small);
  if (kind == EViewSectionKind::kAudioFile)
    button(5, 1, "ActZoomOptimizeVertical", small);
  panel->PrepareGridInsert({5, 2}, {1, 1});
  AddZoomMenu(panel, registry, "zoom_vertical 24", Text("TRibbonSection", "Level"),
              "Predefined decibel values to zoom to",
              {"ActZoomResetVertical", "ActZoom_6dB", "ActZoom_12dB", "ActZoom_24dB", "ActZoom_48dB",
               "ActZoom_96dB"});
}

// The shared keys end with a null entry, so the keys appended for the kind form a group of their
// own: one command for audio files, two for montages.
void CreateCursorPanel(TRibbonSection* section, EViewSectionKind kind)
{
  QList<const char*> keys = {"ActMoveCursorToStart",
                             "ActMoveCursorToEnd",
                             nullptr,
                             "ActMoveCursorToStartSel",
                             "ActMoveCursorToEndSel",
                             "ActMoveCursorCustom",
                             nullptr,
                             "ActMoveCursorToPrevMarker",
                             "ActMoveCursorToNextMarker",
                             nullptr,
                             "ActMoveCursorToPrevRegionEdge",
                             "ActMoveCursorToNextRegionEdge",
                             nullptr};
  if (kind == EViewSectionKind::kAudioFile)
    keys << "ActSnapCursor";
  else
    keys << "ActMoveCursorToPrevClip"
         << "ActMoveCursorToNextClip";
  AddKeys(section->AddPanel(Text("TRibbonSection", "Cursor"), TRibbonPanel::kSmallRow), keys,
          TRibbonPanel::kIconSmall, Qt::ToolButtonIconOnly);
}

void CreateScrollPanel(TRibbonSection* section)
{
  AddKeys(section->AddPanel(Text("TRibbonControl", "Scroll"), TRibbonPanel::kSmallRow),
          {"ActScrollToStart", "ActScrollToEnd", nullptr, "ActScrollToSelectionStart",
           "ActScrollToSelectionEnd", nullptr, "ActScrollToCursor"},
          TRibbonPanel::kIconSmall, Qt::ToolButtonIconOnly);
}

// Makes a radio button that only displays the scroll mode; the caller links it to its command. The
// tool tip and help text are copied once from the command, and stay empty without a registry.
QRadioButton* AddScrollModeRadioButton(TRibbonPanel* panel, const QString& text, const QByteArray& key)
{
  auto* radio = new QRadioButton(text, panel);
  radio->setObjectName(QString::fromLatin1(key));
  // A click leaves the keyboard focus where it was, for instance in the document's view.
  radio->setFocusPolicy(Qt::NoFocus);
  radio->setAutoExclusive(false); // the scroll mode decides, not the click
  panel->AddWidget(radio);
  if (TActionRegistry* registry = panel->Section()->Ribbon()->ActionRegistry()) {
    TAction* command = registry->CreateAction(key);
    radio->setToolTip(command->toolTip());
    radio->setWhatsThis(command->whatsThis());
  }
  return radio;
}

// The radio buttons never decide the mode themselves. A click triggers the command, then recheck
// reads the mode back and sets all three, so they agree with the reader even if the command
// changed nothing.
void CreatePlaybackPanel(TRibbonSection* section, TScrollModeReader scrollMode)
{
  TRibbonPanel* panel = section->AddPanel(Text("TRibbonControl", "Playback"), TRibbonPanel::kColumns);
  // The order of the rows matters, because recheck derives a radio button's mode from its
  // position.
  const struct
  {
    const char* text;
    const char* key;
    int mode;
  } modes[] = {{QT_TRANSLATE_NOOP("TRibbonControl", "Steady View"), "ActImmobileView", 0},
               {QT_TRANSLATE_NOOP("TRibbonControl", "View Follows Cursor"), "ActViewFollowsCursor", 1},
               {QT_TRANSLATE_NOOP("TRibbonControl", "Scroll View"), "ActScrollAudioAlways", 3}};
  QList<QPointer<QRadioButton>> radios;
  for (const auto& m : modes)
    radios << AddScrollModeRadioButton(panel, Text("TRibbonControl", m.text), m.key);
  // The list is captured by value, so it must be filled before this point. Positions 0 and 1 stand
  // for modes 0 and 1, position 2 for mode 3: a reader returning 3 checks the third button, and 2
  // would check none. Setting the check does not emit clicked, so this cannot trigger a command
  // again.
  auto recheck = [radios, scrollMode] {
    const int mode = scrollMode();
    for (int i = 0; i < radios.size(); ++i)
      if (radios[i])
        radios[i]->setChecked(mode == (i == 2 ? 3 : i));
  };
  TActionRegistry* registry = section->Ribbon()->ActionRegistry();
  for (int i = 0; i < radios.size(); ++i) {
    if (!registry)
      break;
    TAction* command = registry->CreateAction(modes[i].key);
    // Without auto-exclusion a click on the checked button unchecks it; the recheck after the
    // trigger puts the mark back.
    QObject::connect(radios[i], &QRadioButton::clicked, command, [command, recheck] {
      command->trigger();
      recheck();
    });
    // The radio button is the context object, so the connection ends with it. The other buttons
    // may go earlier, which is why recheck tests each pointer.
    QObject::connect(command, &TAction::SignalUpdated, radios[i], recheck);
  }
  // Sets the first state; otherwise no button would be checked until a command is clicked or
  // updated.
  recheck();
}

} // namespace

// The section starts hidden and is registered under its key, replacing any section stored there,
// so that ShowSectionFor can find it later. The order of the calls below is the order of the
// panels, and a caller's own panels come after them.
TRibbonSection* CreateViewSection(TRibbonControl& ribbon, const char* name, int key, EViewSectionKind kind,
                                  TScrollModeReader scrollMode)
{
  TRibbonSection* section = ribbon.AddSection(name, kTabView, TRibbon::kContentSection);
  section->hide();
  ribbon.SetSectionOfKey(key, section);
  CreateNavigatePanel(section);
  CreateZoomPanel(section, kind);
  CreateCursorPanel(section, kind);
  CreateScrollPanel(section);
  CreatePlaybackPanel(section, std::move(scrollMode));
  return section;
}

// Adds the audio files' own panels behind the shared ones, then appends the hook that decides for
// each document whether the section shows. The mode reader asks the preferences at every call, so
// a changed setting appears at the next recheck.
void TRibbonControl::CreateWaveViewSection()
{
  TRibbonSection* section = CreateViewSection(*this, "WaveView", kKeyWaveView, EViewSectionKind::kAudioFile,
                                              [] { return WaveEditorPreferences().scrollOnPlay; });
  section->AddPanel(Text("TRibbonSection", "Analysis"), TRibbonPanel::kRow)
      ->AddActionKey("ActSpectrum3D", TRibbonPanel::kIconLarge, Qt::ToolButtonTextUnderIcon);
  section->AddPanel(Text("TRibbonControl", "Peaks"), TRibbonPanel::kColumns)
      ->AddActionKey("ActRebuildPeakDisplay", TRibbonPanel::kIconSmall, Qt::ToolButtonTextBesideIcon);
  m_configureHooks[kTabView] << [this](QObject* document) { return UpdateWaveViewSection(document); };
}

bool TRibbonControl::UpdateWaveViewSection(QObject* document)
{
  return ShowSectionFor(kKeyWaveView, document, kDocTypeWave);
}
