#pragma once

// The camera stack's environment variables as the plug-in manager writes and
// reads them.
//
// Changing the environment races with every thread that reads it (the C
// library's time-zone code among them), so variables are set only while no
// document worker runs: a worker holds a CEnvironmentWriteBlock for as long
// as its thread runs, and a value set meanwhile is kept pending, read back by
// CameraVariable, and written on the interface thread once the last block
// has gone. The settings store is written at once either way; the next
// start-up copies it into the environment anyhow.

#include <QByteArray>
#include <QString>

namespace qor::ir {

// The variable's value (a pending one first); fallback when it is unset. A
// variable that exists with an empty value gives the empty text.
QString CameraVariable(const char* name, const QString& fallback);
// Sets the variable from the text in the local 8-bit encoding, at once when
// no block is held, else when the last block goes.
void SetCameraVariable(const char* name, const QString& value);

class CEnvironmentWriteBlock
{
public:
  CEnvironmentWriteBlock();
  ~CEnvironmentWriteBlock();
  CEnvironmentWriteBlock(const CEnvironmentWriteBlock&) = delete;
  CEnvironmentWriteBlock& operator=(const CEnvironmentWriteBlock&) = delete;

  // Whether any block is held.
  static bool IsHeld();
};

} // namespace qor::ir
