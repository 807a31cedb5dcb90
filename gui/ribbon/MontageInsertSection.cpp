// The Insert tab: the markers panel with the names of the next markers, the
// panel that inserts another audio file and the montage's import panel.
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "foundation/variables/TContextualVariableSet.h"
#include "framework/appkit/TDocManager.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TLineEdit.h"
#include "gui/appkit/TMenu.h"
#include "gui/appkit/TRibbonPanel.h"
#include "gui/appkit/TRibbonSection.h"
#include "gui/ribbon/MontageImport.h"
#include "gui/ribbon/RibbonDocuments.h"
#include "gui/ribbon/TRibbonControl.h"
#include "gui/ribbon/TTipEvenFilter.h"
#include "gui/ribbon/WaveSelectionMenu.h"
#include "gui/waveview/TWaveControl.h"
#include "model/audio/CurrentAudioObject.h"
#include "model/document/NewMarkerNames.h"
#include "model/document/TWave.h"
#include "model/file/DocumentVariables.h"

#include <QCheckBox>

namespace {

// Names the section and also the state the marker names are read from and written to, so a new
// value here would leave names saved earlier unread.
const char kInsertSectionName[] = "MontageInsert";

// Holds the one import function, built on first use, so the setter can run before anything else
// here has.
TMontageAudioFileImport& MontageImport()
{
  static TMontageAudioFileImport import;
  return import;
}

// The name field of a marker: it clears itself on request. Text variables
// would stay literal until the variable system resolves them, so the field
// offers none.
TLineEdit* NewMarkerNameField(QWidget* parent, const QString& placeholder, const QString& whatsThis)
{
  auto* field = new TLineEdit(parent);
  field->setProperty("EraseButton", true);
  field->setPlaceholderText(placeholder);
  // The placeholder vanishes once text is typed; the tooltip still tells what the field is for.
  field->setToolTip(placeholder);
  field->setWhatsThis(whatsThis);
  return field;
}

} // namespace

void SetMontageAudioFileImport(TMontageAudioFileImport import)
{
  // There is a single slot, so a second call replaces the function set before.
  MontageImport() = std::move(import);
}

void ImportAudioFileIntoActiveMontage(TWave& audioFile)
{
  // The slot is read at each pick, so menus built before the function was set still reach it.
  // Calling an empty std::function would throw, hence the test.
  if (MontageImport())
    MontageImport()(audioFile);
}

// Builds the three panels once and leaves the choice between them to UpdateMontageInsertSection(),
// which the hook at the end runs with a document.
void TRibbonControl::CreateMontageInsertSection(TTaggedInputStream& stream)
{
  TRibbonSection* section = AddSection(kInsertSectionName, kTabInsert, kContentSection);
  // Stays hidden until the update finds an audio file or a montage.
  section->hide();
  // Must be open before CreateMarkersPanel() runs, as the marker names are read from the stream
  // inside this section.
  const TTaggedSectionScope scope(stream, kInsertSectionName);
  m_sections.insert(kKeyMontageInsert, section);
  m_markersPanel = CreateMarkersPanel(section, stream);

  m_audioFilePanel = section->AddPanel(tr("Audio File"), TRibbonPanel::kRow);
  const struct
  {
    const char* key;
    int point;
  } inserts[] = {{"ActInsertWaveAtStart", kInsertAtStart},
                 {"ActInsertWaveAtEnd", kInsertAtEnd},
                 {"ActInsertWaveAtCursor", kInsertAtCursor}};
  for (const auto& insert : inserts) {
    // Copied for the lambda, which runs long after the local table is gone.
    const int point = insert.point;
    TMenu* menu = CreateWaveSelectionMenu(m_audioFilePanel,
                                          [point](TWave& source) { InsertPickedAudioFile(source, point); });
    // With an instant popup the whole button opens the menu, because there is nothing to insert
    // until a file is picked.
    m_audioFilePanel->AddActionKeyWithMenu(insert.key, TRibbonPanel::kIconSmall, Qt::ToolButtonTextBesideIcon,
                                           menu, QToolButton::InstantPopup);
  }

  m_importPanel = section->AddPanel(tr("Import"), TRibbonPanel::kRow);
  TMenu* importMenu =
      CreateWaveSelectionMenu(m_importPanel, [](TWave& wave) { ImportAudioFileIntoActiveMontage(wave); });
  // The button itself chooses files on disk, as its text says; its arrow
  // offers the files already open. A menu of open files alone would leave a
  // new user with no way to a file that is not open yet.
  m_importPanel->AddActionKeyWithMenu("ActAddAudioFilesAtCursor", TRibbonPanel::kIconLarge,
                                      Qt::ToolButtonTextUnderIcon, importMenu, QToolButton::MenuButtonPopup);
  m_configureHooks[kTabInsert] << [this](QObject* document) { return UpdateMontageInsertSection(document); };
}

