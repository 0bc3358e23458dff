#pragma once

#include <QDialog>

typedef struct _WebKitWebView WebKitWebView;
class QCheckBox;
class QLabel;
class QLineEdit;

// Find in a WebKit page: next, previous, match case; the page's highlight
// goes with the window.
class PageFinder : public QDialog
{
    Q_OBJECT
public:
    PageFinder(WebKitWebView *view, QWidget *parent);
    ~PageFinder() override;

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void find(bool backward);
    void showResult(unsigned matches);

    static void onFound(void *, unsigned matches, PageFinder *self);
    static void onFailed(void *, PageFinder *self);

    WebKitWebView *m_view;
    QLineEdit *m_text;
    QCheckBox *m_matchCase;
    QLabel *m_result;
};
