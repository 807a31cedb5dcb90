/*
 * Shows the title of the master section's preset and applies loaded presets to the section. The
 * class wraps a hidden selector, the general preset box of the same name in the global namespace,
 * which supplies the menu and the file loading. Loads by the user and at start-up meet in
 * _PresetUpdated, which may first ask for the parts to load, then applies m_preset and reports
 * problems. On quitting, the preset is saved to the file that LoadStartupPreset reads at the next
 * start.
 */
#include "gui/master/TPresetBox.h"

#include "engine/master/MasterSectionPresetApply.h"
#include "engine/master/StartupPreset.h"
#include "engine/master/TMasterSection.h"
#include "engine/master/TMasterSectionOptions.h"
#include "foundation/core/TAutoSetting.h"
#include "framework/appkit/TAppSettings.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TAppMainWindow.h"
#include "gui/appkit/TApplication.h"
#include "gui/appkit/TMenu.h"
#include "gui/appkit/TPresetBox.h"
#include "gui/master/TOpenPresetDialog.h"
#include "gui/master/TSaveMasterSectionPreset.h"
#include "gui/transport/TTransportConfig.h"
#include "model/audio/CurrentAudioObject.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QTimer>
#include <QToolButton>

namespace MasterSection {

namespace {

QString Untitled()
{
  return QCoreApplication::translate("Preset", "Untitled");
}

} // namespace

TPresetBox::TPresetBox(QWidget* parent) : QWidget(parent)
{
  m_selector = new ::TPresetBox(this);
  m_selector->InitEx(this, m_preset);
  m_selector->hide();
  // An empty string tells the selector that no name was chosen. Otherwise the folder and last
  // suffix are dropped: Loud.v2.ext gives Loud.v2.
  m_selector->SetNameRequest([this]() -> QString {
    TSavePresetHelper request;
    if (!PrepareMasterSectionPresetSaveAs(window(), m_preset, m_selector->PresetFolder(), QString(), request))
      return {};
    return QFileInfo(request.fileName).completeBaseName();
  });
  connect(m_selector, &::TPresetBox::SignalStartMenuOpportunity, this, &TPresetBox::_PresetMenuHook);
  connect(m_selector, &::TPresetBox::SignalLoadedPreset, this, &TPresetBox::_PresetUpdated);
  connect(m_selector, &::TPresetBox::SignalUpdatedTitle, this, &TPresetBox::UpdateTitle);

  m_titleLabel = new QLabel(Untitled(), this);
  m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
  QFont bold = m_titleLabel->font();
  bold.setWeight(75);
  m_titleLabel->setFont(bold);
  m_titleLabel->setIndent(5);
  // With the width ignored, a long title is cut off instead of forcing the box wider.
  m_titleLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  m_titleLabel->installEventFilter(this);

  m_menuButton = new QToolButton(this);
  m_menuButton->setObjectName(QStringLiteral("menuButton"));
  m_menuButton->setIcon(QIcon(QStringLiteral(":/icons/cabinet 16.png")));
  m_menuButton->setAutoRaise(true);
  m_menuButton->hide();
  connect(m_menuButton, &QToolButton::clicked, m_selector, &::TPresetBox::_ShowPopup);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_titleLabel);
  layout->addWidget(m_menuButton);
  // Makes Qt send the hover events that event() uses to show and hide the menu button, and repaint
  // when the pointer enters or leaves.
  setAttribute(Qt::WA_Hover);
  setProperty("_zid_GroupStyle", 0);
  setProperty("_zid_GroupColor", 1);
  if (auto* app = qobject_cast<TApplication*>(QCoreApplication::instance()))
    connect(app, &TApplication::SignalAboutToQuit_1, this, &TPresetBox::_AboutToQuit);
}

TPresetBox::~TPresetBox() = default;

QString TPresetBox::StartupPresetFile()
{
  return TAppSettings::GetSettingFile(QStringLiteral("MasterSectionPreset"));
}

void TPresetBox::UpdateTitle()
{
  const QString title = m_preset.GetTitle();
  m_titleLabel->setText(title.isEmpty() ? Untitled() : title);
}

// A relative name is resolved by the preset; if that gives nothing, the result is false and no
// load is tried. The load counts as the user's, so the options dialog may open.
bool TPresetBox::LoadPresetFile(const QString& fileName)
{
  const QString absolute =
      QFileInfo(fileName).isAbsolute() ? fileName : m_preset.AbsoluteFileNameFromRelative(fileName);
  return !absolute.isEmpty() && m_selector->LoadPresetAndSignal(absolute, kPresetLoadByUser);
}

void TPresetBox::LoadStartupPreset()
{
  LoadStartupPreset(QFileInfo::exists(StartupPresetFile()));
}

void TPresetBox::LoadStartupPreset(bool earlierSettings)
{
  // Holding Ctrl skips the start-up preset altogether. The keyboard is queried directly because no
  // key event may have arrived this early.
  if (QApplication::queryKeyboardModifiers() & Qt::ControlModifier)
    return;
  // _PresetUpdated copies this flag into the apply request, so it has to stay set until the load
  // returns.
  m_startupLoading = true;
  const QString file = StartupPresetFile();
  if (earlierSettings && QFileInfo::exists(file)) {
    m_selector->LoadPresetAndSignal(file, kPresetLoadAtStartup);
  } else {
    // The built-in preset does not pass through the selector, so no signal comes and the slot is
    // called by hand.
    m_preset = BuiltInStartupPreset();
    _PresetUpdated(TAbstractPreset::kUntitled, kPresetLoadAtStartup);
  }
  m_startupLoading = false;
}

