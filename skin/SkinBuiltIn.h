#pragma once

#include <QByteArray>
#include <QStringList>

// What the program carries of its skin, without widgets: the packed skin
// block as the main window's layout stores it (a resource made at build
// time), and the class names and kinds the skin component knows by itself.
QByteArray builtInSkinStream();
const QStringList &builtInSkin3rd();
