/*
 * Builds the controls of the audio settings dialog and their layout: a device row, three tabs and
 * the button box. BuildForm() runs the page builders, each of which creates its widgets, stores
 * them in the dialog's members and returns a page for the tab widget. Rows for all eight channels
 * are created first and BuildForm() then hides those beyond the streamed ones, so the hiding has
 * to come after the pages. Signals are not connected here, and the device and port boxes are left
 * empty.
 */
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/TDecimalNumberEditControl.h"
#include "gui/recording/TAudioSettingsDialog.h"
#include "gui/widgets/SampleRateMenu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Looks the text up under a fixed translation context, which differs from the class name. A text
// with no translation in that context is shown in English as it stands.
QString Tr(const char* text)
{
  return QCoreApplication::translate("AudioStreamingSettingsDialog", text);
}

QString WithAppName(QString text)
{
  // Works on its own copy and replaces each occurrence of the placeholder; a text without it comes
  // back unchanged. It is applied after Tr(), since the lookup needs the source text with the
  // placeholder still in it.
  return text.replace(QLatin1String("$APP_NAME$"), QCoreApplication::applicationName());
}

// Indexed by channel, 0 to 7, so it needs at least kChannels entries: raising kChannels alone
// would make BuildPlaybackPage() read past the end. BuildForm() later overwrites the first two, so
// "Left Front" is shown as "Left".
const char* const kOutputLabels[] = {"Left Front", "Right Front",   "Center",         "Low Frequency Effects",
                                     "Surround",   "Left Surround", "Right Surround", ""};

QComboBox* PortCombo(QWidget* parent, const QString& name)
{
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  // Keeps the port column readable while the box has no entries that could give it a width.
  combo->setMinimumWidth(150);
  combo->setMaxVisibleItems(64);
  return combo;
}

QLineEdit* NameEdit(QWidget* parent, const QString& name)
{
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  return edit;
}

// One channel's row of the port grid, a cell per column.
void AddRow(QGridLayout* grid, int row, std::initializer_list<QWidget*> cells)
{
  // Cells fill the columns from 0 in the order given, so that order must match the header labels
  // in row 1 of the grid.
  int column = 0;
  for (QWidget* cell : cells)
    grid->addWidget(cell, row, column++);
}

// Takes the untranslated text: it is translated here and the program's name is put in afterwards,
// so callers must not pass it through Tr() themselves.
QCheckBox* CheckBox(QWidget* parent, const char* name, const char* text)
{
  auto* box = new QCheckBox(WithAppName(Tr(text)), parent);
  box->setObjectName(QLatin1String(name));
  return box;
}

} // namespace