TRibbonPanel* TRibbonControl::CreateMarkersPanel(TRibbonSection* section, TTaggedInputStream& stream)
{
  TRibbonPanel* panel = section->AddPanel(tr("Markers"), TRibbonPanel::kColumns);
  panel->SetTitle(tr("Markers"), Qt::AlignLeft);
  if (TActionRegistry* registry = ActionRegistry())
    panel->SetOptionButtonAction(registry->CreateAction("ActInsertGenericMarkerEx"));
  // The state key equals the section the stream is in, so the names are written back to where they
  // were read.
  CreateMarkerNameButtons(panel, stream, kInsertSectionName);
  panel->AddSeparator();
  AddMarkerButtons(panel);
  return panel;
}

// Restores both names, registers the tasks that save them and then follows the user's edits. The
// stream must already be inside the section named by stateKey.
void TRibbonControl::CreateMarkerNameButtons(TRibbonPanel* panel, TTaggedInputStream& stream,
                                             const QByteArray& stateKey)
{
  m_markerName = NewMarkerNameField(panel, tr("Marker Name"), tr("Name of the next marker to create"));
  m_markerName->setText(stream.GetValue(QString(), "mna"));
  panel->AddWidget(m_markerName);
  // The task outlives this call and may run after the field is deleted; the guarded pointer then
  // turns null and nothing is written.
  QPointer<TLineEdit> markerName = m_markerName;
  // The tag has to match the one read above and the one in KeepSavedMarkerNames().
  RegisterWriteStateTask(stateKey, [markerName](TTaggedOutputStream& out) {
    if (markerName)
      out.SetValue(markerName->text(), "mna");
  });

  m_differentEndName = new QCheckBox(tr("Different Name for End Marker"), panel);
  m_differentEndName->setWhatsThis(tr("If this option is activated, the name for a closing marker can be set "
                                      "independently from its opening marker."));
  panel->AddWidget(m_differentEndName);

  m_endMarkerName = NewMarkerNameField(panel, tr("End Marker Name"),
                                       tr("Name of the next closing marker to create (in case of region)"));
  // A new check box is unticked and toggled() fires only on a change, so the matching disabled
  // state is set by hand.
  m_endMarkerName->setEnabled(false);
  m_endMarkerName->setText(stream.GetValue(QString(), "ena"));
  QPointer<TLineEdit> endMarkerName = m_endMarkerName;
  // The text is written even while the field is disabled, so unticking the box does not lose it.
  RegisterWriteStateTask(stateKey, [endMarkerName](TTaggedOutputStream& out) {
    if (endMarkerName)
      out.SetValue(endMarkerName->text(), "ena");
  });
  panel->AddWidget(m_endMarkerName);

  // Both fields get at least the width of the check box, the widget with the long text between
  // them.
  const int width = m_differentEndName->sizeHint().width();
  m_markerName->setMinimumWidth(width);
  m_endMarkerName->setMinimumWidth(width);
  connect(m_differentEndName, &QCheckBox::toggled, m_endMarkerName, &QWidget::setEnabled);
  connect(m_markerName, &QLineEdit::textChanged, this, &TRibbonControl::PublishMarkerNames);
  connect(m_endMarkerName, &QLineEdit::textChanged, this, &TRibbonControl::PublishMarkerNames);
  connect(m_differentEndName, &QCheckBox::toggled, this, &TRibbonControl::PublishMarkerNames);
  // The texts were restored before the signals were connected, so this one call publishes them,
  // when all three controls exist.
  PublishMarkerNames();
}

