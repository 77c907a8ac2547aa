#pragma once
// How the machine's optical drives are found, apart from where the facts come
// from, so that it can be tried on any mount table.
#include "platform/Drives.h"

#include <QByteArray>
#include <QStringList>

// mountTable: the text of /proc/self/mounts; opticalDevices: the names of
// /sys/block/sr*. The sr devices come first by number, then the loop devices
// that carry an iso9660 or udf file system (mounted disc images), by number;
// they get the letters d, e, ... A drive without a mounted medium gets a root
// that cannot exist.
std::vector<TDrive> DrivesFromSystem(const QByteArray& mountTable,
                                     const QStringList& opticalDevices);
