/*
 * Keeps a find window tied to one WebKit view. The buttons call find, which starts a search or
 * steps through the current one on the view's find controller. The controller's found and failed
 * signals come back through the static callbacks to showResult, which shows a match count or a
 * not-found line. The dialog holds its own reference to the view, and hiding the dialog ends the
 * search.
 */
#include "PageFinder.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <webkit2/webkit2.h>

PageFinder::PageFinder(WebKitWebView *view, QWidget *parent)
    : QDialog(parent), m_view(WEBKIT_WEB_VIEW(g_object_ref(view))), m_text(new QLineEdit),
      m_matchCase(new QCheckBox), m_result(new QLabel)
{
    setWindowTitle(QStringLiteral("查找"));
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    auto *label = new QLabel(QStringLiteral("查找内容(&N):"));
    label->setBuddy(m_text);
    row->addWidget(label);
    row->addWidget(m_text, 1);
    layout->addLayout(row);
    m_matchCase->setText(QStringLiteral("区分大小写(&C)"));
    layout->addWidget(m_matchCase);
    m_result->setTextFormat(Qt::PlainText);
    layout->addWidget(m_result);
    auto *buttons = new QHBoxLayout;
    auto *previous = new QPushButton(QStringLiteral("上一个(&B)"));
    auto *next = new QPushButton(QStringLiteral("下一个(&F)"));
    auto *close = new QPushButton(QStringLiteral("关闭"));
    // Next is the default button, so Enter in the text box searches forward.
    next->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(previous);
    buttons->addWidget(next);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(next, &QPushButton::clicked, this, [this] { find(false); });
    connect(previous, &QPushButton::clicked, this, [this] { find(true); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    // Editing the text clears the old count, so the label never describes a different search.
    connect(m_text, &QLineEdit::textChanged, m_result, &QLabel::clear);
    WebKitFindController *finder = webkit_web_view_get_find_controller(m_view);
    g_signal_connect(finder, "found-text", G_CALLBACK(onFound), this);
    g_signal_connect(finder, "failed-to-find-text", G_CALLBACK(onFailed), this);
    setMinimumWidth(380);
}

PageFinder::~PageFinder()
{
    // Disconnecting first keeps a late found or failed signal from reaching a deleted dialog; the
    // unref then releases the reference taken in the constructor.
    g_signal_handlers_disconnect_by_data(webkit_web_view_get_find_controller(m_view), this);
    g_object_unref(m_view);
}

void PageFinder::find(bool backward)
{
    WebKitFindController *finder = webkit_web_view_get_find_controller(m_view);
    const QByteArray text = m_text->text().toUtf8();
    // An empty box ends the search, which clears the page's highlight, instead of searching for
    // nothing.
    if (text.isEmpty()) {
        webkit_find_controller_search_finish(finder);
        return;
    }
    guint32 options = WEBKIT_FIND_OPTIONS_WRAP_AROUND;
    if (!m_matchCase->isChecked())
        options |= WEBKIT_FIND_OPTIONS_CASE_INSENSITIVE;
    if (backward)
        options |= WEBKIT_FIND_OPTIONS_BACKWARDS;
    // The controller's search is continued only when both the text and the options match.
    // Direction is one of the options: after searching "abc" forward, Previous starts a fresh
    // backward search, and only a second Previous calls search_previous.
    const char *current = webkit_find_controller_get_search_text(finder);
    if (current && text == current && webkit_find_controller_get_options(finder) == options)
        backward ? webkit_find_controller_search_previous(finder)
                 : webkit_find_controller_search_next(finder);
    else
        webkit_find_controller_search(finder, text.constData(), options, G_MAXUINT);
}

void PageFinder::showResult(unsigned matches)
{
    if (matches == 0)
        m_result->setText(QStringLiteral("找不到“%1”").arg(m_text->text()));
    else
        m_result->setText(QStringLiteral("共 %1 项").arg(matches));
}

// The unnamed first argument is the find controller.
void PageFinder::onFound(void *, unsigned matches, PageFinder *self) { self->showResult(matches); }

void PageFinder::onFailed(void *, PageFinder *self) { self->showResult(0); }

void PageFinder::hideEvent(QHideEvent *event)
{
    // The highlight therefore goes away whenever the window is hidden or closed.
    webkit_find_controller_search_finish(webkit_web_view_get_find_controller(m_view));
    QDialog::hideEvent(event);
}
