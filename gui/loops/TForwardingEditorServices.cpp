#include "gui/loops/TForwardingEditorServices.h"

#include <utility>

void TForwardingEditorServices::ForwardTo(IWaveEditorServicesHook* previous)
{
  if (previous != this)
    m_previous = previous;
}

IWaveEditorServicesHook* TForwardingEditorServices::TakeForwarded()
{
  return std::exchange(m_previous, nullptr);
}

void TForwardingEditorServices::OpenToolDialog(EWaveToolDialog dialog, QWidget* mainWindow)
{
  if (m_previous)
    m_previous->OpenToolDialog(dialog, mainWindow);
}

void TForwardingEditorServices::OpenResampleDialog(QWidget* parent, TWave& document)
{
  if (m_previous)
    m_previous->OpenResampleDialog(parent, document);
}

int TForwardingEditorServices::SampleCorrectionMethod(int id) const
{
  return m_previous ? m_previous->SampleCorrectionMethod(id) : 0;
}

void TForwardingEditorServices::ApplySampleCorrection(TWave& document, quint64 channels, frame_t start,
                                                      frame_t end, int method, int displayType)
{
  if (m_previous)
    m_previous->ApplySampleCorrection(document, channels, start, end, method, displayType);
}

void TForwardingEditorServices::ShowSpectrum3d(QWidget* parent, TWave& document)
{
  if (m_previous)
    m_previous->ShowSpectrum3d(parent, document);
}

void TForwardingEditorServices::CreateMontageFromAudioFile(QWidget* parent, TWave& document)
{
  if (m_previous)
    m_previous->CreateMontageFromAudioFile(parent, document);
}

void TForwardingEditorServices::CreatePodcastFromAudioFile(const QString& fileName)
{
  if (m_previous)
    m_previous->CreatePodcastFromAudioFile(fileName);
}

void TForwardingEditorServices::UploadActiveAudioFile(TWave& document)
{
  if (m_previous)
    m_previous->UploadActiveAudioFile(document);
}
