#pragma once
// The save-as data of audio-file documents: the output format, whether the
// user may choose it, whether it is kept for the next time, and the line
// that tells what will become of the audio in the editor (a copy, an
// encoded file, or the document itself).
// The format kept for the next time is the process-wide one of
// RememberedSaveFormat.h.
#include "gui/documentdialogs/TSaveAsData.h"
#include "model/audio/TSamplePattern.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <QPointer>
#include <QSharedPointer>

class TContextualVariableSet;
class TDialogBase;
class TWave;

class TAudioFileSaveAsData : public TSaveAsData
{
public:
  TAudioFileSaveAsData(TSaveAsWidgets* controls, TFileSelector* selector, TSaveMode* mode,
                       const QString& requiredExtension, BSaveAsCanSaveCopy canSaveCopy);
  ~TAudioFileSaveAsData() override;

  // Sets the data up for the document (an audio-file document or none);
  // the dialog passes itself, the page no dialog.
  void InitForWave(QObject* document, TDialogBase* dialog);
  // The format box's edit command: the format dialog in the context
  // "saveAs"; true when the format changed.
  bool EditFormat();
  void ApplyExtensionToName();
  void ShowFormatTitle();
  void UpdateCopyOption();
  void Begin(QObject* document) override;
  TFileName ChosenPath() override;

  void SetUserWantsCopy(bool wants) { m_userWantsCopy = wants; }
  const TAudioFileFormatConfig& ChosenFormat() const { return m_chosen; }
  TAudioFileFormatConfig& ChosenFormat() { return m_chosen; }
  const TSamplePattern& SourcePattern() const { return m_source; }
  bool HasFormatChoice() const { return m_formatChoice; }
  bool CopyMode() const { return m_copyMode; }
  bool CopyChoice() const { return m_copyChoice; }
  QString InformationText() const { return m_information; }
  const QSharedPointer<TContextualVariableSet>& Variables() const { return m_variables; }

private:
  TWave* Document() const;

  TAudioFileFormatConfig m_chosen;
  TSamplePattern m_source;
  QSharedPointer<TContextualVariableSet> m_variables;
  QPointer<QObject> m_document;
  bool m_formatChoice = true;
  bool m_presetSaved = false;
  bool m_copyMode = false;
  bool m_copyChoice = true;
  QString m_information;
};
