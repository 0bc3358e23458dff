#pragma once

#include "BrowserEngine.h"

#include <memory>

class QWidget;

// The browser engine of this build, made for a host widget (its views are
// the host's children). The host declares it; exactly one engine target
// defines it (webview/engine/CreateEngine.cpp for Qt WebEngine), and the
// program picks the engine by the target it links.
std::unique_ptr<BrowserEngine> createBrowserEngine(QWidget *host);
