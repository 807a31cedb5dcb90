// The Edit tab of audio files: the Edit Project button of the sequencer
// link, the mouse tools, time and channel selection, clipboard and
// crossfades, cutting, nudging and snapping.
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TMenu.h"
#include "gui/appkit/TRibbonPanel.h"
#include "gui/appkit/TRibbonSection.h"
#include "gui/ribbon/RibbonBuilding.h"
#include "gui/ribbon/RibbonDocuments.h"
#include "gui/ribbon/SequencerApplications.h"
#include "gui/ribbon/TRibbonControl.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

// This helper and the two below differ only in their translation context.
// QCoreApplication::translate returns the source text when the context has no entry, so a text
// sent through the wrong helper stays untranslated without any error.
QString PanelTitle(const char* title)
{
  return QCoreApplication::translate("TRibbonControl", title);
}

QString MenuText(const char* text)
{
  return QCoreApplication::translate("TRibbonPanel", text);
}

QString WhatsThis(const char* text)
{
  return QCoreApplication::translate("TRibbonSection", text);
}

// A menu button whose menu lists the commands (null: a separator).
TMenu* AddCommandMenu(TRibbonPanel* panel, TActionRegistry* registry, const QIcon& icon, const char* text,
                      const char* whatsThis, const QList<const char*>& keys)
{
  TMenu* menu = panel->AddMenu(icon, MenuText(text), Qt::ToolButtonTextBesideIcon);
  menu->menuAction()->setWhatsThis(WhatsThis(whatsThis));
  AddKeysToMenu(menu, registry, keys);
  return menu;
}

// The Edit Project button stands for one of its menu entries.
void SetEditProjectDefault(QAction* entry, QAction* button)
{
  button->setIcon(entry->icon());
  button->setWhatsThis(entry->whatsThis());
  // Drops every receiver of the button's triggered signal, so that one click runs one entry.
  // Without it each change of default would add another connection, and a click would start the
  // earlier entries too. Any other slot connected to this signal would be lost as well.
  QObject::disconnect(button, &QAction::triggered, nullptr, nullptr);
  // Signal is chained to signal: a click on the button makes the entry emit its own triggered, and
  // the entry's handlers run as if it had been chosen in the menu.
  QObject::connect(button, &QAction::triggered, entry, &QAction::triggered);
}

} // namespace

