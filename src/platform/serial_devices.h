#pragma once

#include <QString>
#include <QStringList>

// The serial devices of this machine as the operator chooses among them:
// the stable names of /dev/serial/by-id first, then the USB adapters
// (ttyUSB*, ttyACM*), then the built-in ports (ttyS*) that have a UART behind
// them. `devRoot` stands for /dev.
QStringList listSerialDevices(const QString& devRoot = QStringLiteral("/dev"));

// True when the path leads to a character device.
bool isCharacterDevice(const QString& path);

// The group that owns the device (the name of its group id), empty when the
// device cannot be looked at.
QString deviceGroup(const QString& path);

// The permission bits of the device (st_mode & 0777, the link followed), -1
// when it cannot be looked at.
int devicePermissions(const QString& path);

// The name the kernel gives the device (the link followed): "ttyUSB0".
QString deviceKernelName(const QString& path);

// The login name of the user running the program.
QString currentUserName();

// True when an open failed for lack of permission (errno EACCES or EPERM).
bool isPermissionError(int error);