// Call it once, before anything uses the controls: the members are null until then. The order
// inside matters too, since the code at the end dereferences row and option widgets that the three
// page builders create. Each widget ends up below the dialog in the parent chain, so Qt deletes
// them with it.
void TAudioSettingsDialog::BuildForm(bool embedded)
{
  setObjectName(QStringLiteral("AudioStreamingSettingsDialog"));
  resize(632, 491);
  setSizeGripEnabled(!embedded);
  setWindowTitle(Tr("QBX Audio Connections"));
  auto* layout = new QVBoxLayout(this);

  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(Tr("Audio Device"), this));
  m_device = new QComboBox(this);
  m_device->setObjectName(QStringLiteral("m_device"));
  m_device->setMaxVisibleItems(20);
  m_device->setWhatsThis(Tr("Select the audio device used for audio streaming."));
  top->addWidget(m_device, 1);
  m_refresh = new QToolButton(this);
  m_refresh->setObjectName(QStringLiteral("m_refresh"));
  m_refresh->setText(Tr("Refresh"));
  m_refresh->setIcon(Icon(QStringLiteral("refresh 16")));
  // A tool button with an icon shows only that icon by default; without this the word "Refresh"
  // would not appear.
  m_refresh->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  m_refresh->setWhatsThis(
      WithAppName(Tr("This button causes audio devices to be evaluated again. This function is "
                     "sometimes necessary to reflect in $APP_NAME$ some device changes.")));
  top->addWidget(m_refresh);
  layout->addLayout(top);

  m_tabs = new QTabWidget(this);
  m_tabs->setObjectName(QStringLiteral("m_tabs"));
  // The builders return their pages without a parent; addTab() makes the tab widget own them.
  m_tabs->addTab(BuildPlaybackPage(), Tr("Playback"));
  m_tabs->addTab(BuildRecordPage(), Tr("Recording"));
  m_tabs->addTab(BuildOptionsPage(), Tr("Options"));
  layout->addWidget(m_tabs, 1);

  m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  m_buttonBox->setObjectName(QStringLiteral("m_buttonBox"));
  layout->addWidget(m_buttonBox);
  // Embedded, the buttons stay: the Preferences page has no OK of its own.
  if (!embedded)
    SetCommonButtonIcons();

  // One stereo speaker configuration is streamed: the rows of further
  // channels and the choice of a speaker configuration stay hidden.
  for (int c = TAudioStreamingConfig::kChannels; c < kChannels; ++c)
    for (QWidget* w : std::initializer_list<QWidget*>{m_outputLabels[size_t(c)], m_outputNames[size_t(c)],
                                                      m_outputs[size_t(c)], m_inputNames[size_t(c)],
                                                      m_inputs[size_t(c)], m_monitors[size_t(c)]})
      w->hide();
  m_outputLabels[0]->setText(Tr("Left"));
  m_outputLabels[1]->setText(Tr("Right"));
  // Hidden, but still created, so the member pointers stay valid for code that reads or sets these
  // controls. A hidden widget takes no room in its grid, so the options below the two hidden check
  // boxes move up.
  for (QWidget* w : std::initializer_list<QWidget*>{m_resetDriverWithSampleRate, m_outputSetupName,
                                                    m_outputSetup, m_outputSetup2, m_onDemandInitControl})
    w->hide();
}

QWidget* TAudioSettingsDialog::BuildPlaybackPage()
{
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  auto* rateRow = new QHBoxLayout;
  rateRow->addWidget(new QLabel(Tr("Preferred Sample Rate"), page));
  m_sampleRate = new QComboBox(page);
  m_sampleRate->setObjectName(QStringLiteral("m_sampleRate"));
  // Works on m_sampleRate, so the box must have been created and stored before this call.
  SetupSampleRateComboBox();
  rateRow->addWidget(m_sampleRate, 1);
  column->addLayout(rateRow);

  m_playbackGroup = new QStackedWidget(page);
  m_playbackGroup->setObjectName(QStringLiteral("m_playbackGroup"));
  m_playbackGroup->setWhatsThis(Tr("Select and name the audio ports used for playback."));
  auto* ports = new QWidget(m_playbackGroup);
  // Row 0 holds the speaker configuration, row 1 the headers, and the channels follow from row 2.
  auto* grid = new QGridLayout(ports);
  m_outputSetupName = NameEdit(ports, QStringLiteral("m_outputSetupName"));
  m_outputSetupName->setWhatsThis(Tr("Set here the name of the speaker configuration."));
  m_outputSetup = new QComboBox(ports);
  m_outputSetup->setObjectName(QStringLiteral("m_outputSetup"));
  m_outputSetup->setWhatsThis(Tr("Select here the speaker configuration to edit."));
  grid->addWidget(m_outputSetupName, 0, 0);
  // One row high and two columns wide, so it covers the name and port columns below it.
  grid->addWidget(m_outputSetup, 0, 1, 1, 2);
  // The header of the channel labels is empty: the labels say Left and Right.
  grid->addWidget(new QLabel(QString(), ports), 1, 0);
  grid->addWidget(new QLabel(WithAppName(Tr("Name in $APP_NAME$")), ports), 1, 1);
  grid->addWidget(new QLabel(Tr("Device Output"), ports), 1, 2);
  for (int c = 0; c < kChannels; ++c) {
    m_outputLabels[size_t(c)] = new QLabel(Tr(kOutputLabels[c]), ports);
    // Object names count channels from 1, the arrays from 0: channel 0 sits in grid row 2 with the
    // port box m_quiloOut1, channel 7 in row 9 with m_quiloOut8.
    m_outputLabels[size_t(c)]->setObjectName(QStringLiteral("m_labelOut%1").arg(c + 1));
    m_outputNames[size_t(c)] = NameEdit(ports, QStringLiteral("m_quiloOutLabel%1").arg(c + 1));
    m_outputs[size_t(c)] = PortCombo(ports, QStringLiteral("m_quiloOut%1").arg(c + 1));
    AddRow(grid, c + 2, {m_outputLabels[size_t(c)], m_outputNames[size_t(c)], m_outputs[size_t(c)]});
  }
  // Row 10, the first below the channels, takes the spare height, so the channel rows stay
  // together at the top when the dialog grows.
  grid->setRowStretch(kChannels + 2, 1);
  m_playbackGroup->addWidget(ports);
  column->addWidget(m_playbackGroup, 1);
  return page;
}

