#pragma once

// The process-wide host objects handed to the audio I/O bundle. They live
// as long as the program and keep no reference count.

class TComponentFactory;
class THostApplicationA;
class THostApplicationW;
class THostClasses;
class TMessenger;
class TPlatform2;

THostApplicationW& HostApplicationW();
THostApplicationA& HostApplicationA();
THostClasses& HostClasses();
TPlatform2& HostPlatform();
TComponentFactory& HostComponentFactory();
TMessenger& HostMessenger();
