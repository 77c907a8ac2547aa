#pragma once
// The player's one version, the project's version in the build (CMake's
// PROJECT_VERSION), in the two ways it is written.
#include <QString>

// As the package and `--version` write it: "1.0".
QString PlayerVersion();

// As the skin and the About box write it, in the style of the strip the
// collections were published with: the minor number in two digits, a patch
// level after it when there is one ("1.0" is "v. 1.00", "1.2.1" "v. 1.02.1").
QString SkinVersionText(const QString& version);
