// The pictures of the application live in the resource tree under this prefix,
// one PNG per picture: ":/assets/skin.png", ":/assets/LMDMMButton6_0.png", ...
#pragma once

#include <QString>

QString assetPath(const QString& name);
