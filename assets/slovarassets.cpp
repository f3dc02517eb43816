#include "slovarassets.h"

QString assetPath(const QString& name) { return QStringLiteral(":/assets/") + name + QStringLiteral(".png"); }
