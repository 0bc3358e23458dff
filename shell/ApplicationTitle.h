#pragma once

#include <QString>

// The application title: the task bar's text, the caption of the error boxes
// and what the browser host puts into the captions of the engine's dialogs.
// The main window's layout and the confirmation dialog keep their own copies,
// as the product defines them.
inline QString applicationTitle()
{
    return QStringLiteral("岱汐服装销售管理系统");
}