// Empties the preset and its title but applies nothing, so the master section keeps its present
// state.
void TPresetBox::ResetPreset()
{
  m_preset.ClearContents();
  m_preset.ClearFileNameLink();
  m_preset.SetTitle(QString());
  m_selector->ResetTitleFromPreset();
  UpdateTitle();
}

// A stopped apply shows just its reason. Otherwise each plug-in that failed to load gets its own
// message and those without a slot share one: two failed and three unplaced make three messages.
void TPresetBox::ShowApplyReport(const TPresetApplyReport& report)
{
  if (report.Stopped()) {
    InfoMessage(report.stopped);
    return;
  }
  for (const QString& name : report.notLoaded)
    ExclamMessage(tr("The following plug-in could not be loaded successfully. Verify if it is properly "
                     "installed.\n\n\"%1\"")
                      .arg(name));
  if (!report.notPlaced.isEmpty())
    ExclamMessage(tr("There are not enough free slots to insert all plug-ins.") + "\n\n\"" +
                  report.notPlaced.join("\"\n\"") + '"');
}

void TPresetBox::_PresetUpdated(TAbstractPreset::EType type, int context)
{
  TMasterSection* master = TMasterSection::Global();
  UpdateTitle();
  if (!master)
    return;
  TPresetApplyRequest request;
  TMasterSectionOptions& options = TMasterSectionOptions::Instance();
  if ((context & kPresetLoadByUser) &&
      (type == TAbstractPreset::kUntitled || type == TAbstractPreset::kUserPreset) &&
      options.openOptionBoxOnLoad) {
    TOpenPresetDialog dialog(window(), m_preset);
    // Cancel returns before anything is applied; the title was already updated above.
    if (RunModalDialog(dialog) != QDialog::Accepted)
      return;
    request.parts = dialog.Parts();
    request.insertAt = dialog.InsertAt(m_insertPosition);
    request.openWindows = dialog.OpenWindows();
  }
  // A start-up preset brings the stream format of the last run, unless a
  // document already gave the section its own.
  if (context == kPresetLoadAtStartup && m_preset.sampleRate != 0) {
    if (!GetCurrentAudioObject())
      master->OnChannelConfiguration(44100, m_preset.channelCount, quint32(m_preset.channelMap));
    master->ReinitMasterLevelFormat();
  }
  request.keepSlots = context == kPresetLoadAtStartup;
  request.startupLoading = m_startupLoading;
  // The early returns all lie above this line, so listeners get the two signals as a pair.
  emit SignalApplyingPreset();
  const TPresetApplyReport report = ApplyMasterSectionPreset(*master, m_preset, request);
  emit SignalPresetApplied();
  ShowApplyReport(report);
  // The keys go back to the documents, not to the menu the preset came from.
  QTimer::singleShot(0, [] {
    if (TAppMainWindow* window = TAppMainWindow::Find())
      window->_ActFocusOnWorkspace();
  });
}

void TPresetBox::_PresetMenuHook(TMenu* menu, bool*)
{
  menu->addSeparator();
  QAction* action = menu->addAction(tr("Open Options Dialog when Selecting Preset"));
  action->setCheckable(true);
  const QString help =
      tr("If this is activated, a dialog box allows you to choose how to load the preset you select.");
  action->setWhatsThis(help);
  action->setStatusTip(help);
  // Set before the connection is made, so showing the present state does not write the option.
  action->setChecked(TMasterSectionOptions::Instance().openOptionBoxOnLoad);
  connect(action, &QAction::toggled, this,
          [](bool on) { TMasterSectionOptions::Instance().openOptionBoxOnLoad = on; });
}

void TPresetBox::_AboutToQuit()
{
  if (!TAutoSetting::CanWriteSettings() || !TMasterSection::Global())
    return;
  // Marks all parts as included and turns off the exclusion of locked ones, whatever was chosen
  // for an earlier save, so the file covers the full state.
  m_preset.effectsPart = m_preset.masterLevelPart = m_preset.resamplingPart = m_preset.finalPart =
      m_preset.playbackPart = PartIncluded;
  m_preset.excludeLocked = PartExcluded;
  if (m_preset.AboutToSave(this))
    // The start-up preset is a convenience: without it the master section starts from its defaults.
    (void)m_preset.SaveWithName(StartupPresetFile());
}

bool TPresetBox::event(QEvent* event)
{
  if (isEnabled()) {
    if (event->type() == QEvent::HoverEnter)
      m_menuButton->show();
    else if (event->type() == QEvent::HoverLeave)
      m_menuButton->hide();
  }
  return QWidget::event(event);
}

bool TPresetBox::eventFilter(QObject* watched, QEvent* event)
{
  // A QLabel has no clicked signal, so the mouse release is caught here. The event still goes on
  // to the label, and the button stays hidden until the next HoverEnter.
  if (watched == m_titleLabel && event->type() == QEvent::MouseButtonRelease && isEnabled()) {
    m_selector->_ShowPopup();
    m_menuButton->hide();
  }
  return QWidget::eventFilter(watched, event);
}

void TPresetBox::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  QStyleOptionToolButton option;
  // Takes over the widget's state, including whether the mouse is over it, so the whole box is
  // drawn as one tool button behind the label.
  option.initFrom(this);
  option.state |= isEnabled() ? QStyle::State_Enabled : QStyle::State_None;
  style()->drawComplexControl(QStyle::CC_ToolButton, &option, &painter, this);
}

} // namespace MasterSection
