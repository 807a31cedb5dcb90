/*
 * Collects the settings for reading a file as raw audio and can open a file with them. The dialog
 * keeps all values in m_edited: LoadData spreads them over the controls and SaveData gathers them
 * again. The ids of the radio buttons are the stored values themselves, so no translation table
 * lies between the two. The free functions run the dialog, set the mode, which has no control
 * here, and pass the result to the caller or to the document manager.
 */
#include "gui/documentdialogs/TOpenSpecialAudioFileDialog.h"

#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TFilePlacement.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TOpenArguments.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TDecimalNumberEditControl.h"
#include "gui/appkit/TPresetBox.h"
#include "model/document/TWaveFactory.h"

#include <QButtonGroup>

namespace {
constexpr int kFirstWideFormat = 4; // 16 bits and more have a byte order
} // namespace

TOpenSpecialAudioFileDialog::TOpenSpecialAudioFileDialog(QWidget* parent,
                                                         const TSpecialAudioFileConfig* settings)
    : TDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_given(settings), m_formats(new QButtonGroup(this)), m_orders(new QButtonGroup(this)),
      m_channelCounts(new QButtonGroup(this))
{
  // The settings are copied here; afterwards m_given only tells whether the caller supplied any.
  if (settings)
    m_edited = *settings;
  setupUi(this);
  SetLabelsWhatsThis();
  SetCommonButtonIcons();
  m_presetBox->Init(this, m_edited, false);
  m_presetBox->hide();
  // The id must stay equal to the number FormatButton takes, because it is what SaveData stores as
  // sampleFormat.
  for (int i = 0; i < 10; ++i)
    m_formats->addButton(FormatButton(i), i);
  // The id 1 means little-endian and 0 big-endian; for the channels below, the id is the channel
  // count.
  m_orders->addButton(m_littleEndian, 1);
  m_orders->addButton(m_bigEndian, 0);
  m_channelCounts->addButton(m_mono, 1);
  m_channelCounts->addButton(m_stereo, 2);
  // A change of format toggles two buttons, the old one off and the new one on. The test lets only
  // the second through, when checkedId already names the new format.
  connect(m_formats, &QButtonGroup::idToggled, this, [this](int, bool checked) {
    if (checked)
      _NewSampleFormat();
  });
  for (QAbstractButton* button : m_formats->buttons())
    WatchPresetChange(button);
  for (QObject* control :
       std::initializer_list<QObject*>{m_littleEndian, m_bigEndian, m_mono, m_stereo, m_headerSize,
                                       m_tailSize, m_sampleRate, m_fileExtension})
    WatchPresetChange(control);
}

void TOpenSpecialAudioFileDialog::OnLoadConfig()
{
  TDialog::OnLoadConfig();
  // The caller's settings take precedence; the last-used ones are loaded only when none were
  // given.
  if (!m_given)
    m_edited.LoadLastUsed();
}

void TOpenSpecialAudioFileDialog::LoadData()
{
  m_sampleRate->SetInitValueInt(m_edited.sampleRate);
  m_headerSize->SetInitValueInt(m_edited.headerSize);
  m_tailSize->SetInitValueInt(m_edited.tailSize);
  // A stored value without a button would leave the group as it was, so a fallback is checked
  // instead. A channel count of 6, for example, finds no button and becomes 1.
  const auto check = [](QButtonGroup* group, int id, int fallback) {
    QAbstractButton* button = group->button(id);
    (button ? button : group->button(fallback))->setChecked(true);
  };
  check(m_channelCounts, m_edited.channelCount, 1);
  check(m_orders, m_edited.littleEndian ? 1 : 0, 1);
  check(m_formats, m_edited.sampleFormat, 4);
  m_fileExtension->setText(QString::fromUtf8(m_edited.extension));
  // If the right format button was already checked, no toggle signal comes, so the state of the
  // byte order is set by hand.
  _NewSampleFormat();
}

void TOpenSpecialAudioFileDialog::SaveData()
{
  // checkedId is -1 when no button is checked. Format and channel count then take the same
  // fallbacks as in LoadData, 4 and 1, and the byte order becomes little-endian because -1 differs
  // from 0.
  m_edited.sampleRate = m_sampleRate->GetSafeValueInt();
  m_edited.headerSize = m_headerSize->GetSafeValueInt();
  m_edited.tailSize = m_tailSize->GetSafeValueInt();
  m_edited.channelCount = m_channelCounts->checkedId() < 0 ? 1 : m_channelCounts->checkedId();
  m_edited.littleEndian = m_orders->checkedId() != 0;
  m_edited.sampleFormat = m_formats->checkedId() < 0 ? 4 : m_formats->checkedId();
  m_edited.extension = m_fileExtension->text().toUtf8();
}

void TOpenSpecialAudioFileDialog::OnSaveConfig()
{
  // The values become the last-used ones even when the dialog started from the caller's settings.
  TDialog::OnSaveConfig();
  m_edited.SaveAsLastUsed();
}

void TOpenSpecialAudioFileDialog::_NewSampleFormat()
{
  // Format 3 disables the byte order and format 4 enables it. The checked order is kept while
  // disabled, and SaveData still stores it.
  m_byteOrder->setEnabled(m_formats->checkedId() >= kFirstWideFormat);
}

bool EditSpecialAudioFileSettings(QWidget* parent, const TSpecialAudioFileConfig* start,
                                  TSpecialAudioFileConfig& answer)
{
  TOpenSpecialAudioFileDialog dialog(parent, start);
  // On cancel the answer keeps what the caller had in it.
  if (RunModalDialog(dialog) != QDialog::Accepted)
    return false;
  answer = dialog.Settings();
  answer.mode = start ? start->mode : TSpecialAudioFileConfig::kModeAsk;
  return true;
}

TDocument* OpenAsSpecialAudioFile(QWidget* parent, const TFileName& name, bool shown)
{
  TSpecialAudioFileConfig settings;
  if (!EditSpecialAudioFileSettings(parent, nullptr, settings))
    return nullptr;
  settings.mode = TSpecialAudioFileConfig::kModeAlways;
  TWaveFactory* factory = nullptr;
  // The first factory that is a TWaveFactory wins. A failed cast stores null, so the pointer is
  // null after the loop when none matched.
  for (TDocFactory* candidate : TDocManager::Instance().Factories())
    if ((factory = dynamic_cast<TWaveFactory*>(candidate)))
      break;
  if (!factory)
    return nullptr;
  TOpenArguments arguments;
  // Only the address is handed over, so the settings must live until OpenDocument has returned.
  arguments.rawSettings = &settings;
  arguments.flag3 = true;
  // Through the manager, so that a shown file gets its tab and its place
  // among the recent files.
  TResult<TDocument*> opened = TDocManager::Instance().OpenDocument(
      factory, name, nullptr, shown ? TDocManager::kVisible : TDocManager::kHidden, false, 0, &arguments,
      TFilePlacement::DefaultValid());
  if (!opened)
    ShowError(opened.Error());
  return opened.ValueOr(nullptr);
}
