#include "gui/render/TRenderUiHelper.h"

#include "engine/render/RenderStart.h"
#include "foundation/core/TOverwritePolicy.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TDocument.h"
#include "framework/appkit/TMessageBox.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarkerSequence.h"
#include "model/document/TWave.h"
#include "model/file/EAudioFileType.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QStandardPaths>

namespace {

QPointer<TRenderUiHelper> g_instance;

QString Tr(const char* text)
{
  return QCoreApplication::translate("TRenderUiHelper", text);
}

// The key of a region entry: its first and last frame.
QString RegionKey(frame_t start, frame_t end)
{
  return QStringLiteral("%1:%2").arg(start).arg(end);
}

bool ParseRegionKey(const QString& key, frame_t& start, frame_t& end)
{
  const QStringList parts = key.split(QLatin1Char(':'));
  bool ok1 = false, ok2 = false;
  if (parts.size() == 2) {
    start = parts[0].toLongLong(&ok1);
    end = parts[1].toLongLong(&ok2);
  }
  return ok1 && ok2;
}

} // namespace

const std::vector<TRenderUiHelper::TFormatChoice>& TRenderUiHelper::FormatChoices()
{
  static const std::vector<TFormatChoice> choices = {
      {Tr("Wave 16 bit"), kFileTypeWave, 16},        {Tr("Wave 24 bit"), kFileTypeWave, 24},
      {Tr("Wave 32 bit float"), kFileTypeWave, -32}, {Tr("FLAC 16 bit"), kFileTypeFlac, 16},
      {Tr("FLAC 24 bit"), kFileTypeFlac, 24},        {Tr("Ogg Vorbis"), kFileTypeOgg, 0},
      {Tr("MPEG-1 Layer 2"), kFileTypeMpeg2, 0},
  };
  return choices;
}

TRenderUiHelper::TRenderUiHelper(QObject* parent) : QObject(parent)
{
  g_instance = this;
}

TRenderUiHelper::~TRenderUiHelper()
{
  if (m_job)
    m_job->cancelled.store(true);
}

TRenderUiHelper* TRenderUiHelper::Instance()
{
  return g_instance.data();
}

void TRenderUiHelper::SetSourceControls(QComboBox* source, QComboBox* regions)
{
  m_source = source;
  m_regions = regions;
  source->clear();
  source->addItem(Tr("Whole File"), int(kRenderWhole));
  source->addItem(Tr("Selected Audio Range"), int(kRenderSelection));
  source->addItem(Tr("Specific Region"), int(kRenderRange));
  source->addItem(Tr("Each Region"), int(kRenderRegions));
  connect(source, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { OnSourceChanged(); });
  regions->setEnabled(false);
}

void TRenderUiHelper::SetResultButtons(QRadioButton* unnamed, QRadioButton* named)
{
  m_unnamed = unnamed;
  m_named = named;
  unnamed->setText(Tr("Unnamed File"));
  named->setText(Tr("Named File"));
  named->setChecked(true);
}

void TRenderUiHelper::SetFileTitleControl(QLineEdit* title)
{
  m_title = title;
  title->setPlaceholderText(Tr("Name of the file"));
}

void TRenderUiHelper::SetFolderControl(QLineEdit* folder)
{
  m_folder = folder;
  folder->setPlaceholderText(Tr("Folder"));
}

void TRenderUiHelper::SetFormatBox(QComboBox* formats)
{
  m_formats = formats;
  formats->clear();
  for (const TFormatChoice& choice : FormatChoices())
    formats->addItem(choice.title);
}

void TRenderUiHelper::SetStartButton(QAbstractButton* start)
{
  m_start = start;
  RefreshStartButton();
}

void TRenderUiHelper::SetStartAction(QAction* start)
{
  m_startAction = start;
  connect(start, &QAction::triggered, this, [this] { Start(); });
  RefreshStartButton();
}

void TRenderUiHelper::LoadContext(QObject* document)
{
  auto* wave = qobject_cast<TWave*>(document);
  if (!wave)
    return;
  TWave* previous = m_document.data();
  if (previous && previous != wave)
    ReadOptions();
  m_document = wave;
  m_options = GetRenderOptions(kRenderContextWave);
  if (m_source) {
    // A stored scope the list does not offer renders the whole file.
    const int index = m_source->findData(m_options.scope);
    m_source->setCurrentIndex(index < 0 ? 0 : index);
  }
  if (m_named && m_unnamed)
    (m_options.useSpecifiedFile ? m_named : m_unnamed)->setChecked(true);
  if (m_title) {
    // Another document drops the typed title for its own; one never saved
    // proposes none.
    const bool sameDocument = previous == wave;
    const QString proposed = wave->GetFileName().IsEmpty() ? QString() : wave->GetTitle();
    m_title->setText(sameDocument && !m_options.fileTitle.isEmpty() ? m_options.fileTitle : proposed);
  }
  if (m_folder) {
    const QString folder =
        m_options.folder.IsEmpty() ? wave->GetFileName().GetPath() : m_options.folder.qString();
    m_folder->setText(folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::MusicLocation)
                                       : folder);
  }
  if (m_formats) {
    int chosen = 0;
    const auto& choices = FormatChoices();
    for (size_t i = 0; i < choices.size(); ++i)
      if (choices[i].type == m_options.single.FileType() &&
          (choices[i].bits == 0 || choices[i].bits == m_options.single.Bits()))
        chosen = int(i);
    m_formats->setCurrentIndex(chosen);
  }
  FillRegions();
  RefreshStartButton();
}