// Here the stack itself is the page, with no wrapper as on the playback page, because nothing
// stands above it.
QWidget* TAudioSettingsDialog::BuildRecordPage()
{
  m_recordGroup = new QStackedWidget;
  m_recordGroup->setObjectName(QStringLiteral("m_recordGroup"));
  m_recordGroup->setWhatsThis(Tr("Select and name the audio ports used for recording and input monitoring."));
  auto* ports = new QWidget(m_recordGroup);
  auto* grid = new QGridLayout(ports);
  m_outputSetup2 = new QComboBox(ports);
  m_outputSetup2->setObjectName(QStringLiteral("m_outputSetup2"));
  m_outputSetup2->setWhatsThis(Tr("Select here the speaker configuration to edit."));
  grid->addWidget(m_outputSetup2, 0, 0, 1, 3);
  grid->addWidget(new QLabel(WithAppName(Tr("Name in $APP_NAME$")), ports), 1, 0);
  grid->addWidget(new QLabel(Tr("Device Input"), ports), 1, 1);
  grid->addWidget(new QLabel(Tr("Monitor Output"), ports), 1, 2);
  for (int c = 0; c < kChannels; ++c) {
    m_inputNames[size_t(c)] = NameEdit(ports, QStringLiteral("m_quiloInLabel%1").arg(c + 1));
    m_inputs[size_t(c)] = PortCombo(ports, QStringLiteral("m_quiloIn%1").arg(c + 1));
    m_monitors[size_t(c)] = PortCombo(ports, QStringLiteral("m_quiloMonitor%1").arg(c + 1));
    // There is no label column on this page: the name is in column 0, and a channel's input and
    // its monitor output share one row.
    AddRow(grid, c + 2, {m_inputNames[size_t(c)], m_inputs[size_t(c)], m_monitors[size_t(c)]});
  }
  grid->setRowStretch(kChannels + 2, 1);
  m_recordGroup->addWidget(ports);
  return m_recordGroup;
}

