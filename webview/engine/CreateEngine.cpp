// The engine of this build: Qt WebEngine.
#include "EngineFactory.h"

#include "WebEngineBackend.h"

std::unique_ptr<BrowserEngine> createBrowserEngine(QWidget *host)
{
    return std::make_unique<WebEngineBackend>(host);
}
