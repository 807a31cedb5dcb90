#pragma once
// The dialog in which the user says how the bytes of a file without a
// recognised header are to be read: sample format and byte order, channels,
// rate, the bytes to ignore at both ends and the extension. It edits its own
// copy of the settings; the last-used settings persist between runs.
#include "gui/appkit/TDialog.h"
#include "gui/documentdialogs/SpecialFileFormatForm.h"
#include "model/file/HeaderlessAudioFileConfig.h"

class QButtonGroup;
class TDocument;
class TFileName;

class TOpenSpecialAudioFileDialog : public TDialog, public Ui::SpecialFileFormat
{
  Q_OBJECT
public:
  using Ui::SpecialFileFormat::m_presetBox;

  // Starts from the settings when given, else from the last-used ones.
  TOpenSpecialAudioFileDialog(QWidget* parent, const TSpecialAudioFileConfig* settings);

  const TSpecialAudioFileConfig& Settings() const { return m_edited; }

protected:
  void LoadData() override;
  void SaveData() override;
  void OnLoadConfig() override;
  void OnSaveConfig() override;

private slots:
  void _NewSampleFormat();

private:
  TSpecialAudioFileConfig m_edited;
  const TSpecialAudioFileConfig* m_given;
  QButtonGroup* m_formats;
  QButtonGroup* m_orders;
  QButtonGroup* m_channelCounts;
};

// Shows the dialog; on OK the answer takes the edited settings with the
// starting settings' mode (3 without them) and the answer is true.
bool EditSpecialAudioFileSettings(QWidget* parent, const TSpecialAudioFileConfig* start,
                                  TSpecialAudioFileConfig& answer);
// Asks for settings and opens the file with them, without identifying it,
// as an audio-file document (shown in the edit area when asked); none when
// cancelled or when opening fails.
TDocument* OpenAsSpecialAudioFile(QWidget* parent, const TFileName& name, bool shown = false);