void TRibbonControl::CreateEditWaveSection()
{
  TRibbonSection* section = AddSection("EditWave", kTabEdit, kContentSection);
  // Stays hidden until UpdateEditWaveSection, run through the hook registered at the end, decides
  // for a document.
  section->hide();
  m_sections.insert(kKeyEditWave, section);
  CreateEditProjectPanel(section);
  TActionRegistry* registry = ActionRegistry();
  const auto small = TRibbonPanel::kIconSmall;
  const auto large = TRibbonPanel::kIconLarge;

  AddKeys(section->AddPanel(PanelTitle("Tools"), TRibbonPanel::kSmallRow),
          {"ActWaveToolTimeSelection", nullptr, "ActWaveToolPen", nullptr, "ActWaveToolPlay"}, small,
          Qt::ToolButtonIconOnly);

  TRibbonPanel* selection = section->AddPanel(PanelTitle("Time Selection"), TRibbonPanel::kRow);
  // QT_TR_NOOP only marks the texts for translation; AddCommandMenu looks them up at run time.
  AddCommandMenu(selection, registry, Icon(QStringLiteral("wave_selection_extend 16")), QT_TR_NOOP("Extend"),
                 QT_TR_NOOP("Various ways to create or extend the time selection."),
                 {"ActSelectWaveExtendTillStart", "ActSelectWaveExtendTillEnd",
                  "ActSelectWaveExtendTillPrevEdge", "ActSelectWaveExtendTillNextEdge",
                  "ActSelectWaveExtendTillCursor", nullptr, "ActSelectWaveFromCursorTillStart",
                  "ActSelectWaveFromCursorTillEnd", "ActSelectWaveFromCursorTillPrevEdge",
                  "ActSelectWaveFromCursorTillNextEdge", nullptr, "ActSelectionStartAtPlayback",
                  "ActSelectionEndAtPlayback", nullptr, "ActDoubleWaveSelection", "ActHalveWaveSelection"});
  AddKeys(selection, {"ActToggleWaveSelection", "ActSelectAllWave"}, small, Qt::ToolButtonTextBesideIcon);
  AddCommandMenu(selection, registry, QIcon(), QT_TR_NOOP("Channels"),
                 QT_TR_NOOP("Change channel selection."),
                 {"ActSelectAllWaveChannels", "ActSelectLeftChannelOnly", "ActSelectRightChannelOnly"});
  AddCommandMenu(selection, registry, QIcon(), QT_TR_NOOP("Regions"),
                 QT_TR_NOOP("Select the marked region that is located at the mouse position."),
                 {"ActSelectWaveLoopRegion", "ActSelectWaveGenericRegion"});

  TRibbonPanel* clipboard = section->AddPanel(PanelTitle("Clipboard"), TRibbonPanel::kColumns);
  clipboard->AddActionKey("ActCutWave", small, Qt::ToolButtonTextBesideIcon);
  clipboard->AddActionKeyWithMenu("ActCopyWave", small, Qt::ToolButtonTextBesideIcon, nullptr,
                                  QToolButton::MenuButtonPopup);
  auto* pasteMenu = new TMenu(clipboard);
  AddKeysToMenu(
      pasteMenu, registry,
      {"ActPasteOverwrite", "ActPasteAppend", "ActPastePrepend", "ActPasteMultipleCopies", "ActPasteMix"});
  clipboard->AddActionKeyWithMenu("ActPasteWave", large, Qt::ToolButtonTextUnderIcon, pasteMenu,
                                  QToolButton::MenuButtonPopup);
  // The crossfade button repeats the shape chosen last.
  auto* fadeMenu = new TMenu(clipboard);
  // The menu is handed over empty and gets its shapes below, once it is known that the button's
  // action exists.
  QAction* crossfade = clipboard->AddActionKeyWithMenu("ActXFade", large, Qt::ToolButtonTextUnderIcon,
                                                       fadeMenu, QToolButton::MenuButtonPopup);
  if (crossfade) {
    // The property names the shape the button stands for: linear at first, then whatever the
    // handler below writes. After ActXFadeSinus has been triggered while enabled, it holds that
    // key and the button shows that shape's icon.
    crossfade->setProperty("_zid_ActionKey", QByteArray("ActXFadeLinear"));
    for (const char* key : {"ActXFadeLinear", "ActXFadeSinus", "ActXFadeSquareRoot"}) {
      TAction* shape = registry->CreateAction(key);
      fadeMenu->AddAction(shape);
      // The shape actions come from the registry and not from this panel, so the handler must not
      // rely on the button still existing. QPointer turns null when the button is destroyed.
      QPointer<QAction> guarded = crossfade;
      connect(shape, &QAction::triggered, this, [guarded, shape] {
        if (!guarded || !shape->isEnabled())
          return; // only a crossfade that ran becomes the button's
        guarded->setIcon(shape->icon());
        guarded->setProperty("_zid_ActionKey", shape->Key());
      });
    }
  }

  AddKeys(section->AddPanel(PanelTitle("Cutting"), TRibbonPanel::kRow),
          {"ActTrimWave", "ActRemoveWaveRange", "ActFastMute", "ActSilence", "ActSwapChannels"}, small,
          Qt::ToolButtonTextBesideIcon);
  AddKeys(section->AddPanel(PanelTitle("Nudge"), TRibbonPanel::kColumns),
          {"ActWaveNudgeLeft", "ActWaveNudgeRight"}, small, Qt::ToolButtonIconOnly);

  TRibbonPanel* snapping = section->AddPanel(PanelTitle("Snapping"), TRibbonPanel::kColumns);
  snapping->AddCheckBox("ActSnapToZeroCrossing", false);
  snapping->AddCheckBox("ActSnapToUserMagnets", false);
  TMenu* magnets =
      AddCommandMenu(snapping, registry, Icon(QStringLiteral("magnet 16")), QT_TR_NOOP("Magnets"),
                     QT_TR_NOOP("Set what bounds can be snapped to."),
                     {"ActMagnetizeStart", "ActMagnetizeEnd", "ActMagnetizeTime", "ActMagnetizeMarkers",
                      "ActMagnetizeSelectionEdges", "ActMagnetizeCursor"});
  magnets->SetSticky(true);
  if (registry) {
    TAction* userMagnets = registry->CreateAction("ActSnapToUserMagnets");
    QPointer<TMenu> guarded = magnets;
    // The magnets menu can be opened only while snapping to user magnets is checked; its button
    // follows each update of that action.
    connect(userMagnets, &TAction::SignalUpdated, this, [guarded, userMagnets] {
      if (guarded)
        guarded->menuAction()->setEnabled(userMagnets->isChecked());
    });
    // Requested after the connection is made, so that an update signal raised by it reaches the
    // handler above and the menu starts in the right state.
    registry->UpdateAction("ActSnapToUserMagnets");
  }
  m_configureHooks[kTabEdit] << [this](QObject* document) { return UpdateEditWaveSection(document); };
}

