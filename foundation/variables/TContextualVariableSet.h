#pragma once
// The situation in which a text or a file name is produced: the source and
// destination files, the audio format, the CD track, the sample attributes,
// the user's variables and snippets. From it the context computes the value
// of every automatic variable ("@Date12@", Refresh) and puts the values in
// place of the variables of a text (the Resolve operations).
//
// A context copies the lists of the store it is made from; later changes of
// the store do not reach it. It has no lock: one handed to another thread
// is not changed meanwhile. The documents fill their part through
// SetVariableDocument (model/audio/DocumentVariables.h); a batch makes one
// context per file and names its destination with SetDestFileName.
#include "foundation/core/TTagStringSet.h"
#include "foundation/variables/TCdTrackVariables.h"
#include "foundation/variables/TTextVariable.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <optional>

class TVariablesAndSnippets;

// What the resolved texts are for.
enum class EVariableUsage : qint32
{
  kText = 0,
  // The results become file names: dates and times carry no ":" (nor "/"
  // or "\", which a locale's date may hold).
  kFileName = 1
};

// The audio stream the texts are about; the default is the program's
// default pattern (stereo, 16-bit PCM, 44100 Hz).
struct TVariableAudioFormat
{
  qint32 sampleRate = 44100;
  qint32 channels = 2;
  qint32 bits = 16;
  bool isFloat = false;
};

// The sampler data of an audio file, as the Sample variables read it.
struct TVariableSampleKeys
{
  qint32 rootNote = 60;
  qint32 detune = 0;
  qint32 lowNote = 0;
  qint32 highNote = 127;
  qint32 lowVelocity = 1;
  qint32 highVelocity = 127;
};

class TContextualVariableSet
{
public:
  // Copies the lists of the store (the global one when none is given) and
  // computes the automatic values.
  explicit TContextualVariableSet(EVariableUsage usage = EVariableUsage::kText,
                                  const TVariablesAndSnippets* store = nullptr);
  virtual ~TContextualVariableSet() = default;
  TContextualVariableSet(const TContextualVariableSet& other) = default;
  TContextualVariableSet& operator=(const TContextualVariableSet& other) = default;

  EVariableUsage Usage() const { return m_usage; }

  // The setters below compute the automatic values again.
  void SetSourceFileName(const QString& fileName);
  // A full file name: folder, name and extension of the file being written.
  void SetDestFileName(const QString& fileName);
  void SetAudioFormat(const TVariableAudioFormat& format);
  // Takes a copy of the CD data (sharing its sample attributes).
  void SetCdTrack(const TCdTrackVariables& cd);
  void SetSampleKeys(const std::optional<TVariableSampleKeys>& keys);
  // Applies a table of extra values: every key of at least three characters
  // that begins and ends with "%" sets the user variables of that code, or
  // adds one; other keys are ignored.
  void SetUserValues(const QList<QPair<QString, QString>>& table);

  // The moment dates and times are computed for, and the seed of the random
  // numbers; by default the moment of each Refresh and a random seed.
  void SetFixedTime(const QDateTime& now);
  void SetRandomSeed(quint32 seed);

  // Computes the value of every automatic entry: the dates and times of
  // now, new random numbers.
  virtual void Refresh();

  const QString& SourceFileName() const { return m_sourceFileName; }
  const QString& DestFolder() const { return m_destFolder; }
  const QString& DestName() const { return m_destName; }
  const QString& DestExtension() const { return m_destExtension; }
  const TVariableAudioFormat& AudioFormat() const { return m_format; }
  const TCdTrackVariables& GetCdTrack() const { return m_cdTrack; }
  const std::optional<TVariableSampleKeys>& SampleKeys() const { return m_sampleKeys; }
  const QDateTime& Now() const { return m_now; }
  QRandomGenerator& Random() const { return m_random; }

  const QList<TTextVariable>& UserVariables() const { return m_userVariables; }
  const QList<TTextVariable>& AutoVariables() const { return m_autoVariables; }
  const QStringList& Snippets() const { return m_snippets; }

  // The text with the values in place of its variables. A code between two
  // "@" that the automatic list holds gives its value (empty for the listed
  // codes no rule computes); a user code between two "%" gives the user
  // variable's value, whose automatic variables are put in too. Codes
  // compare exactly; an unknown code, and a delimiter without a code (an
  // address, "50%"), stay as they were written. What a value brings is
  // never read again for variables, so no value can loop.
  QString Resolve(const QString& text) const;

  // Resolve in place for the writers; each answers whether the text changed.
  // A null context resolves nothing. ResolveBytes reads and writes UTF-8.
  static bool ResolveText(const TContextualVariableSet* context, QString& text);
  static bool ResolveBytes(const TContextualVariableSet* context, QByteArray& text);

private:
  bool AutoValue(const QString& code, QString& value) const;
  bool UserValue(const QString& code, QString& value) const;
  QString ResolveScan(const QString& text, bool withUserVariables) const;

  EVariableUsage m_usage;
  QString m_sourceFileName;
  QString m_destFolder;
  QString m_destName;
  QString m_destExtension;
  TVariableAudioFormat m_format;
  TCdTrackVariables m_cdTrack;
  std::optional<TVariableSampleKeys> m_sampleKeys;
  QList<TTextVariable> m_userVariables;
  QList<TTextVariable> m_autoVariables;
  QStringList m_snippets;
  std::optional<QDateTime> m_fixedTime;
  QDateTime m_now;
  mutable QRandomGenerator m_random;
};

// Puts the values in place of the variables inside the values of a tag set
// (the comments a codec writes); only values that hold "%" or "@" can name a
// variable. Answers the number of values changed.
int ResolveTagStringVariables(const TContextualVariableSet* context, TTagStringSet<char16_t>& tags);
