// The render controls' output formats: the format box with its quick
// formats and the stored multi-format presets, and the format dialog.
#include "framework/appkit/TDocManager.h"
#include "gui/appkit/TMenu.h"
#include "gui/appkit/TPresetBox.h"
#include "gui/formatdialogs/EditAudioFileFormat.h"
#include "gui/render/TRenderUiHelper.h"
#include "model/file/EAudioFileType.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("TRenderUiHelper", text);
}

bool IsChoice(const TAudioFileFormatConfig& format, const TRenderUiHelper::TFormatChoice& choice)
{
  // A choice with 0 bits matches on the type alone, as Ogg Vorbis does; Wave 24 bit needs both
  // type and depth.
  return choice.type == format.FileType() && (choice.bits == 0 || choice.bits == format.Bits());
}

} // namespace

const std::vector<TRenderUiHelper::TFormatChoice>& TRenderUiHelper::FormatChoices()
{
  // The list is built on the first call, so its titles keep the translation in force at that time.
  static const std::vector<TFormatChoice> choices = {
      {Tr("Wave 16 bit"), kFileTypeWave, 16},        {Tr("Wave 24 bit"), kFileTypeWave, 24},
      {Tr("Wave 32 bit float"), kFileTypeWave, -32}, {Tr("FLAC 16 bit"), kFileTypeFlac, 16},
      {Tr("FLAC 24 bit"), kFileTypeFlac, 24},        {Tr("Ogg Vorbis"), kFileTypeOgg, 0},
      {Tr("MPEG-1 Layer 2"), kFileTypeMpeg2, 0},
  };
  return choices;
}

void TRenderUiHelper::SetFormatBox(TPresetBox* formats)
{
  m_formats = formats;
  // Its stored presets are lists of formats; a list once loaded is rendered whole.
  formats->setProperty("CanRestoreFactorySettings", false);
  formats->SetEditCallback([this] { return EditFormats(kFormatSingle); });
  // The quick formats are added each time the box offers its menu, so the check mark follows the
  // options of that moment. No quick format is checked while a multi-format list is in use.
  connect(formats, &TPresetBox::SignalStartMenuOpportunity, this, [this](TMenu* menu, bool*) {
    menu->AddSection(Tr("Single Format"));
    for (const TFormatChoice& choice : FormatChoices()) {
      QAction* action = menu->addAction(choice.title);
      action->setCheckable(true);
      action->setChecked(!m_options.useMulti && IsChoice(m_options.single, choice));
      connect(action, &QAction::triggered, this, [this, choice] { ChooseFormat(choice); });
    }
    menu->AddSeparator();
  });
  connect(formats, &TPresetBox::SignalLoadedPreset, this, [this] {
    // A loaded preset without entries falls back to the single format.
    m_options.useMulti = !m_options.multi.entries.empty();
    ShowFormats();
  });
  ShowFormats();
}

void TRenderUiHelper::ShowFormats()
{
  if (!m_formats)
    return;
  m_formats->InitEx(m_formats->parentWidget(), m_options.multi);
  m_formats->SetTitle(FormatTitle());
  m_formats->setToolTip(FormatTitle());
}

QString TRenderUiHelper::FormatTitle() const
{
  if (!m_options.useMulti) {
    // A quick format's title is used only while the format has neither a title nor a file name of
    // its own; otherwise its display title is shown.
    for (const TFormatChoice& choice : FormatChoices())
      if (IsChoice(m_options.single, choice) && m_options.single.GetTitle().isEmpty() &&
          m_options.single.FileName().isEmpty())
        return choice.title;
    return m_options.single.GetDisplayTitle(false, false);
  }
  const QString own = m_options.multi.FindBestTitle();
  if (!own.isEmpty())
    return own;
  // A list without a title is named after its active formats: "a.x" and "b.y" give "a + b".
  QStringList names;
  for (int n = 0; n < m_options.GetFormatCount(); ++n)
    if (m_options.multi.entries[size_t(n)]->active)
      names << QFileInfo(m_options.GetFormatName(n)).completeBaseName();
  return names.join(QStringLiteral(" + "));
}

TAudioFileFormatConfig TRenderUiHelper::FormatOfChoice(int type, int bits)
{
  TAudioFileFormatConfig format;
  format.ResetToType(type);
  format.RefreshFormatInfo();
  // 0 bits leaves the depth as the reset to the type set it. For another depth, keeping the bits
  // is switched off before the depth is set.
  if (bits != 0) {
    format.SetKeepBits(false);
    format.SetBits(bits);
  }
  return format;
}

void TRenderUiHelper::ChooseFormat(const TFormatChoice& choice)
{
  m_options.single = FormatOfChoice(choice.type, choice.bits);
  // Only the flag changes here; the multi-format list stays in the options.
  m_options.useMulti = false;
  ShowFormats();
}

bool TRenderUiHelper::EditFormats(ESingleMultiFormat mode)
{
  // The dialog works on a copy, so cancelling it leaves the options as they were.
  TAudioFileFormatSet copy(m_options);
  TAudioFileFormatSelection selection(&copy.single, true);
  selection.multi = copy.multi;
  selection.useMulti = copy.useMulti;
  TSamplePattern source;
  bool hasSource = false;
  // The source's sample pattern goes to the dialog when there is one. If the audio file cannot
  // supply it, or the document is neither kind, the dialog gets null instead of a default pattern.
  if (const TWave* wave = AudioFileOf(Document()))
    hasSource = wave->Media().GetMediaSamplePattern(source);
  else if (const TMontage* montage = MontageOf(Document()))
    source = montage->GetSamplePattern(), hasSource = true;
  QWidget* parent = QApplication::activeWindow();
  // The dialog is asked for the single page with 1, the multi page with 2, and neither in
  // particular with 0.
  const int request = mode == kFormatSingle ? 1 : mode == kFormatMulti ? 2 : 0;
  const QByteArray context =
      RendersMontage() ? QByteArrayLiteral("RenderMontage") : QByteArrayLiteral("RenderWave");
  if (!EditAudioFileFormat(parent, context, selection, hasSource ? &source : nullptr, 0, {}, request))
    return false;
  copy = selection;
  // The assignment goes through the base class, so only the format part of the render options is
  // replaced. The source, folder and result choices stay.
  static_cast<TAudioFileFormatSet&>(m_options) = copy;
  ShowFormats();
  return true;
}
