/*
 * Moves programs and banks between a running plug-in and its files. Capturing asks the plug-in
 * through its dispatch function and fills a record that FxFiles turns into bytes; loading lets
 * FxFiles read and check the whole record before the plug-in is changed. Both work under the
 * caller's lock, which must be recursive because the bank functions hold it while they call
 * program functions that take it again. A bank without chunk is handled by selecting one program
 * after the other, so the earlier selection is restored at the end. The functions that take file
 * names add opening, saving and the messages for the user.
 */
#include "engine/plugins/presets/Qbx2ProgramFiles.h"

#include "engine/plugins/presets/PluginPresetFolders.h"
#include "foundation/base/plugins/AEffect.h"
#include "foundation/core/Identifiers.h"
#include "foundation/core/Logging.h"
#include "foundation/core/TFile.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "framework/appkit/TAppSettings.h"
#include "framework/shell/AppLogging.h"
#include "model/audio/TPluginRef.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstring>

namespace Qbx2ProgramFiles {

namespace {

// Texts of the plug-in are read into zeroed buffers well beyond what the
// standard allows, terminated before they are read, so that a plug-in that
// writes too long a text cannot run past them.
constexpr int kTextBuffer = 256;
// Less than the 28 bytes a file holds, so a name from a file may be cut again on its way to the
// plug-in.
constexpr int kNameToPlugin = 24;

// The maker's own plug-ins, which are filed under the maker's name whatever
// vendor text they give.
constexpr std::int32_t kOwnPluginIds[] = {0x56616731, 0x56616732};

QString Tr(const char* text)
{
  return QCoreApplication::translate("Qbx2Presets", text);
}

QbxIntPtr Dispatch(AEffect* effect, std::int32_t opcode, std::int32_t index = 0, QbxIntPtr value = 0,
                   void* pointer = nullptr)
{
  return effect->dispatch(effect, opcode, index, value, pointer, 0.0f);
}

// A plug-in that writes nothing leaves the zeroed buffer, which gives an empty text. The answer
// passes on what dispatch returned, so that a caller can tell an opcode that was not handled from
// a text that is empty.
QString AskText(AEffect* effect, std::int32_t opcode, std::int32_t index, QbxIntPtr* answer = nullptr)
{
  char buffer[kTextBuffer + 1] = {};
  const QbxIntPtr result = Dispatch(effect, opcode, index, 0, buffer);
  if (answer)
    *answer = result;
  buffer[kTextBuffer] = '\0';
  return QString::fromLocal8Bit(buffer);
}

void TraceChunk(const char* format, const char* data, qint64 size)
{
  // The checksum runs over the whole chunk, so it is computed only when tracing is switched on.
  // The format must take the size first and the checksum second.
  if (DiagnosticsSwitches().qbx)
    Trace(kTraceInfo, format, int(size), unsigned(ComputeCrc32(data, size)));
}

// Index 1 asks for the current program, index 0 for the whole bank. The plug-in answers with a
// pointer to its own memory.
QByteArray GetChunk(AEffect* effect, int index)
{
  void* data = nullptr;
  const QbxIntPtr size = Dispatch(effect, QbxOpcode::kGetChunk, index, 0, &data);
  if (!data || size <= 0)
    return {};
  // This constructor copies the bytes, so the chunk stays valid whatever the plug-in later does
  // with its memory.
  QByteArray chunk(static_cast<const char*>(data), int(size));
  TraceChunk("plugin effGetChunk -> %d bytes received (checksum: %08X)", chunk.constData(), chunk.size());
  return chunk;
}

// Takes the chunk by value, because the plug-in gets a writable pointer: data() detaches the copy,
// and the caller's record stays unchanged.
void SetChunk(AEffect* effect, int index, QByteArray chunk)
{
  TraceChunk("will call plugin effSetChunk with size: %d (checksum: %08X)", chunk.constData(), chunk.size());
  Dispatch(effect, QbxOpcode::kSetChunk, index, chunk.size(), chunk.data());
}

bool UsesChunks(AEffect* effect)
{
  return effect->flags & QbxEffectFlag::kChunkPrograms;
}

// The plug-in's identity as a file of either kind carries it.
template <class TRecord> TRecord RecordOf(AEffect* effect)
{
  TRecord record;
  record.isChunk = UsesChunks(effect);
  record.uniqueId = effect->pluginId;
  record.pluginVersion = effect->version;
  return record;
}

FxFiles::TFxExpectation ExpectationOf(AEffect* effect)
{
  return {effect->pluginId, effect->version};
}

// Applies a record that has been read and checked whole.
void ApplyProgram(AEffect* effect, const FxFiles::TFxProgram& program, QStringList* names, int programIndex,
                  std::recursive_mutex& lock)
{
  const QString name = QString::fromLocal8Bit(program.name);
  std::lock_guard guard(lock);
  SetCurrentProgramName(effect, name);
  // The list may be missing, and an index outside it, such as a negative one, changes no name.
  if (names && programIndex >= 0 && programIndex < names->size())
    (*names)[programIndex] = name;
  if (program.isChunk) {
    // A program without chunk data sets only the name.
    if (!program.chunk.isEmpty())
      SetChunk(effect, 1, program.chunk);
    return;
  }
  // Values beyond the plug-in's parameters were read and are dropped.
  const int count = qMin(int(program.values.size()), int(effect->parameterCount));
  // With 10 values and 8 parameters, 8 are set; with 6 values, the last two parameters keep what
  // they had.
  for (int i = 0; i < count; ++i)
    effect->setParameter(effect, i, program.values[i]);
}

TStatus WriteAtomically(const QString& fileName, const QByteArray& bytes, const QString& failure)
{
  if (!SaveFileAtomically(fileName, bytes, false, true))
    return TError{failure + QStringLiteral("\n\n\"%1\"").arg(QDir::toNativeSeparators(fileName))};
  return {};
}

TStatus ReadFile(const QString& fileName, bool bank, AEffect* effect, QStringList* names,
                 std::recursive_mutex& lock)
{
  const TError invalid{Tr("Error: this QBX effect file is not valid for this plug-in!")};
  QFile file(fileName);
  if (!TFile::OpenQFile(file))
    return invalid;
  if (bank) {
    // The reader's own error is replaced by the general message; a successful status is returned
    // as it is, because it may carry warnings about foreign programs.
    TStatus read = ReadFxBank(file, effect, names, lock);
    if (!read)
      return invalid;
    return read;
  }
  int current = 0;
  {
    // The guard ends with this block, so the lock is not held while the file is read.
    std::lock_guard guard(lock);
    current = int(Dispatch(effect, QbxOpcode::kGetProgram));
  }
  // A refused program says so itself ("Invalid file! ...").
  return ReadFxProgram(file, effect, names, current, lock);
}

} // namespace

// The indexed question leaves the selection alone. A plug-in that answers 0 has to be switched to
// the program and asked for its current name, and it stays on that program: a caller that goes
// through several must restore the selection. No lock is taken here, so the caller must hold it.
QString ProgramName(AEffect* effect, int index)
{
  QbxIntPtr answered = 0;
  const QString name = AskText(effect, QbxOpcode::kGetProgramNameIndexed, index, &answered);
  if (answered != 0)
    return name;
  Dispatch(effect, QbxOpcode::kSetProgram, 0, index);
  return AskText(effect, QbxOpcode::kGetProgramName, 0);
}

QString CurrentProgramName(AEffect* effect)
{
  const int current = int(Dispatch(effect, QbxOpcode::kGetProgram));
  // A negative number is no program to ask for by index, so the plug-in is asked for its current
  // name directly.
  return current < 0 ? AskText(effect, QbxOpcode::kGetProgramName, 0) : ProgramName(effect, current);
}

void SetCurrentProgramName(AEffect* effect, const QString& name)
{
  char buffer[kNameToPlugin + 1] = {};
  // The limit counts bytes after the conversion, not characters. The buffer has one zeroed byte
  // more, so even a name of 24 bytes is terminated.
  const QByteArray bytes = name.toLocal8Bit().left(kNameToPlugin);
  std::memcpy(buffer, bytes.constData(), size_t(bytes.size()));
  Dispatch(effect, QbxOpcode::kSetProgramName, 0, 0, buffer);
}

QString EffectText(AEffect* effect, int opcode)
{
  return AskText(effect, opcode, 0);
}

// Captures whichever program is selected, so CaptureBank must select each one before the call.
FxFiles::TFxProgram CaptureProgram(AEffect* effect, std::recursive_mutex& lock)
{
  std::lock_guard guard(lock);
  auto program = RecordOf<FxFiles::TFxProgram>(effect);
  program.parameterCount = effect->parameterCount;
  program.name = CurrentProgramName(effect).toLocal8Bit().left(FxFiles::kProgramNameBytes);
  // The reader takes the first zero byte for the end of the name, so the record must not hold one.
  const int zero = program.name.indexOf('\0');
  if (zero >= 0)
    program.name.truncate(zero);
  if (program.isChunk) {
    program.chunk = GetChunk(effect, 1);
  } else {
    // A negative count from the plug-in gives an empty list.
    program.values.resize(qMax(0, int(effect->parameterCount)));
    for (int i = 0; i < program.values.size(); ++i)
      program.values[i] = effect->getParameter(effect, i);
  }
  return program;
}

FxFiles::TFxBank CaptureBank(AEffect* effect, std::recursive_mutex& lock)
{
  std::lock_guard guard(lock);
  auto bank = RecordOf<FxFiles::TFxBank>(effect);
  bank.programCount = qMax(0, int(effect->programCount));
  // A chunk holds the whole bank at once, so no program needs to be selected.
  if (bank.isChunk) {
    bank.chunk = GetChunk(effect, 0);
    return bank;
  }
  // Kept for the end, since the loop would otherwise leave the plug-in on its last program.
  const QbxIntPtr current = Dispatch(effect, QbxOpcode::kGetProgram);
  for (int i = 0; i < bank.programCount; ++i) {
    Dispatch(effect, QbxOpcode::kSetProgram, 0, i);
    bank.programs.push_back(CaptureProgram(effect, lock));
    bank.foreign.push_back(false);
  }
  Dispatch(effect, QbxOpcode::kSetProgram, 0, current);
  return bank;
}

TStatus ReadFxProgram(QIODevice& device, AEffect* effect, QStringList* names, int programIndex,
                      std::recursive_mutex& lock)
{
  // Reading and checking happen before the lock is taken, and a refused file leaves the plug-in
  // untouched.
  TResult<FxFiles::TFxProgram> program = FxFiles::ReadProgram(device, ExpectationOf(effect));
  if (!program)
    return std::move(program).Error();
  ApplyProgram(effect, program.Value(), names, programIndex, lock);
  return {};
}

TStatus ReadFxBank(QIODevice& device, AEffect* effect, QStringList* names, std::recursive_mutex& lock)
{
  TResult<FxFiles::TFxBank> read = FxFiles::ReadBank(device, ExpectationOf(effect));
  if (!read)
    return std::move(read).Error();
  const FxFiles::TFxBank& bank = read.Value();
  // Held until the end, so that others who take this lock cannot come in between two programs or
  // see the temporary selection.
  std::lock_guard guard(lock);
  const QbxIntPtr current = Dispatch(effect, QbxOpcode::kGetProgram);
  if (bank.isChunk) {
    if (!bank.chunk.isEmpty())
      SetChunk(effect, 0, bank.chunk);
    // The names are inside the chunk, where only the plug-in can read them, so it is asked for
    // them afterwards. The loop stops at the shorter of the file's count and the list.
    if (names)
      for (int i = 0; i < qMin(int(bank.programCount), int(names->size())); ++i)
        (*names)[i] = ProgramName(effect, i);
  } else {
    // Programs past the plug-in's own are not selected: it has no place for them.
    const int count = qMin(int(bank.programs.size()), int(effect->programCount));
    for (int i = 0; i < count; ++i) {
      // The plug-in's own program i and its name stay as they are.
      if (bank.foreign[size_t(i)])
        continue;
      Dispatch(effect, QbxOpcode::kSetProgram, 0, i);
      ApplyProgram(effect, bank.programs[size_t(i)], names, i, lock);
    }
  }
  // The chunk, the loop and ProgramName can each have moved the selection.
  Dispatch(effect, QbxOpcode::kSetProgram, 0, current);
  TStatus status;
  status.AddWarnings(read.Warnings());
  return status;
}

TStatus WriteFxProgram(QIODevice& device, AEffect* effect, std::recursive_mutex& lock)
{
  // The capture is complete and its lock released before the first byte is written.
  if (!FxFiles::WriteProgram(device, CaptureProgram(effect, lock)))
    return TError{Tr("Error: the effect could not be saved.")};
  return {};
}

TStatus WriteFxBank(QIODevice& device, AEffect* effect, std::recursive_mutex& lock)
{
  if (!FxFiles::WriteBank(device, CaptureBank(effect, lock)))
    return TError{Tr("Error: the bank could not be saved.")};
  return {};
}

TStatus LoadProgramFile(const QString& fileName, AEffect* effect, QStringList* names,
                        std::recursive_mutex& lock)
{
  return ReadFile(fileName, false, effect, names, lock);
}

TStatus LoadBankFile(const QString& fileName, AEffect* effect, QStringList* names, std::recursive_mutex& lock)
{
  return ReadFile(fileName, true, effect, names, lock);
}

TStatus SaveProgramFile(const QString& fileName, AEffect* effect, std::recursive_mutex& lock)
{
  // The whole file is built in memory first, so the lock is not held during the disk access.
  return WriteAtomically(fileName, FxFiles::ProgramToBytes(CaptureProgram(effect, lock)),
                         Tr("Error: the effect could not be saved."));
}

TStatus SaveBankFile(const QString& fileName, AEffect* effect, std::recursive_mutex& lock)
{
  return WriteAtomically(fileName, FxFiles::BankToBytes(CaptureBank(effect, lock)),
                         Tr("Error: the bank could not be saved."));
}

// Only the base name counts, not the plug-in's folder: "/x/Synth.1.so" gives "Synth.1_def.fxb".
QString DefaultBankFileName(const QString& pluginFile)
{
  return TAppSettings::GetSettingPath(QStringLiteral("Presets/Plugins/Default QBX Banks")) +
         QFileInfo(pluginFile).completeBaseName() + QStringLiteral("_def.fxb");
}

// Has three outcomes: true for a loaded bank, false for a missing one that need not be reported,
// and an error for a missing one that must be or for a file that was refused.
TResult<bool> LoadDefaultBank(const QString& pluginFile, AEffect* effect, QStringList* names,
                              bool reportMissing, std::recursive_mutex& lock)
{
  const QString bank = DefaultBankFileName(pluginFile);
  if (!QFileInfo::exists(bank)) {
    if (!reportMissing)
      return false;
    return TError{Tr("No default bank could be found!") +
                  QStringLiteral("\n\n\"%1\"").arg(QDir::toNativeSeparators(bank))};
  }
  TStatus read = LoadBankFile(bank, effect, names, lock);
  if (!read)
    return std::move(read).Error();
  // A new result starts without warnings, so those of the reading are carried over.
  TResult<bool> loaded(true);
  loaded.AddWarnings(read.Warnings());
  return loaded;
}

TStatus SaveDefaultBank(const QString& pluginFile, AEffect* effect, std::recursive_mutex& lock)
{
  return SaveBankFile(DefaultBankFileName(pluginFile), effect, lock);
}

QString DefaultQbx2PresetFolder(AEffect* effect, const QString& pluginFile)
{
  if (!effect)
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  QString vendor = EffectText(effect, QbxOpcode::kGetVendorText);
  // The text set here is one that VendorFolderName maps to a folder name of its own.
  for (std::int32_t id : kOwnPluginIds)
    if (effect->pluginId == id)
      vendor = QStringLiteral("Vantorell");
  // Falls back from the effect name to the product text and then to the file's base name, so that
  // a plug-in that gives no texts still gets a folder of its own.
  QString name = EffectText(effect, QbxOpcode::kGetEffectName);
  if (name.isEmpty())
    name = EffectText(effect, QbxOpcode::kGetProductText);
  if (name.isEmpty())
    name = QFileInfo(pluginFile).completeBaseName();
  return PluginPresets::Folder(name, vendor, false, kPluginTypeQbx2);
}

} // namespace Qbx2ProgramFiles
