#pragma once

#include "engine/remote/DeviceMapFile.h"
#include "engine/remote/MidiDeviceEntries.h"
#include "engine/remote/MidiPorts.h"
#include "engine/remote/RemoteParameterTables.h"
#include "engine/remote/TFakeMidiBackend.h"
#include "engine/remote/TMidiControlDevice.h"
#include "engine/remote/TRemoteControlManager.h"

#include <QFile>

#include <gtest/gtest.h>

inline QByteArray Bytes(std::initializer_list<int> bytes)
{
  QByteArray packet;
  for (int byte : bytes)
    packet.append(char(byte));
  return packet;
}

// What reached a parameter: a step or an absolute change, on which key.
struct TChange
{
  QString key;
  int index = 0;
  bool step = false;
  double value = 0;
  EChangeModifier modifier = EChangeModifier::kNormal;

  bool operator==(const TChange& other) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const TChange& change)
{
  return out << change.key.toStdString() << "[" << change.index << "] " << (change.step ? "step " : "set ")
             << change.value << " modifier " << int(change.modifier);
}

// Carries out parameters by writing down what reached them, and answers
// the values a test gives.
class TRecordingProxy : public IControllableParameterProxy
{
public:
  void StepChange(TControllableParameter& parameter, EChangeModifier modifier, double step) override
  {
    changes.push_back({parameter.Key(), parameter.Index(), true, step, modifier});
  }
  void AbsoluteChange(TControllableParameter& parameter, double value) override
  {
    changes.push_back({parameter.Key(), parameter.Index(), false, value, EChangeModifier::kNormal});
  }
  double CurrentValue(const TControllableParameter& parameter) const override
  {
    return values.value(parameter.Key() + QString::number(parameter.Index()), -1);
  }
  void SetValue(const QString& key, int index, double value) { values[key + QString::number(index)] = value; }

  std::vector<TChange> changes;
  QHash<QString, double> values;
};

// The program around remote control: a context and its proxies.
class TTestHost : public IRemoteControlHost
{
public:
  TContext CurrentContext() override { return {contextName, &workspace, &document}; }
  IControllableParameterProxy* Application() override { return &application; }
  std::uint32_t TrueKeyModifiers() override { return keys; }

  QString contextName;
  std::uint32_t keys = 0;
  TRecordingProxy workspace;
  TRecordingProxy document;
  TRecordingProxy application;
};

// A manager over a fake backend with two controllers, "Knobs" and "Faders"
// (each an input and an output port), the built-in parameters registered
// and the parameters of target kind 1 owned by a recording proxy.
class TRemoteFixture : public ::testing::Test
{
public:
  TRemoteFixture()
  {
    auto backend = std::make_unique<TFakeMidiBackend>(QStringList{"Knobs In", "Faders In"},
                                                      QStringList{"Knobs Out", "Faders Out"});
    fake = backend.get();
    ports = std::make_unique<TMidiPorts>(std::move(backend));
    manager = std::make_unique<TRemoteControlManager>(*ports);
    RegisterBuiltInParameters(*manager);
    for (const auto& parameter : manager->Parameters())
      if (parameter->TargetKind() == ETargetKind::kParameter && !parameter->Owner())
        parameter->SetOwner(&owner);
  }
  ~TRemoteFixture() override
  {
    manager.reset();
    ports.reset();
  }

  static TMidiDeviceEntry Entry(const char* key, const QString& in, const QString& out)
  {
    TMidiDeviceEntry entry = TMidiDeviceEntry::Default(1);
    entry.key = key;
    entry.inputPort = in;
    entry.outputPort = out;
    entry.active = true;
    return entry;
  }

  // A device whose map, stored under its key, holds the controls.
  TMidiControlDevice* AddDevice(const char* key, const QString& port,
                                const QVector<TMidiControlGerm>& controls)
  {
    TMidiControlDevice probe(*manager, Entry(key, QString(), QString()));
    EXPECT_TRUE(DeviceMapFile::WriteDeviceMapFile(probe.UserMapPath(), {QString::fromLatin1(key), controls}));
    TMidiControlDevice* device = manager->AddDevice(Entry(key, port + " In", port + " Out"), false, false);
    EXPECT_TRUE(device);
    return device;
  }

  static TMidiControlGerm Control(const char* name, std::uint32_t status, int address, const char* context,
                                  const char* parameter, int index = 0)
  {
    TMidiControlGerm germ;
    germ.name = name;
    germ.isSender = true;
    germ.midi.status = status;
    germ.midi.address = address;
    germ.midi.maximum = 127;
    germ.parameters.append({context, parameter, index});
    return germ;
  }

  // The packet delivered on the port's input, then the events carried out.
  void Play(const QString& port, std::initializer_list<QByteArray> packets)
  {
    for (const QByteArray& packet : packets)
      ASSERT_TRUE(fake->Deliver(port + " In", packet));
    manager->ProcessControlEvents();
  }

  TTestHost host;
  TScopedHook<THook<IRemoteControlHost>> hostAnswer{g_remoteControlHost, &host};
  TRecordingProxy owner;
  TFakeMidiBackend* fake = nullptr;
  std::unique_ptr<TMidiPorts> ports;
  std::unique_ptr<TRemoteControlManager> manager;
};
