#pragma once
// The tree font's answers for the widest-title search: whole-title widths,
// character advances and the most a neighbouring pair can add.
#include "catalog/WidestTitle.h"

#include <QFont>

TTitleFont TitleFontOf(const QFont& font);
