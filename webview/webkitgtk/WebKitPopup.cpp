/*
 * Wraps a pop-up page in its own top-level window that deletes itself on close. The page's title
 * and close request drive the window, which stays hidden until the page reports it is ready.
 */
#include "WebKitPopup.h"

#include "WebKitPage.h"

#include <QVBoxLayout>

#include <webkit2/webkit2.h>

WebKitPopup::WebKitPopup(WebKitPage *page) : QWidget(nullptr, Qt::Window), m_page(page)
{
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    page->setParent(this);
    layout->addWidget(page);
    resize(800, 600);
    page->installKeyRouting();
    connect(page, &WebKitPage::titleChanged, this, &QWidget::setWindowTitle);
    connect(page, &WebKitPage::closeRequested, this, &QWidget::close);
    connect(page, &WebKitPage::readyToShow, this, [this] {
        WebKitWindowProperties *properties =
            webkit_web_view_get_window_properties(m_page->webView());
        GdkRectangle geometry{};
        webkit_window_properties_get_geometry(properties, &geometry);
        // A width or height of zero or less keeps the 800 by 600 default.
        if (geometry.width > 0 && geometry.height > 0)
            resize(geometry.width, geometry.height);
        show();
    });
}