void TRenderUiHelper::FillRegions()
{
  if (!m_regions)
    return;
  m_regions->clear();
  TWave* wave = m_document.data();
  if (!wave)
    return;
  const std::vector<TAudioRegion> regions = wave->GetMarkers()->GetAudioRegions(
      (qint32(1) << kMarkerRegionStart) | (qint32(1) << kMarkerCdTrackStart), qint64(wave->GetChannelMask()),
      wave->GetLength(), -1);
  for (const TAudioRegion& region : regions)
    m_regions->addItem(QStringLiteral("%1 > %2").arg(region.name, wave->GetTitle()),
                       RegionKey(region.start, region.end));
  if (regions.empty())
    m_regions->addItem(Tr("No Region"), RegionKey(1, 0));
  OnSourceChanged();
}

void TRenderUiHelper::OnSourceChanged()
{
  if (m_regions && m_source)
    m_regions->setEnabled(m_source->currentData().toInt() == kRenderRange);
}

void TRenderUiHelper::ReadOptions()
{
  if (m_source)
    m_options.scope = m_source->currentData().toInt();
  if (m_regions && m_options.scope == kRenderRange) {
    frame_t start = 1, end = 0;
    if (ParseRegionKey(m_regions->currentData().toString(), start, end)) {
      m_options.leftBound = start;
      m_options.rightBound = end;
    }
  }
  if (m_named)
    m_options.useSpecifiedFile = m_named->isChecked();
  if (m_title)
    m_options.fileTitle = m_title->text().trimmed();
  if (m_folder)
    m_options.folder = TFileName(m_folder->text().trimmed());
  if (m_formats && m_formats->currentIndex() >= 0) {
    const TFormatChoice& choice = FormatChoices()[size_t(m_formats->currentIndex())];
    TAudioFileFormatConfig format;
    format.ResetToType(choice.type);
    format.RefreshFormatInfo();
    if (choice.bits != 0) {
      format.SetKeepBits(false);
      format.SetBits(choice.bits);
    }
    m_options.single = format;
    m_options.useMulti = false;
  }
  // Renders from these controls always go to new files.
  m_options.inPlace = false;
  GetRenderOptions(kRenderContextWave) = m_options;
}

bool TRenderUiHelper::Start()
{
  if (m_job) {
    m_job->cancelled.store(true);
    return false;
  }
  auto* wave = qobject_cast<TWave*>(TDocManager::Instance().ActiveDoc());
  if (!wave)
    wave = m_document.data();
  if (!wave)
    return false;
  if (wave != m_document)
    LoadContext(wave);
  ReadOptions();
  TRenderRequest request;
  TOverwritePolicy policy;
  request.overwritePolicy = &policy;
  TResult<TRenderJob> prepared = PrepareAudioFileRender(request, *wave, m_options);
  if (!prepared) {
    if (!prepared.Error().IsSilent())
      StopMessage(prepared.Error().text);
    return false;
  }
  TRenderJob job = prepared.Value();
  job->runSettings.announceCompletion = true;
  connect(job.data(), &TRenderingOpcodes::Finished, this, &TRenderUiHelper::OnFinished);
  const TStatus started = StartRenderQueue(job);
  if (!started) {
    if (!started.Error().IsSilent())
      StopMessage(started.Error().text);
    return false;
  }
  m_job = job;
  m_openResult = m_options.openResult;
  RefreshStartButton();
  return true;
}

void TRenderUiHelper::OnFinished(bool success)
{
  TRenderJob job = m_job;
  m_job.reset();
  RefreshStartButton();
  if (!job)
    return;
  const TStatus result = job->Result();
  QString text;
  if (success) {
    text = Tr("Processing is complete for %1.").arg(job->title);
    for (const TFileName& name : job->WrittenNames())
      text += QStringLiteral("\n") + name.qString();
  } else {
    text = result.Error().text;
  }
  emit RenderFinished(success, text);
  // Each written file opens as a document when the options ask for it.
  if (success && m_openResult)
    for (const TFileName& name : job->WrittenNames())
      if (TResult<TDocument*> opened = TDocManager::Instance().OpenDocument(name); !opened)
        if (!opened.Error().IsSilent())
          StopMessage(opened.Error().text);
  if (success && job->runSettings.announceCompletion)
    InfoMessage(text);
  else if (!success && !result.Error().IsSilent())
    StopMessage(text);
}

void TRenderUiHelper::RefreshStartButton()
{
  const QString text = m_job ? Tr("Stop") : Tr("Start");
  if (m_startAction)
    m_startAction->setText(text);
  else if (m_start)
    m_start->setText(text);
}

void StartActiveRender()
{
  if (TRenderUiHelper* helper = TRenderUiHelper::Instance())
    helper->Start();
}
