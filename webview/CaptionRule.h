#pragma once

#include <QString>

// The caption of a dialog box that takes the activation from the main window:
// the first "Microsoft " (with its space, exact case) is removed, then the
// first "Internet Explorer" (exact case) becomes the application title.
QString replacedDialogCaption(const QString &caption, const QString &applicationTitle);
