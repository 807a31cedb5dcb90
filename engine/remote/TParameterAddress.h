#pragma once

#include <QString>

class TTaggedInputStream;
class TTaggedOutputStream;

// Names a controllable parameter by its context, name and index; the
// registry knows it under the context followed directly by the name.
struct TParameterAddress
{
  QString context;
  QString name;
  int index = 0;

  QString Key() const { return context + name; }
  bool operator==(const TParameterAddress& other) const = default;

  // Stored form, inside the section (tag, index): "Ctx", "Nam", "Idx".
  void WriteState(TTaggedOutputStream& stream, const char* tag, int sectionIndex) const;
  // False when the section or its name is missing.
  bool RestoreState(TTaggedInputStream& stream, const char* tag, int sectionIndex);
};
