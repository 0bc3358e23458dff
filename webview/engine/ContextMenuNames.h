#pragma once

class QWebEnginePage;

// Gives the page's standard context-menu entries their names in the
// program's language.
void nameStandardActions(QWebEnginePage *page);
