#pragma once
// One entry of the variable lists: a user variable (a name between two "%"),
// an automatic variable (a code between two "@") with the value a context
// computed for it, or a fresh entry not yet either.
#include <QString>

class TTaggedInputStream;
class TTaggedOutputStream;

enum class ETextVariableKind : qint32
{
  kFresh = -1,
  kUser = 0,
  kAutomatic = 1
};

// What an automatic variable describes; user variables are general.
enum class ETextVariableScope : qint32
{
  kGeneral = 0,
  kAlbum = 1,
  kCdTrack = 2,
  kAlbumCustomData = 3,
  kTrackCustomData = 4
};

struct TTextVariable
{
  QString code;
  QString name;
  QString value;
  QString category; // automatic entries only; never stored
  ETextVariableKind kind = ETextVariableKind::kFresh;
  ETextVariableScope scope = ETextVariableScope::kGeneral;
  qint32 iconType = 0;

  bool operator==(const TTextVariable&) const = default;

  // A section of the name and index with "cod", "nam" and "val".
  void WriteState(TTaggedOutputStream& stream, const char* section, int index) const;
  // False, and nothing changed, when the section is missing; an entry read
  // is a user variable, and a missing tag keeps its field.
  bool RestoreState(TTaggedInputStream& stream, const char* section, int index);
};

// A user variable of the code, name and value.
TTextVariable UserVariable(const QString& code, const QString& name, const QString& value);

// The order of the lists: kind, category (without regard to case), icon
// type, name (without regard to case), then code and value as they are.
// Negative, zero or positive.
int CompareTextVariables(const TTextVariable& a, const TTextVariable& b);

// The delimiters of the codes.
inline constexpr QChar kAutoVariableDelimiter = QLatin1Char('@');
inline constexpr QChar kUserVariableDelimiter = QLatin1Char('%');