QWidget* TAudioSettingsDialog::BuildOptionsPage()
{
  auto* options = new QWidget;
  auto* grid = new QGridLayout(options);
  grid->addWidget(new QLabel(Tr("Buffer Number"), options), 0, 0);
  m_playBufferNumber = new TDecimalNumberEditControl(options);
  m_playBufferNumber->setObjectName(QStringLiteral("m_playBufferNumber"));
  // Limits the buffer number to the range 4 to 64.
  m_playBufferNumber->SetMinMax(4, 64);
  m_playBufferNumber->setWhatsThis(
      Tr("Increase this value to improve the elasticity of audio streaming (to avoid dropouts)."));
  grid->addWidget(m_playBufferNumber, 0, 1);
  m_onDemandInitControl =
      CheckBox(options, "m_onDemandInitControl", "Initialize Streaming Engine at First Use");
  m_onDemandInitControl->setWhatsThis(WithAppName(Tr(
      "If this is activated, the audio streaming engine is initialized when playback or recording are used "
      "the "
      "first time. If it is deactivated, it is initialized at program startup.\n\nYou might want to switch "
      "this off if you often use $APP_NAME$ without playing or recording files.")));
  // The check boxes carry their own text, so they span both the label and the control column.
  grid->addWidget(m_onDemandInitControl, 1, 0, 1, 2);
  m_resetDriverWithSampleRate =
      CheckBox(options, "m_resetDriverWithSampleRate", "Reset Driver When Changing Sample Rate");
  m_resetDriverWithSampleRate->setWhatsThis(Tr(
      "When playback or recording must be set to a <b>new</b> sample rate, certain audio device drivers must "
      "be fully reset to work properly.\n\nThis operation may take some time. Note that it is only necessary "
      "for some drivers."));
  grid->addWidget(m_resetDriverWithSampleRate, 2, 0, 1, 2);
  m_playbackFading =
      CheckBox(options, "m_playbackFading", "Perform Short Fade In/Out When Starting/Stopping Playback");
  m_playbackFading->setWhatsThis(
      Tr("If this is activated, a short fade-in is performed when starting playback, and a short fade-out is "
         "performed when stopping playback. This avoids clicks caused by waveforms not starting on a "
         "zero-crossing point."));
  grid->addWidget(m_playbackFading, 3, 0, 1, 2);
  m_releaseDriver = new QGroupBox(Tr("Release Driver"), options);
  m_releaseDriver->setObjectName(QStringLiteral("m_releaseDriver"));
  m_releaseDriver->setFlat(true);
  m_releaseDriver->setCheckable(true);
  // setCheckable(true) also checks the group, so it is cleared afterwards; called earlier,
  // setChecked() would do nothing. While the group is unchecked, Qt keeps the radio buttons inside
  // it disabled.
  m_releaseDriver->setChecked(false);
  m_releaseDriver->setWhatsThis(WithAppName(
      Tr("If this option is activated, $APP_NAME$ will release the KEDU driver in two possible contexts.")));
  auto* releaseLayout = new QVBoxLayout(m_releaseDriver);
  // Both radio buttons must be children of the group box: the shared parent makes them exclude
  // each other and lets the group's check mark enable them. Neither is selected here.
  m_releaseDriverWhenAppNotActive =
      new QRadioButton(WithAppName(Tr("When $APP_NAME$ is in Background")), m_releaseDriver);
  m_releaseDriverWhenAppNotActive->setObjectName(QStringLiteral("m_releaseDriverWhenAppNotActive"));
  m_releaseDriverWhenAppNotActive->setWhatsThis(Tr(
      "This allows any other application to use the same audio device. But this also interrupts playback if "
      "you switch to any non-audio application, such as File Explorer."));
  m_releaseDriverWhenHexpalo = new QRadioButton(Tr("When Hexmor/Palrix is in Foreground"), m_releaseDriver);
  m_releaseDriverWhenHexpalo->setObjectName(QStringLiteral("m_releaseDriverWhenHexpalo"));
  m_releaseDriverWhenHexpalo->setWhatsThis(
      Tr("This allows Hexmor to use the same audio device, if these applications are active. Playback is not "
         "interrupted when switching to other applications such as File Explorer."));
  releaseLayout->addWidget(m_releaseDriverWhenAppNotActive);
  releaseLayout->addWidget(m_releaseDriverWhenHexpalo);
  grid->addWidget(m_releaseDriver, 4, 0, 1, 2);
  grid->setRowStretch(5, 1);
  return options;
}

void TAudioSettingsDialog::SetupSampleRateComboBox()
{
  // Both calls get 44100 Hz as the starting rate. The callback is empty, so nothing in the dialog
  // reacts to a chosen rate through it.
  SetupSampleRateCombo(m_sampleRate, 44100, [](int) {});
  SelectSampleRateInCombo(m_sampleRate, 44100, true);
}