void TRibbonControl::AddMarkerButtons(TRibbonPanel* panel)
{
  const char* const keys[] = {"ActInsertGenericMarker",
                              nullptr,
                              "ActInsertRegionStartMarker",
                              "ActInsertRegionEndMarker",
                              "ActCreateGenericRegionFromSelection",
                              nullptr,
                              "ActInsertLoopStartMarker",
                              "ActInsertLoopEndMarker",
                              "ActCreateLoopFromSelection"};
  // Collects just the actions that were really added, since AddActionKey() can answer null; the
  // tooltip filter is attached to their buttons afterwards.
  QList<QAction*> actions;
  for (const char* key : keys) {
    if (!key) {
      panel->AddSeparator();
      continue;
    }
    if (QAction* action = panel->AddActionKey(key, TRibbonPanel::kIconSmall, Qt::ToolButtonIconOnly))
      actions << action;
  }
  // One filter serves all the buttons and is deleted with the panel.
  auto* filter = new TTipEvenFilter(panel);
  for (QAction* action : actions)
    if (QToolButton* button = panel->FindButtonWithAction(action))
      button->installEventFilter(filter);
}

// Answers whether the section applies. An audio file gets Markers and Audio File, a montage gets
// Markers and Import, and for other documents the section is hidden and its panels keep their last
// state.
bool TRibbonControl::UpdateMontageInsertSection(QObject* document)
{
  const int type = DocTypeOf(document);
  const bool wave = type == kDocTypeWave;
  const bool montage = type == kDocTypeAudioMontage;
  if (TRibbonSection* section = m_sections.value(kKeyMontageInsert))
    section->setVisible(wave || montage);
  if (!wave && !montage)
    return false;
  m_markersPanel->SetAllowedVisibility(true);
  m_audioFilePanel->SetAllowedVisibility(wave);
  m_importPanel->SetAllowedVisibility(montage);
  return true;
}

void TRibbonControl::PublishMarkerNames() const
{
  // The names are shared by the whole program, so another ribbon's fields must not overwrite those
  // of the main one.
  if (MainRibbon() != this)
    return;
  TNewMarkerNames& names = NewMarkerNames();
  // Fields that are not built yet count as empty names and an unticked box.
  names.name = m_markerName ? m_markerName->text() : QString();
  names.endName = m_endMarkerName ? m_endMarkerName->text() : QString();
  names.differentEndName = m_differentEndName && m_differentEndName->isChecked();
}

// Carries the saved names over to the next save for a ribbon whose Insert tab was not built.
// Without it, such a session would have no field to write them from.
void TRibbonControl::KeepSavedMarkerNames()
{
  std::unique_ptr<TTaggedInputStream> stream = CreateConfigInputStream();
  const TTaggedSectionScope scope(*stream, kInsertSectionName);
  const QString name = stream->GetValue(QString(), "mna");
  const QString endName = stream->GetValue(QString(), "ena");
  // Once the tab is built its fields write the names.
  RegisterWriteStateTask(kInsertSectionName, [this, name, endName](TTaggedOutputStream& out) {
    // Tested when the state is written, not when the task is registered, so a tab built in between
    // takes over and the old names cannot replace newer ones.
    if (m_markerName)
      return;
    out.SetValue(name, "mna");
    out.SetValue(endName, "ena");
  });
}

void TRibbonControl::RefreshVariableContext()
{
  // Makes a new set instead of changing the current one, so whoever still shares the old set keeps
  // its values.
  m_variableContext = std::make_shared<TContextualVariableSet>();
  SetVariableDocument(*m_variableContext, GetActiveAudioObject());
}
