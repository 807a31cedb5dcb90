/*
 * Keeps its own lists of variables and snippets, computes the automatic values for a context and
 * replaces codes in texts with values. Most setters store their part of the context and end in
 * Refresh, which recomputes the whole automatic list; resolving only reads the stored results, so
 * a repeated code gives the same value until the next refresh. User values are expanded during the
 * scan and need no refresh. The helpers for other text types accept a null context and report
 * whether anything changed.
 */
#include "foundation/variables/TContextualVariableSet.h"

#include "foundation/variables/AutoTextVariables.h"
#include "foundation/variables/TVariablesAndSnippets.h"

#include <QFileInfo>

TContextualVariableSet::TContextualVariableSet(EVariableUsage usage, const TVariablesAndSnippets* store)
    : m_usage(usage), m_random(QRandomGenerator::securelySeeded())
{
  std::unique_lock<std::mutex> lock;
  // The lock is taken only for the global store; a caller passing its own store must keep it from
  // changing during construction.
  if (!store) {
    lock = std::unique_lock(GlobalVariablesAndSnippetsLock());
    store = &GlobalVariablesAndSnippets();
  }
  m_userVariables = store->userVariables.Variables();
  m_autoVariables = store->autoVariables.Variables();
  m_snippets = store->snippets.stringList();
  // Released before Refresh so the rules run without holding it. The test is needed because
  // unlocking a lock without a mutex throws.
  if (lock)
    lock.unlock();
  Refresh();
}

void TContextualVariableSet::SetSourceFileName(const QString& fileName)
{
  m_sourceFileName = fileName;
  Refresh();
}

void TContextualVariableSet::SetDestFileName(const QString& fileName)
{
  if (fileName.isEmpty()) {
    m_destFolder.clear();
    m_destName.clear();
    m_destExtension.clear();
  } else {
    const QFileInfo info(fileName);
    m_destFolder = info.path();
    // For "a.b.wav" the name is "a.b" and the extension "wav": only the last dot separates them.
    m_destName = info.completeBaseName();
    m_destExtension = info.suffix();
  }
  Refresh();
}

void TContextualVariableSet::SetAudioFormat(const TVariableAudioFormat& format)
{
  m_format = format;
  Refresh();
}

void TContextualVariableSet::SetCdTrack(const TCdTrackVariables& cd)
{
  m_cdTrack = cd;
  Refresh();
}

void TContextualVariableSet::SetSampleKeys(const std::optional<TVariableSampleKeys>& keys)
{
  m_sampleKeys = keys;
  Refresh();
}

void TContextualVariableSet::SetUserValues(const QList<QPair<QString, QString>>& table)
{
  for (const auto& [key, value] : table) {
    // A key needs both delimiters and at least one character between them; others are skipped.
    if (key.size() < 3 || !key.startsWith(kUserVariableDelimiter) || !key.endsWith(kUserVariableDelimiter))
      continue;
    bool matched = false;
    // There is no break, so each entry with this code gets the value. An unmatched key is
    // appended, named by the key without its delimiters.
    for (TTextVariable& variable : m_userVariables)
      if (variable.code == key) {
        variable.value = value;
        matched = true;
      }
    if (!matched)
      m_userVariables.append(UserVariable(key, key.mid(1, key.size() - 2), value));
  }
}

void TContextualVariableSet::SetFixedTime(const QDateTime& now)
{
  m_fixedTime = now;
  Refresh();
}

void TContextualVariableSet::SetRandomSeed(quint32 seed)
{
  // Seeding alone would leave the values computed with the old random state in the list.
  m_random.seed(seed);
  Refresh();
}

void TContextualVariableSet::Refresh()
{
  // Set once before the loop, so rules reading it see the same moment throughout a pass.
  m_now = m_fixedTime ? *m_fixedTime : QDateTime::currentDateTime();
  for (TTextVariable& entry : m_autoVariables)
    entry.value = LookupAutoVariable(*this, entry.code);
}

bool TContextualVariableSet::AutoValue(const QString& code, QString& value) const
{
  for (const TTextVariable& entry : m_autoVariables)
    if (entry.code == code) {
      // A listed code with an empty value still counts as found, so it vanishes from the text
      // instead of staying visible.
      value = entry.value;
      return true;
    }
  return false;
}

bool TContextualVariableSet::UserValue(const QString& code, QString& value) const
{
  for (const TTextVariable& variable : m_userVariables)
    if (variable.code == code) {
      // A user value may hold automatic variables; what they bring, and
      // any user code in the value, stays as it is.
      value = ResolveScan(variable.value, false);
      return true;
    }
  return false;
}

// Scans once from left to right and never rescans what it inserts. With user variables off, as for
// a user value, a value that contains its own code cannot recurse.
QString TContextualVariableSet::ResolveScan(const QString& text, bool withUserVariables) const
{
  QString out;
  out.reserve(text.size());
  const int size = text.size();
  int i = 0;
  while (i < size) {
    const QChar c = text.at(i);
    const bool isAuto = c == kAutoVariableDelimiter;
    const bool isUser = withUserVariables && c == kUserVariableDelimiter;
    if (!isAuto && !isUser) {
      out += c;
      ++i;
      continue;
    }
    const int close = text.indexOf(c, i + 1);
    // Fails both for no closing delimiter (-1) and for two adjacent ones; the character is then
    // copied as plain text.
    if (close > i + 1) {
      const QString code = text.mid(i, close - i + 1);
      QString value;
      if (isAuto ? AutoValue(code, value) : UserValue(code, value)) {
        out += value;
        i = close + 1;
        continue;
      }
    }
    // Only the opening delimiter of an unknown code is copied, so its closing one may open the
    // next: in "%no%a%" with just "%a%" known, "%no" stays and "%a%" is replaced.
    out += c;
    ++i;
  }
  return out;
}

QString TContextualVariableSet::Resolve(const QString& text) const
{
  if (!text.contains(kAutoVariableDelimiter) && !text.contains(kUserVariableDelimiter))
    return text;
  return ResolveScan(text, true);
}

bool TContextualVariableSet::ResolveText(const TContextualVariableSet* context, QString& text)
{
  if (!context)
    return false;
  QString resolved = context->Resolve(text);
  // A code whose value equals its own text counts as no change.
  if (resolved == text)
    return false;
  text = std::move(resolved);
  return true;
}

bool TContextualVariableSet::ResolveBytes(const TContextualVariableSet* context, QByteArray& text)
{
  // Testing the bytes first avoids a conversion. Both signs are ASCII and cannot occur inside a
  // multi-byte UTF-8 character.
  if (!context || (!text.contains('@') && !text.contains('%')))
    return false;
  QString resolved = QString::fromUtf8(text);
  if (!ResolveText(context, resolved))
    return false;
  text = resolved.toUtf8();
  return true;
}

int ResolveTagStringVariables(const TContextualVariableSet* context, TTagStringSet<char16_t>& tags)
{
  int changed = 0;
  for (int i = 0; i < tags.Count(); ++i) {
    const TTagStringSet<char16_t>::TText& value = tags.Value(i);
    if (value.find(u'%') == value.npos && value.find(u'@') == value.npos)
      continue;
    // Makes a copy of the characters, so the text does not depend on the set while SetTagString
    // changes it.
    QString text = QString(reinterpret_cast<const QChar*>(value.data()), int(value.size()));
    if (TContextualVariableSet::ResolveText(context, text)) {
      tags.SetTagString(tags.Tag(i),
                        TTagStringSet<char16_t>::TText(reinterpret_cast<const char16_t*>(text.utf16()),
                                                       size_t(text.size())));
      ++changed;
    }
  }
  return changed;
}
