#pragma once
// A restored window placement, brought onto today's screens (their work
// areas) when most of it would lie off them.
#include <QRect>

QRect OnCurrentScreens(const QRect& placement);
