#pragma once

#include "BrowserEngine.h"

#include <memory>

class QWidget;

// The engine the program was built with (DAIXI_ENGINE): each engine target
// defines this once. The host's default constructor takes its engine here.
std::unique_ptr<BrowserEngine> createBrowserEngine(QWidget *host);