bool TRibbonControl::UpdateEditWaveSection(QObject* document)
{
  return ShowSectionFor(kKeyEditWave, document, kDocTypeWave);
}

void TRibbonControl::CreateEditProjectPanel(TRibbonSection* section)
{
  // Passes the link's connection state on as a Qt signal, to which the menu entries below listen.
  // The callback's string is dropped, so listeners learn only whether there is a connection. It is
  // set before the early return, hence also when no application is installed.
  g_sequencerLinkHook->SetConnectionCallback([](const QString&, bool connected) {
    emit TSequencerConnection::Instance().SignalSxexConnectionChange(connected);
  });
  TRibbonPanel* panel = section->AddPanel(PanelTitle("Source"), TRibbonPanel::kColumns);
  const QList<LocationFinder::Info> applications = g_sequencerLinkHook->InstalledApplications();
  // The count decides the button's form. With 0 it is disabled for good, with 1 it has no menu and
  // forwards to the single entry, and with 2 or more it opens a menu and stands for one of the
  // entries.
  const int n = applications.size();
  auto* menu = new TMenu(panel);
  QAction* button = panel->AddAction(Icon(TIconColorKey(QStringLiteral("sequencer_edit_ribbon 32"))),
                                     QStringLiteral("Edit Project"), Qt::ToolButtonTextUnderIcon,
                                     n >= 2 ? menu : nullptr, QToolButton::MenuButtonPopup);
  button->setObjectName(QStringLiteral("EditProject"));
  TActionRegistry* registry = ActionRegistry();
  const QString whatsThis =
      registry ? registry->CreateAction("ActEditSequencerProjectFromRenderedWave")->whatsThis() : QString();
  // Leaving here keeps entries[first] below from indexing an empty list. The document signal is
  // not connected either, so nothing here enables the button later.
  if (n == 0) {
    button->setWhatsThis(whatsThis);
    button->setEnabled(false);
    return;
  }
  QList<QAction*> entries;
  for (const LocationFinder::Info& application : applications) {
    // The first two version numbers are joined by a dot: 12 and 0 read "12.0". With a single
    // application the entry is still created in the menu, though the button does not show that
    // menu.
    QAction* entry = menu->addAction(
        Icon(QStringLiteral("sequencer_edit_ribbon 32")),
        tr("Edit Project in %1 %2")
            .arg(application.name,
                 QStringLiteral("%1.%2").arg(application.version[0]).arg(application.version[1])));
    entry->setWhatsThis(whatsThis);
    entries << entry;
    QPointer<QAction> guardedButton = button;
    // The application is captured by value, because the loop's reference is gone by the time the
    // entry is triggered. With two or more applications the entry used last becomes the button's
    // default; a single one already is.
    connect(entry, &QAction::triggered, this, [application, entry, guardedButton, n] {
      g_sequencerLinkHook->EditProjectOfFocusedWave(application);
      if (n >= 2 && guardedButton)
        SetEditProjectDefault(entry, guardedButton);
    });
    if (n >= 2)
      connect(&TSequencerConnection::Instance(), &TSequencerConnection::SignalSxexConnectionChange, entry,
              [application, entry, guardedButton](bool connected) {
                // A new connection moves the button to an entry that it enables. If it enables
                // several, the last one in the list wins, since Qt calls the handlers in the order
                // they were connected. A lost connection updates the entries but leaves the
                // button's default alone.
                const bool enabled = IsSequencerProjectEntryEnabled(application, connected);
                entry->setEnabled(enabled);
                if (connected && enabled && guardedButton)
                  SetEditProjectDefault(entry, guardedButton);
              });
  }
  // The last entry that bears the first entry's name.
  int first = 0;
  // The loop does not stop at a match, so the last one stays. For the names A, A, B it ends with
  // 1; for A, B, A with 2.
  for (int i = 0; i < n; ++i)
    if (applications[i].name == applications[0].name)
      first = i;
  // Needed with a single application too: this is what connects the button's click to an entry.
  SetEditProjectDefault(entries[first], button);
  if (registry)
    connect(registry, &TActionRegistry::SignalActiveDocChange, button, [button](QObject* document) {
      // The document type is tested first, so the link is asked about a project only when the new
      // document is an audio file. The button is the connection's context, which ends the
      // connection when the button is destroyed.
      button->setEnabled(DocTypeOf(document) == kDocTypeWave &&
                         g_sequencerLinkHook->ActiveWaveHasSequencerProject());
    });
}
