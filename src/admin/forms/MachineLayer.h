#pragma once
// The settings panel's part in the machine-wide layer of a shared installation: the
// values it holds are fixed for a login, and written by the program only when it runs
// with the right to change the layer's folder, behind the administrator password.
#include "admin/core/SysSetting.h"
#include "platform/core/StatePlaces.h"

class QWidget;

namespace zobu {

// True when the layer exists and this process may write it.
bool MachineLayerWritable(const StatePlaces& places);

// Writes the practice and test times of s into the layer when this process may write it
// and they differ from the layer's, after the administrator password. False when the
// administrator refused or the layer could not be written (a message says why).
bool SaveMachineTimes(QWidget* owner, const StatePlaces& places, const TSysSetting& s);

// Where the layer keeps the administrator password, a new one goes there; false (with a
// message) when this process may not write it. True, doing nothing, without a layer.
bool SaveMachinePassword(QWidget* owner, const StatePlaces& places, const std::string& hash);

// Asks before the password dialog opens: false (with a message) when the layer keeps the
// password and this process may not change it.
bool MayChangeMachinePassword(QWidget* owner, const StatePlaces& places);

} // namespace zobu
