#pragma once

#include <QStringList>

// Name filters for the upload file chooser from an input's accept list
// (".pdf", "image/*", "text/plain"): the accepted files first, when any
// entry is known, then all files.
QStringList uploadFileFilters(const QStringList &acceptedMimeTypes);
